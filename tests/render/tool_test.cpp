/*
 * Runs the cake-render program as a separate process and judges it by exit status, output text and
 * the PNG it writes. The fixture gives each test a scratch folder; run starts the tool with its
 * output streams sent to files there, waits for it and returns what it said. Pictures are decoded
 * with the same bitmap class the other render tests use and probed pixel by pixel. Both the asset
 * folder and the path of the tool come from macros set by the build.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "render_fixture.h"

// POSIX leaves it to the program to declare this; it passes the test's own environment on to the
// tool.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 if the tool could not be started or was ended by a signal, which no real exit
    // status (0 to 255) can be confused with.
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RenderTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("cake-render-test-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ToolRun run(std::vector<std::string> args) {
        // Inserted before the pointers are collected, since argv points into these strings and a
        // later change to args could leave it dangling.
        args.insert(args.begin(), CAKE_RENDER_TOOL);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Files rather than pipes, so the tool cannot block on a full pipe while the test waits
        // for it. O_TRUNC drops the text of an earlier run in the same test.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        ToolRun result;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            // The wait comes before the files are read, so that they hold everything the tool
            // wrote.
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }

    rt::Bitmap picture(const fs::path& file) {
        std::string bytes = slurp(file);
        return rt::Bitmap::decodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }

    fs::path dir;
    const std::string assets = RENDER_TEST_ASSETS;
};

TEST_F(RenderTool, DrawsTheSymbolInTheStateAsked) {
    // layered: a layer clip (red on frame 1, blue on frames 2-3) and, from frame 2, a red badge at x 40.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        int width, height;
        std::vector<Probe> probes;
    };
    // The badge starts at 40 and is 20 wide, so the picture is 60 wide from frame 2 on and 20 on
    // frame 1, where there is no badge. Hiding the badge leaves the width at 60. Scale 2 doubles
    // everything: 120 by 40, with the badge from 80 to 120.
    const std::vector<Case> cases = {
        {"frame 1", {}, 20, 20, {{10, 10, colour::red}}},
        {"frame 2", {"--frame", "2"}, 60, 20, {{10, 10, colour::red}, {50, 10, colour::red}, {30, 10, colour::white}}},
        {"frame 2, layer at 3, badge hidden",
         {"--frame", "2", "--set", "layer=3", "--hide", "badge"},
         60, 20, {{10, 10, colour::blue}, {50, 10, colour::white}}},
        {"hidden then shown again", {"--frame", "3", "--hide", "badge", "--show", "badge"}, 60, 20,
         {{50, 10, colour::red}}},
        {"scaled", {"--frame", "2", "--set", "layer=2", "--scale", "2"}, 120, 40,
         {{5, 5, colour::blue}, {39, 39, colour::blue}, {100, 20, colour::red}, {60, 20, colour::white}}},
    };
    for (const Case& c : cases) {
        fs::path out = dir / "out.png";
        // All cases write the same name, so the old picture is removed first; otherwise a run that
        // wrote nothing could pass on the previous result.
        fs::remove(out);
        std::vector<std::string> args = {"--assets", assets, "--symbol", "layered", "-o", out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun r = run(args);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        rt::Bitmap bitmap = picture(out);
        EXPECT_EQ(bitmap.width(), c.width) << c.name;
        EXPECT_EQ(bitmap.height(), c.height) << c.name;
        for (const Probe& p : c.probes)
            EXPECT_EQ(hex(bitmap.pixel(p.x, p.y)), hex(p.expected)) << c.name << " at " << p.x << ", " << p.y;
    }
}

TEST_F(RenderTool, BoundsFramesWhatLiesLeftOfTheOrigin) {
    fs::path out = dir / "box.png";
    // With --bounds the picture starts at the box's corner (-10, -10) instead of the origin, so
    // everything lies 10 further in and the red square is whole, its last pixel at (19, 19).
    ToolRun r = run({"--assets", assets, "--symbol", "reachesOut", "--bounds", "-o", out.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    rt::Bitmap bitmap = picture(out);
    ASSERT_EQ(bitmap.width(), 90);
    ASSERT_EQ(bitmap.height(), 50);
    EXPECT_EQ(hex(bitmap.pixel(0, 0)), hex(colour::red));    // the red square's corner at (-10, -10)
    EXPECT_EQ(hex(bitmap.pixel(19, 19)), hex(colour::red));
    EXPECT_EQ(hex(bitmap.pixel(45, 15)), hex(colour::blue));  // blue at 30 is 40 in
}

TEST_F(RenderTool, ReportsMistakesAndHelp) {
    ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: cake-render"), std::string::npos);

    // Shared by the cases below and never expected to exist; a file left by one of them would fail
    // the later ones too.
    fs::path out = (dir / "never.png");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 2 goes with a command line that cannot be understood, 1 with a well-formed request
    // that fails in the work itself. The last case points --assets at the scratch folder, which
    // holds only the captured output.
    const std::vector<Case> cases = {
        {"no output", {"--assets", assets, "--symbol", "layered"}, 2, "-o is required"},
        {"unknown option", {"--colour", "red"}, 2, "unknown argument '--colour'"},
        {"bad frame", {"--assets", assets, "--symbol", "layered", "--frame", "two", "-o", out.string()}, 2, "'two'"},
        {"frame past the end", {"--assets", assets, "--symbol", "layered", "--frame", "4", "-o", out.string()}, 1,
         "has 3 frames, not 4"},
        {"unknown symbol", {"--assets", assets, "--symbol", "nothing", "-o", out.string()}, 1, "'nothing'"},
        {"unknown instance", {"--assets", assets, "--symbol", "layered", "--hide", "layer/ghost", "-o", out.string()},
         1, "no instance 'ghost'"},
        {"set on art", {"--assets", assets, "--symbol", "reachesOut", "--set", "right=2", "-o", out.string()}, 1,
         "'right' is not a clip"},
        {"broken art", {"--assets", assets, "--symbol", "brokenClip", "-o", out.string()}, 1,
         "broken.svg is not a valid SVG"},
        {"no library", {"--assets", dir.string(), "--symbol", "layered", "-o", out.string()}, 1, "library"},
    };
    for (const Case& c : cases) {
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        // A failed run must not leave a picture behind that could be taken for a result.
        EXPECT_FALSE(fs::exists(out)) << c.name;
    }
}

}  // namespace
