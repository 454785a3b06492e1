// cake-render: draws a symbol of the asset library into a PNG file, on opaque
// white at its box size, so layouts can be looked at without running the game.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/library.h"
#include "platform/render/cairo_image.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/runtime.h"

namespace {

const char* const kUsage =
    "usage: cake-render --assets DIR --symbol NAME [options] -o OUT.png\n"
    "\n"
    "Draws a library symbol on opaque white at the size of its box, its origin\n"
    "at the top-left corner, as the saved picture of a level does.\n"
    "\n"
    "  --assets DIR        the assets folder (holding library/ and art/)\n"
    "  --symbol NAME       the symbol to draw\n"
    "  --frame N           show frame N of the symbol first\n"
    "  --set PATH=FRAME    send the clip at PATH to FRAME (e.g. Cake_mc/first3=5)\n"
    "  --hide PATH         hide the object at PATH\n"
    "  --show PATH         show the object at PATH\n"
    "  --scale S           draw S pixels to one unit (default 1)\n"
    "  --bounds            frame the whole box, also what lies left of or above the origin\n"
    "  -o, --output FILE   where to write the PNG\n"
    "  -h, --help          print this and exit\n"
    "\n"
    "--set, --hide and --show act in the order given, after --frame. A PATH is\n"
    "instance names joined by '/'; each name is looked for below the previous\n"
    "object, nearest first, topmost first.\n";

// A type of its own lets main tell a wrong command line, answered with the usage text and code 2,
// from a failure while drawing, which gives code 1.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One edit of the symbol's tree. The frame counts for Set alone; the other two kinds pass 0.
struct Change {
    enum Kind { Set, Hide, Show } kind;
    std::string path;
    int frame = 0;
};

// A frame of 0 means that --frame was not given. It cannot come from the command line, as
// parseFrame refuses anything below 1.
struct Options {
    std::filesystem::path assets;
    std::string symbol;
    int frame = 0;
    std::vector<Change> changes;
    double scale = 1;
    bool bounds = false;
    std::filesystem::path output;
    bool help = false;
};

int parseFrame(const std::string& text, const std::string& option) {
    std::size_t used = 0;
    int frame = 0;
    try {
        frame = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoi stops quietly at the first odd character, so "5x" is caught by used being 1 and the
    // length 2. When it throws, frame is still 0, which also turns away an empty text, where used
    // and length are both 0.
    if (used != text.size() || frame < 1) throw UsageError(option + ": '" + text + "' is not a frame number (1 or more)");
    return frame;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. A value that starts with a dash is taken as it is.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            o.help = true;
        } else if (arg == "--assets") {
            o.assets = value();
        } else if (arg == "--symbol") {
            o.symbol = value();
        } else if (arg == "--frame") {
            o.frame = parseFrame(value(), arg);
        } else if (arg == "--set") {
            std::string v = value();
            // The last '=' divides the two, so an instance name may hold one itself: "a=b=5" sends
            // "a=b" to frame 5. An '=' in first place would leave the path empty.
            auto eq = v.rfind('=');
            if (eq == std::string::npos || eq == 0) throw UsageError("--set: '" + v + "' is not PATH=FRAME");
            o.changes.push_back({Change::Set, v.substr(0, eq), parseFrame(v.substr(eq + 1), "--set " + v)});
        } else if (arg == "--hide") {
            o.changes.push_back({Change::Hide, value(), 0});
        } else if (arg == "--show") {
            o.changes.push_back({Change::Show, value(), 0});
        } else if (arg == "--scale") {
            std::string v = value();
            char* end = nullptr;
            o.scale = std::strtod(v.c_str(), &end);
            // Refuses an empty text, trailing characters, zero, negatives and infinity. Writing
            // !(scale > 0) instead of scale <= 0 also catches NaN, which fails every comparison.
            if (end == v.c_str() || *end != '\0' || !(o.scale > 0) || !std::isfinite(o.scale))
                throw UsageError("--scale: '" + v + "' is not a positive number");
        } else if (arg == "--bounds") {
            o.bounds = true;
        } else if (arg == "-o" || arg == "--output") {
            o.output = value();
        } else {
            throw UsageError("unknown argument '" + arg + "'");
        }
    }
    // Help is answered before the required options are checked, so --help works alone. An unknown
    // argument still throws, wherever it stands.
    if (o.help) return o;
    if (o.assets.empty()) throw UsageError("--assets is required");
    if (o.symbol.empty()) throw UsageError("--symbol is required");
    if (o.output.empty()) throw UsageError("-o is required");
    return o;
}

