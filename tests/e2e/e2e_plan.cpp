// e2e_plan: plays level 1 on the headless platform the way the end-to-end
// test will play it in the real program, and writes down the plan: where each
// tap and drag goes on the stage, and what the stage must look like at each
// check (reference PNGs drawn by the same renderer), with the saved picture.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/Main.h"
#include "platform/clip.h"
#include "platform/render/bitmap.h"
#include "screens/level_host.h"
#include "sequences/cake_sequence.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/test_platform.h"

namespace {

namespace fs = std::filesystem;

// Acts on the headless platform first and then writes the matching plan line, so each written step
// has already worked here. The first step that does not work throws and ends the plan.
class Planner {
public:
    // The output folder has to exist already, as opening plan.txt does not create it; main() makes
    // it beforehand.
    explicit Planner(fs::path out) : out_(std::move(out)), plan_(out_ / "plan.txt") {
        if (!plan_) throw std::runtime_error("cannot write " + (out_ / "plan.txt").string());
        // As on the desktop: neither ads nor a rating prompt.
        platform_.adsSupported = false;
        platform_.ratingSupported = false;
    }

    // Walks from the title screen through every frame of level 1 to the exit dialog. The order is
    // fixed: each click relies on the screen that the previous one brought up.
    void play() {
        main_ = game::startAndSkipIntro(platform_);
        shot("title");
        click("playBtn");
        shot("help");
        click("help_btn");
        shot("level-selection");
        click("Panle_mc1");
        shot("level1-step1");

        auto host = std::dynamic_pointer_cast<LevelHost>(main_->shownScreen());
        if (!host) throw std::runtime_error("level selection did not show Level_1");
        auto sequence = host->get<CakeSequence>("mcCheese");
        for (int frame = 1; frame <= sequence->endFrame(); ++frame) {
            // Nothing in this loop sets the frame: the clicks have to move the sequence on. If one
            // had no effect, the mismatch is caught here and not in a wrong picture later.
            if (sequence->currentFrame() != frame)
                throw std::runtime_error("the sequence is on frame " + std::to_string(sequence->currentFrame()) +
                                         ", not " + std::to_string(frame));
            const steps::Step& row = sequence->table().at(std::size_t(frame - 1));
            const std::string step = "level1-step" + std::to_string(frame);
            switch (row.kind) {
                case steps::Kind::Placing:
                case steps::Kind::Choosing:
                case steps::Kind::PairedChoosing:
                    // A placing step has its piece under number 1. The choosing steps vary the
                    // choice with the frame, staying between 1 and 10: frame 3 takes piece 4,
                    // frame 12 takes piece 3, and frame 19 takes piece 10.
                    drag("mcCheese/" + row.piece(row.kind == steps::Kind::Placing ? 1 : frame % 10 + 1), "mcCheese/Cake_mc");
                    shot(step + "-dropped");
                    click("mcCheese/Next_btn");
                    break;
                case steps::Kind::Finishing:
                    shot(step + "-finished");
                    click("save_btnCapcter");
                    // Records the request made by the click above, before it is answered. No Next
                    // button is clicked here, so if another frame follows, the completed save has
                    // to lead to it.
                    picture();
                    // The stand-in file chooser answers at once.
                    platform_.completeSave(platform_.saves.size() - 1);
                    break;
                case steps::Kind::End:
                    shot(step + "-end");
                    break;
            }
        }
        // The plan gets the name of the physical key, while the headless platform gets the Back
        // key it stands for.
        key("Escape", rt::Key::Back);
        shot("exit-dialog");
        click("Yes_btn");
        if (!platform_.runtime().app().hasQuit()) throw std::runtime_error("Yes_btn did not quit");
        plan_ << "quit\n";
    }

private:
    // The desktop maps window pixel (x, y) to stage point (x + 0.5, y + 0.5) in a
    // window of the stage's size: the planned points are those the real pointer reaches.
    static rt::Point pixelCentre(rt::Point p) { return {std::floor(p.x) + 0.5, std::floor(p.y) + 0.5}; }
    // Gives the window pixel whose centre pixelCentre() returns: a point at x 103.7 becomes 103.5
    // there and "103" here.
    static std::string pixel(rt::Point p) {
        return std::to_string(long(std::floor(p.x))) + " " + std::to_string(long(std::floor(p.y)));
    }

