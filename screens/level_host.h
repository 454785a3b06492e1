#pragma once

#include <string>

#include "platform/clip.h"

// A level screen: it holds one cake sequence as mcCheese, offers the save and
// Home buttons that the sequence shows at its finishing step, saves a PNG
// picture of the sequence, and sends the sequence to its end frame on Home or
// once a save has completed.
class LevelHost : public rt::Clip {
public:
    // The frame the host stands on; nothing changes it.
    static constexpr int GAMESTATE = 1;
    static constexpr const char* kPictureName = "IT'S_YOUR_CAKE.png";

    void saveCapcter(rt::Event& event);
    void saveSuccessful(rt::Event& event);
    void HomeOn(rt::Event& event);
    void btnLogoMore5(rt::Event& event);

protected:
    // Trace lines written before Home's and a completed save's jump; empty for none.
    LevelHost(const std::string& symbol, std::string homeTrace, std::string savedTrace);

private:
    void setUpFrame1();
    void showEndFrame();

    std::string homeTrace_;
    std::string savedTrace_;
};
