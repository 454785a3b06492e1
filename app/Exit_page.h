#pragma once

#include "platform/clip.h"

// The exit dialog: Yes_btn, No_btn and moreGame1..moreGame4.
class Exit_page : public rt::Clip {
public:
    Exit_page();
};