    rt::Point reachableCentre(const std::string& path) {
        rt::Point p = pixelCentre(platform_.centreOf(path));
        auto object = platform_.find(path);
        // Starts at the topmost object under the point and climbs through its parents, so hitting
        // a child of the wanted object counts. If something else covers the centre, a real click
        // would miss too, and the plan is refused.
        for (auto* hit = platform_.stage().objectUnder(p); hit; hit = hit->parent())
            if (hit == object.get()) return p;
        throw std::runtime_error("the centre of '" + path + "' does not reach it");
    }

    void click(const std::string& path) {
        rt::Point p = reachableCentre(path);
        platform_.clickAt(p);
        plan_ << "click " << pixel(p) << " " << path << "\n";
    }

    void drag(const std::string& path, const std::string& onto) {
        rt::Point from = reachableCentre(path);
        // Unlike the start, the drop point is not checked for what lies under it; it is just where
        // the piece is let go.
        rt::Point to = pixelCentre(platform_.centreOf(onto));
        auto& stage = platform_.stage();
        stage.pointerMove(from);
        stage.pointerDown(from);
        // Moves in eight equal parts, the last of which lands exactly on the target. Points in
        // between are set to pixel centres as well: from 10.5 to 14.5 the first step is 11.0,
        // which becomes 11.5.
        for (int i = 1; i <= kDragSteps; ++i)
            stage.pointerMove(pixelCentre({from.x + (to.x - from.x) * i / kDragSteps, from.y + (to.y - from.y) * i / kDragSteps}));
        stage.pointerUp(to);
        plan_ << "drag " << pixel(from) << " " << pixel(to) << " " << path << "\n";
    }

    void key(const std::string& name, rt::Key key) {
        platform_.key(key);
        plan_ << "key " << name << "\n";
    }

    void shot(const std::string& name) {
        // As large as the stage, so one picture pixel stands for one stage unit, as in the window
        // the plan is meant for.
        rt::Bitmap picture(int(platform_.stage().stageWidth()), int(platform_.stage().stageHeight()));
        picture.draw(platform_.stage());
        write(name + ".png", picture.encodePng());
        plan_ << "shot " << name << ".png\n";
    }

    void picture() {
        if (platform_.saves.empty()) throw std::runtime_error("the save button made no save request");
        const auto& save = platform_.saves.back();
        write("picture.png", save.bytes);
        // Decoded to learn the size for the plan line, which also shows that the saved bytes are a
        // readable PNG.
        auto decoded = rt::Bitmap::decodePng(save.bytes);
        plan_ << "picture " << decoded.width() << " " << decoded.height() << " picture.png " << save.proposedName << "\n";
    }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream file(out_ / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // One check covers both failures: a file that could not be opened leaves the stream failed
        // through the write.
        if (!file) throw std::runtime_error("cannot write " + (out_ / name).string());
    }

    static constexpr int kDragSteps = 8;
    // The order of these members matters: plan_ is opened from out_, and main_, declared after
    // platform_, is released before it.
    fs::path out_;
    std::ofstream plan_;
    harness::TestPlatform platform_;
    std::shared_ptr<Main> main_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: e2e_plan OUT_FOLDER\n";
        return 2;
    }
    try {
        // A folder that already exists is no error, so the tool can be run again on the same one.
        fs::create_directories(argv[1]);
        // The planner is a temporary, so plan.txt is closed at the end of this statement, before
        // success is returned.
        Planner(argv[1]).play();
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "e2e_plan: " << e.what() << "\n";
        return 1;
    }
}
