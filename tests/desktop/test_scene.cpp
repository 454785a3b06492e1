// A small scene on the desktop backend for the end-to-end tests: buttons, a
// piece to drop on a target, keys, a save, a link and music, each reported as
// a trace line on standard output.
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/clip.h"
#include "platform/desktop/desktop.h"
#include "platform/library.h"
#include "platform/runtime.h"

namespace {

struct Flags {
    std::filesystem::path assets = DESKTOP_TEST_ASSETS;
    bool animated = false;
    bool keepBack = false;
    bool music = false;
    bool showOnly = false;  // the scene without its listeners, for other asset folders
};

// The default is right for Click because build() registers this for the three mouse types alone.
const char* verb(rt::EventType type) {
    switch (type) {
        case rt::EventType::MouseDown: return "press";
        case rt::EventType::MouseUp: return "release";
        default: return "click";
    }
}

const char* keyName(rt::Key key) {
    switch (key) {
        case rt::Key::Back: return "Back";
        case rt::Key::Menu: return "Menu";
        case rt::Key::Search: return "Search";
        default: return "Other";
    }
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty vector, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the scene on the stage and wires it up. The tracing listeners are added first, and the ones
// that act on a button or on the piece are added to the same objects afterwards.
void build(rt::Runtime& runtime, const Flags& flags) {
    auto scene = std::dynamic_pointer_cast<rt::Clip>(runtime.library().instantiate("Scene"));
    runtime.stage().addChild(scene);
    // Returns before any child is looked up by name, so other asset folders need nothing but a
    // Scene symbol. The animation, the music and the "scene ready" line are skipped too.
    if (flags.showOnly) return;

    for (const char* name : {"Play_btn", "Save_btn", "Link_btn", "Quit_btn", "Piece_mc", "Target_mc"}) {
        auto object = scene->get(name);
        // The captured name points to a string literal, which stays valid for as long as the
        // listener may run.
        for (auto type : {rt::EventType::MouseDown, rt::EventType::MouseUp, rt::EventType::Click})
            object->addEventListener(type, [type, name](rt::Event&) { rt::trace(std::string(verb(type)) + " " + name); });
    }

    // Plain pointers: the scene owns these objects and their listeners.
    rt::DisplayObject* piece = scene->get("Piece_mc").get();
    rt::DisplayObject* target = scene->get("Target_mc").get();
    rt::Clip* owner = scene.get();
    piece->setHandCursor(true);
    piece->addEventListener(rt::EventType::MouseDown, [piece, owner](rt::Event&) {
        // Raised before the drag starts, so the piece is drawn above its siblings while it moves.
        owner->raiseToTop(*piece);
        piece->startDrag();
    });
    piece->addEventListener(rt::EventType::MouseUp, [piece, target](rt::Event&) {
        piece->stopDrag();
        // Tested after the drag has ended, so the result is for the place where the piece was let
        // go.
        rt::trace(piece->hitTestObject(*target) ? "dropped Piece_mc on Target_mc" : "dropped Piece_mc away");
    });

    // Copied into the listener, which runs long after build() has returned.
    auto assets = flags.assets;
    scene->get("Save_btn")->addEventListener(rt::EventType::Click, [assets](rt::Event&) {
        auto request = std::make_shared<rt::SaveRequest>();
        // Attached before the request is handed over, so the completion cannot be missed.
        request->addEventListener(rt::EventType::Complete, [](rt::Event&) { rt::trace("save complete"); });
        rt::Runtime::current().services().saveDialog->save(request, fileBytes(assets / "music/tone.wav"),
                                                           "IT'S_YOUR_CAKE.png");
    });
    scene->get("Link_btn")->addEventListener(rt::EventType::Click, [](rt::Event&) {
        // The address holds an apostrophe, a space, an ampersand and a hash sign, characters that
        // a shell or a careless escape would change on the way to the browser.
        rt::Runtime::current().services().links->open("https://example.com/cakes?name=IT'S cake&level=2#top");
    });
    scene->get("Quit_btn")->addEventListener(rt::EventType::Click, [](rt::Event&) {
        rt::trace("quitting");
        rt::Runtime::current().app().quit();
    });

    bool keepBack = flags.keepBack;
    runtime.app().addEventListener(rt::EventType::KeyDown, [keepBack](rt::Event& e) {
        rt::trace(std::string("key ") + keyName(e.key));
        // Only the Back key is held back, and only with --keep-back; other keys are traced and
        // keep their default handling.
        if (keepBack && e.key == rt::Key::Back) e.preventDefault();
    });
    runtime.app().addEventListener(rt::EventType::Activate, [](rt::Event&) { rt::trace("activate"); });

    if (flags.animated) scene->get<rt::Clip>("Spinner_mc")->play();
    if (flags.music) {
        auto sound = runtime.services().sound->load(runtime.library().symbol("Music").file);
        // Kept past the end of the run on purpose: the backend must cope.
        static std::shared_ptr<rt::SoundChannel> channel;
        // Asks for 9999 plays, so the music is still going when the program quits.
        channel = sound->play(0, 9999);
        rt::trace("music playing");
    }
    // Comes last, so whoever reads the trace knows from this line that the listeners are in place
    // and input can be sent.
    rt::trace("scene ready");
}

}  // namespace

int main(int argc, char** argv) {
    Flags flags;
    // --assets needs a value after it. As the last argument it matches no branch and leads to the
    // usage text and exit status 2, like an unknown option.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--animated")) flags.animated = true;
        else if (!std::strcmp(argv[i], "--keep-back")) flags.keepBack = true;
        else if (!std::strcmp(argv[i], "--music")) flags.music = true;
        else if (!std::strcmp(argv[i], "--show-only")) flags.showOnly = true;
        else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) flags.assets = argv[++i];
        else {
            std::cerr << "usage: desktop-test-scene [--animated] [--keep-back] [--music] [--show-only] [--assets DIR]\n";
            return 2;
        }
    }
    rt::desktop::Options options;
    options.assets = flags.assets;
    options.title = "Desktop Test Scene";
    // The lambda captures flags by reference, which is valid because run() is called while flags
    // is still in scope.
    return rt::desktop::run(options, [&](rt::Runtime& runtime) { build(runtime, flags); });
}
