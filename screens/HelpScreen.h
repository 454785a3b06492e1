/*
 * Declares a clip whose click handlers load level selection or open the web site.
 */
#pragma once

#include "platform/clip.h"

// The help screen.
class HelpScreen : public rt::Clip {
public:
    HelpScreen();

    void OnHelp(rt::Event& event);
    void btnLogoMore5(rt::Event& event);

private:
    void enterFrame1();
};
