/*
 * Declares the exit dialog clip together with the keys for finding its buttons. Main passes these
 * keys to the dialog's get when the Back key opens it, and attaches its click handlers there.
 */
#pragma once

#include "platform/clip.h"
#include "platform/library_needs.h"

// The exit dialog: Yes_btn, No_btn and moreGame1..moreGame4.
class Exit_page : public rt::Clip {
public:
    Exit_page();

    inline static const rt::InstanceName Yes_btn{{"Exit_page"}, "Yes_btn"};
    inline static const rt::InstanceName No_btn{{"Exit_page"}, "No_btn"};
    inline static const rt::InstanceName moreGame1{{"Exit_page"}, "moreGame1"};
    inline static const rt::InstanceName moreGame2{{"Exit_page"}, "moreGame2"};
    inline static const rt::InstanceName moreGame3{{"Exit_page"}, "moreGame3"};
    inline static const rt::InstanceName moreGame4{{"Exit_page"}, "moreGame4"};
};
