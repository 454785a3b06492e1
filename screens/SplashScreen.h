/*
 * Declares a clip whose click handlers load the help screen or open the web site.
 */
#pragma once

#include "platform/clip.h"

// The title screen.
class SplashScreen : public rt::Clip {
public:
    SplashScreen();

    void OnCarGame(rt::Event& event);
    void btnLogoMore5(rt::Event& event);
    void MoreOn(rt::Event& event);
};
