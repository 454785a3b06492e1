#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/services.h"

class Exit_page;
class mc_sond;

// The application object: the main clip, start-up, the screen loader, the
// music and its button, the exit dialog and the hardware keys.
class Main : public rt::Clip {
public:
    using ScreenFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;

    Main();
    ~Main() override;

    // The one application object (the last one made), or null.
    static Main* getInstance();

    // Screens are registered from outside, where they are known.
    void registerScreen(const std::string& name, ScreenFactory factory);

    // Replaces the shown screen by a new instance of the named one.
    void loadScreen(const std::string& name);
    void unloadScreen();

    void playBgSound(const std::string& name);

    // The shown screen, or null.
    std::shared_ptr<rt::DisplayObject> shownScreen() const;
    std::shared_ptr<rt::Container> screenContainer() const;
    const std::shared_ptr<mc_sond>& songsButton() const { return songs_btn; }
    const std::shared_ptr<Exit_page>& exitDialog() const { return options_mc; }

    // Handlers.
    void btnLogoMore5(rt::Event& event);
    void onsongs(rt::Event& event);
    void checkKeypress(rt::Event& event);
    void fl_ExitApplication(rt::Event& event);
    void fl_ExitNot(rt::Event& event);
    void OnGame1(rt::Event& event);
    void OnGame2(rt::Event& event);
    void OnGame3(rt::Event& event);
    void OnGame4(rt::Event& event);

private:
    void enterIntro();
    void enterRunning();
    void showSplash();

    static Main* _instance;

    std::map<std::string, ScreenFactory> screens_;
    std::shared_ptr<mc_sond> songs_btn;
    std::shared_ptr<rt::Sound> bgSnd;
    std::shared_ptr<rt::SoundChannel> channel1;
    std::shared_ptr<Exit_page> options_mc;
};