// The nearest object of this name below `from`, breadth first, topmost first.
std::shared_ptr<rt::DisplayObject> findBelow(const std::shared_ptr<rt::DisplayObject>& from, const std::string& name) {
    // The starting object itself is never a match. A container's children are compared when it
    // leaves the queue, so every object at one depth is compared before any deeper one.
    std::deque<std::shared_ptr<rt::DisplayObject>> queue{from};
    while (!queue.empty()) {
        auto node = queue.front();
        queue.pop_front();
        auto container = std::dynamic_pointer_cast<rt::Container>(node);
        if (!container) continue;
        const auto& children = container->children();
        // Later children are drawn over earlier ones, so going backwards meets the topmost first.
        // All siblings are compared before any is queued, to keep a near match ahead of one inside
        // a sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->name() == name) return *it;
        for (auto it = children.rbegin(); it != children.rend(); ++it) queue.push_back(*it);
    }
    return nullptr;
}

std::shared_ptr<rt::DisplayObject> find(const std::shared_ptr<rt::DisplayObject>& root, const std::string& path) {
    auto node = root;
    std::size_t start = 0;
    // The <= lets a path ending in '/' make one more round with an empty name, so "Cake_mc/" is an
    // error and not the same as "Cake_mc". An empty path fails in the same way.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (name.empty()) throw std::runtime_error("'" + path + "' has an empty instance name");
        // Each name is searched from the object just found and may lie several levels down, so
        // "Cake_mc/first3" need not list the containers in between.
        node = findBelow(node, name);
        if (!node) throw std::runtime_error("no instance '" + name + "' along '" + path + "'");
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

void goTo(rt::DisplayObject& object, int frame, const std::string& what) {
    auto* clip = dynamic_cast<rt::Clip*>(&object);
    if (!clip) throw std::runtime_error(what + " is not a clip, so it has no frames");
    // Checked here so that a frame past the end gives a clear message and not a picture of some
    // other frame. The lower limit was settled when the option was parsed.
    if (frame > clip->totalFrames())
        throw std::runtime_error(what + " has " + std::to_string(clip->totalFrames()) + " frames, not " +
                                 std::to_string(frame));
    clip->gotoAndStop(frame);
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream is tested after the close, since an error such as a full disk may not show until
    // the last bytes are flushed.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

int run(const Options& o) {
    rt::Runtime runtime(rt::Library::load(o.assets), rt::Services{});
    std::shared_ptr<rt::DisplayObject> object = runtime.library().instantiate(o.symbol);
    // The symbol's own frame is set first, as changing it later could replace the very children
    // that the changes below have altered.
    if (o.frame > 0) goTo(*object, o.frame, "symbol '" + o.symbol + "'");
    for (const Change& c : o.changes) {
        // The path is looked up anew for every change, because an earlier --set may have put other
        // instances below that clip.
        auto target = find(object, c.path);
        switch (c.kind) {
            case Change::Set: goTo(*target, c.frame, "'" + c.path + "'"); break;
            case Change::Hide: target->setVisible(false); break;
            case Change::Show: target->setVisible(true); break;
        }
    }

    // Measured after the changes, since a frame or a hidden part can alter the box.
    rt::Rect box = object->contentBounds();
    // Take a box at -20, -10 of 100 by 50 and scale 2. The picture is 200 by 100 either way; with
    // --bounds the drawing moves by 40, 20 and fits whole, without it the 20 units left of the
    // origin are cut off.
    double left = o.bounds ? box.x : 0, top = o.bounds ? box.y : 0;
    // The box's size either way; without --bounds it starts at the origin, as the saved picture does.
    int w = static_cast<int>(box.width * o.scale), h = static_cast<int>(box.height * o.scale);
    // Sizes are cut to whole pixels, so a small scale can end here too: 30 units at 0.03 give 0.9,
    // which becomes 0.
    if (box.empty || w < 1 || h < 1)
        throw std::runtime_error("symbol '" + o.symbol + "' has an empty box; there is nothing to draw");

    rt::Renderer renderer;
    const rt::CairoSurface image =
        rt::drawnOnWhite(renderer, *object, rt::Transform{o.scale, o.scale, -left * o.scale, -top * o.scale}, w, h);
    // The pixels belong to the image, which has to stay alive until they are encoded. The stride
    // goes along because rows may be padded.
    const std::vector<std::uint8_t> bytes = rt::png::encode(cairo_image_surface_get_data(image.surface), w, h,
                                                            cairo_image_surface_get_stride(image.surface));
    writeFile(o.output, bytes);
    std::cout << o.output.string() << ": " << w << " x " << h << " pixels\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Only parsing is covered here, so the usage text is printed for a wrong command line and not
    // for a missing symbol or an unwritable file.
    try {
        options = parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "cake-render: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    if (options.help) {
        // Help that was asked for goes to standard output with code 0, while the same text after
        // an error goes to standard error.
        std::cout << kUsage;
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "cake-render: " << e.what() << "\n";
        return 1;
    }
}
