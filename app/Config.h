#pragma once

#include <string>

// Names that the screen loader and the music start resolve to classes.
struct Config {
    inline static const std::string SPLASH_SCREEN = "SplashScreen";
    inline static const std::string HELP_SCREEN = "HelpScreen";
    inline static const std::string GAME_PLAY = "GamePlay";
    inline static const std::string LEVEL_1 = "Level_1";
    inline static const std::string LEVEL_2 = "Level_2";
    inline static const std::string LEVEL_3 = "Level_3";
    inline static const std::string BGMUSIC1 = "BgMusic";
};
