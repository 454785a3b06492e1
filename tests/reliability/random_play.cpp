/*
 * Plays the cake game with a seeded stream of weighted random input on a test platform and checks
 * the game's invariants after the events, so a failure can be played again from its seed. Walker
 * holds the platform, the started game and the state of the walk. Each step picks a kind of event
 * from a table, carries it out through the platform or the pointer, and then runs the checks for
 * the intro or for the running game. Beside the game, Walker keeps a model of the shown step, fed
 * by the same presses and releases. A failed check throws Broken, which run turns into a Failure
 * with the last noted lines, while the counts gathered on the way become the Coverage that is
 * printed and searched for gaps.
 */
#include "tests/reliability/random_play.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/Exit_page.h"
#include "app/Main.h"
#include "app/mc_sond.h"
#include "platform/clip.h"
#include "platform/runtime.h"
#include "screens/level_host.h"
#include "sequences/cake_sequence.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/test_platform.h"
#include "tests/play/cake_steps.h"

namespace reliability {

namespace {

using rt::DisplayObject;
using rt::Point;

// These must match the symbolName() that checkRunning puts into the coverage, since missing looks
// them up by their exact text.
const char* const kScreens[] = {"SplashScreen", "HelpScreen", "GamePlay", "Level_1", "Level_2", "Level_3"};
const char* const kLevels[] = {"Level_1", "Level_2", "Level_3"};
// This counts noted lines, not events. One event can note several, such as a release before a drag
// and then the drag, so sixteen lines may cover fewer than sixteen events.
constexpr std::size_t kRecentEvents = 16;

// A broken invariant.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The message is built before the call even when ok is true, so it may only use what is valid in
// both cases. A pointer that the message reads through needs its own require first.
void require(bool ok, const std::string& what) {
    if (!ok) throw Broken(what);
}

// Visits a node before its children and goes through hidden nodes too, so a visitor that wants
// shown objects must ask isShown itself.
template <class F>
void forEach(DisplayObject& node, const F& visit) {
    visit(node);
    if (auto* container = dynamic_cast<rt::Container*>(&node))
        for (const auto& child : container->children()) forEach(*child, visit);
}

// Takes null so that the result of objectUnder can go straight into a note.
std::string nameOf(const DisplayObject* object) {
    if (!object) return "nothing";
    return object->name().empty() ? "(unnamed)" : object->name();
}

// One decimal is printed while checkStep compares to 1e-6, so in a failure two places that differ
// slightly can read the same.
std::string text(Point p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", p.x, p.y);
    return buffer;
}

// Gives root coordinates, as the pointer calls take them: a box at (100, 50) of 40 by 20 gives
// (120, 60). The centre of the box need not lie on anything drawn, which is why reachable tests
// it.
Point centre(const DisplayObject& object) {
    rt::Rect box = object.boundsInRoot();
    return {box.x + box.width / 2, box.y + box.height / 2};
}

// Climbs from inner to the root. An object counts as within itself, and a null inner is within
// nothing.
bool isWithin(const DisplayObject* inner, const DisplayObject& outer) {
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

// The first shown object of that name below `root`, topmost first, as the player sees it.
std::shared_ptr<DisplayObject> shownNamed(DisplayObject& root, const std::string& name) {
    auto* container = dynamic_cast<rt::Container*>(&root);
    if (!container || !root.visible()) return nullptr;
    const auto& children = container->children();
    // Direct children are all tried before any of them is searched, so a match at this level wins
    // over a deeper one that lies on top of it.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->name() == name && (*it)->isShown()) return *it;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto found = shownNamed(**it, name)) return found;
    return nullptr;
}

// PNG width and height from its header, or 0 by 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Twenty-four bytes reach to the end of the height, so both calls of word below stay in range.
    if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin())) return {0, 0};
    auto word = [&](std::size_t at) {
        // The first byte is the highest: 0, 0, 4, 0 gives 4 << 8, which is 1024. The casts come
        // before the shifts so that the top byte is shifted as an unsigned value.
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               std::uint32_t(bytes[at + 3]);
    };
    return {word(16), word(20)};
}

// This is not steps::Kind, which sorts the steps of the cake. A new value needs a case in
// Walker::perform, and an entry in a table below before it can be picked.
enum class Kind {
    Progress,    // what a player who wants to get on would do now
    Control,     // a tap on any shown named control that the pointer reaches
    Anywhere,    // a tap at any point, off the stage too
    DragPiece,   // a draggable thing to any point
    DropOnCake,  // a piece of the shown step onto the cake
    Raw,         // one press, move or release on its own
    Leave,       // the pointer leaves the window, held or not
    DragOff,     // a piece of the shown step dragged out of the window and let go there
    DragToControl,  // a piece of the shown step dropped on a control
    PressOther,  // a press on one control and the release on another
    Interrupted, // a drag of a piece of the shown step with a key, activation, tick or save answer midway
    Back,
    Menu,
    Search,
    OtherKey,
    Activate,
    SaveAnswer,  // a pending save completed, cancelled or failed
    Tick,
    Quit,        // the exit dialog's Yes
};

// The weight counts against the sum of its own table. The weights in kRunning add up to 1051, so
// progress comes up in about 29 of 100 picks and quit in about one of 1051. The name is the key in
// the coverage, and the intro's entries have names of their own so that they are counted apart.
struct Weighted {
    Kind kind;
    const char* name;
    int weight;
};

// Progress and the cake are favoured so every game gets far; quitting is rare
// so most games reach the later levels.
const Weighted kRunning[] = {
    {Kind::Progress, "progress", 300}, {Kind::Control, "control", 190},   {Kind::Anywhere, "anywhere", 100},
    {Kind::DragPiece, "drag", 60},     {Kind::DropOnCake, "drop", 50},    {Kind::Raw, "raw", 70},
    {Kind::Back, "back", 25},          {Kind::Menu, "menu", 10},          {Kind::Search, "search", 15},
    {Kind::OtherKey, "other-key", 5},  {Kind::Activate, "activate", 20}, {Kind::SaveAnswer, "save-answer", 60},
    {Kind::Tick, "tick", 40},          {Kind::Quit, "quit", 1},           {Kind::Leave, "leave", 20},
    {Kind::DragOff, "drag-off", 15},   {Kind::DragToControl, "drag-to-control", 20},
    {Kind::PressOther, "press-other", 20}, {Kind::Interrupted, "interrupted-drag", 30},
};
// During the logo intro, before start-up has run.
const Weighted kIntro[] = {
    {Kind::Tick, "intro-tick", 50},        {Kind::Anywhere, "intro-anywhere", 15}, {Kind::Control, "intro-control", 10},
    {Kind::Raw, "intro-raw", 10},          {Kind::Back, "intro-back", 5},          {Kind::Menu, "intro-menu", 3},
    {Kind::Search, "intro-search", 3},     {Kind::Activate, "intro-activate", 4},
};

// Every random choice is drawn from state_. Adding, removing or reordering a single draw therefore
// changes the rest of the walk for a given seed, and a seed noted earlier no longer leads to the
// same failure.
class Walker {
public:
    // A state of zero would stay zero for ever in next(), so seed 0 plays the same walk as seed 1.
    explicit Walker(const PlayOptions& options) : options_(options), state_(options.seed ? options.seed : 1) {}

    PlayResult run() {
        PlayResult result;
        try {
            // Inside the try, so that an exception while the game starts is reported too, as event
            // 0 of game 1.
            newGame();
            for (event_ = 0; event_ < options_.events; ++event_) {
                step();
                ++coverage_.events;
                // Asked after each event and not just after Kind::Quit, since a raw press and
                // release or a tap anywhere may also land on Yes_btn. The checks of the quitting
                // event have already run by now, on the game that was quit.
                if (platform_->runtime().app().hasQuit()) {
                    ++coverage_.quits;
                    newGame();
                }
            }
        } catch (const std::exception& e) {
            Failure failure;
            failure.seed = options_.seed;
            // Counted from 0, so repeating the failure takes one event more than this number.
            failure.event = event_;
            failure.game = coverage_.games;
            // A Broken already says what is wrong. Any other exception came out of the game or the
            // platform, and its text is marked as such.
            failure.what = dynamic_cast<const Broken*>(&e) ? e.what() : std::string("the event threw: ") + e.what();
            failure.recent.assign(recent_.begin(), recent_.end());
            result.failure = failure;
        }
        main_.reset();
        platform_.reset();
        result.coverage = coverage_;
        return result;
    }

private:
    // --- randomness: a fixed generator (xorshift64*), the same walk everywhere ---
    std::uint64_t next() {
        // Each of the three lines can be undone, so different states stay different, and a state
        // that is not zero never becomes zero.
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // The product is only the output and is not written back to state_. It wraps modulo 2 to
        // the 64th, which is well defined for unsigned numbers.
        return state_ * 0x2545F4914F6CDD1DULL;
    }
    // Gives 0 to n - 1. For n = 0 it gives 0 without a draw, which is no valid index, so callers
    // test for an empty list before they use the result.
    std::size_t below(std::size_t n) { return n ? std::size_t(next() % n) : 0; }
    // The upper 53 bits fit a double exactly, so the result is at least 0 and always below 1. This
    // is what lets thresholds such as r < 0.45 be read as shares.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // With unit() at 0.5, between(-30, 1054) gives 512.
    double between(double a, double b) { return a + (b - a) * unit(); }
    bool chance(double p) { return unit() < p; }

    template <std::size_t N>
    const Weighted& pick(const Weighted (&table)[N]) {
        int total = 0;
        for (const auto& w : table) total += w.weight;
        int r = int(below(std::size_t(total)));
        // Takes each weight off r until r falls inside one. In kIntro, with a sum of 100, r = 60
        // is past the 50 of intro-tick, becomes 10, and falls within the 15 of intro-anywhere.
        for (const auto& w : table) {
            if (r < w.weight) return w;
            r -= w.weight;
        }
        // Not reached while the weights are positive, since r starts below their sum.
        return table[0];
    }

    // --- games -----------------------------------------------------------------
    void newGame() {
        // The game was started on a reference to the platform, so it is let go before the platform
        // is replaced.
        main_.reset();
        platform_.reset();
        platform_ = std::make_unique<harness::TestPlatform>();
        // Both answers of the extensions' support are played.
        platform_->adsSupported = chance(0.5);
        platform_->ratingSupported = chance(0.5);
        ++coverage_.games;
        // What follows belongs to the old game. savesSeen_ is an index into the platform's saves,
        // which begin again at none, and pressed_ must match the new stage, which has had no press
        // yet.
        tracked_.reset();
        trackedFrame_ = 0;
        pressed_ = false;
        savesSeen_ = 0;
        model_ = StepModel{};
        main_ = game::start(*platform_);
        note("new game " + std::to_string(coverage_.games));
        // Half the games skip the intro in one go; the others are played through it.
        if (chance(0.5)) {
            platform_->tick(game::kIntroTicks);
            note("intro skipped");
        }
    }

    // Frame 2 of the main clip counts as started. Until then checkIntro holds the clip to frame 1.
    bool started() const { return main_->currentFrame() == 2; }

    rt::Stage& stage() { return platform_->stage(); }

    // The player's actions are noted before they are carried out, so the one that breaks the game
    // is the last line in the failure. Lines of one event share its number.
    void note(const std::string& line) {
        recent_.push_back("#" + std::to_string(event_) + " " + line);
        if (recent_.size() > kRecentEvents) recent_.pop_front();
    }

    void step() {
        // Read before the event, because the table and the expected effect of a key follow from
        // the state in which the event begins. A tick may end the intro, so checkAfterEvent asks
        // started() again.
        const bool intro = !started();
        const Weighted& w = intro ? pick(kIntro) : pick(kRunning);
        // Counts the kind that was picked, even where perform falls back to a plain tap because
        // there is nothing to act on.
        ++coverage_.kinds[w.name];
        perform(w.kind, intro);
        checkAfterEvent();
    }

    // interruptedDrag calls this as well, in the middle of a drag, so the checks must also hold
    // while the pointer is down.
    void checkAfterEvent() {
        if (started()) checkRunning();
        else checkIntro();
    }

    // --- the player's hands ------------------------------------------------------
    // Every press, move and release goes through these three, so the model of
    // the step sees what the stage is given.
    void press(Point p) {
        stage().pointerMove(p);
        // Stands between the move and the press so that the model sees the objects as the press
        // will meet them.
        aboutToPress(p);
        stage().pointerDown(p);
        pressed_ = true;
    }

    // The model needs no call here, because checkStep works out the place of a dragged piece from
    // the stage's own pointer.
    void moveTo(Point p) { stage().pointerMove(p); }

    // Moves to p and lets go there.
    void lift(Point p) {
        stage().pointerMove(p);
        // The model reads the pieces, the cake and the buttons before the stage handles the
        // mouse-up, as the game may move or hide them in answer. released() runs afterwards and
        // compares what the game did with what was foreseen.
        aboutToRelease(p);
        stage().pointerUp(p);
        pressed_ = false;
        released();
    }

    // A raw press can stay held over several events. Taps and drags call this first, so the stage
    // is not given a second press while one is down. The release happens where the pointer is,
    // which may be outside the window.
    void release(const char* why) {
        if (!pressed_) return;
        Point p = stage().pointer();
        note(std::string("release at ") + text(p) + " " + why);
        lift(p);
    }

    void tapAt(Point p, const std::string& what) {
        // This release can itself place a piece or click a button, while p was worked out before
        // it. What lies under p may have changed, so the model looks there afresh in press.
        release("before a tap");
        note("tap " + what + " at " + text(p));
        press(p);
        lift(p);
    }

    void tap(const DisplayObject& object) { tapAt(centre(object), nameOf(&object)); }

    void dragTo(const DisplayObject& object, Point to, const std::string& why) {
        release("before a drag");
        // Taken after the release above, which may have sent this very piece back to its home.
        Point from = centre(object);
        note("drag " + nameOf(&object) + " from " + text(from) + " to " + text(to) + " " + why);
        press(from);
        // One to eight moves. With four of them a drag from (0, 0) to (80, 40) passes (20, 10),
        // (40, 20) and (60, 30) before it reaches the end.
        const int steps = 1 + int(below(8));
        for (int i = 1; i <= steps; ++i) moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        lift(to);
    }

    // Out of the window: left, right, above or below it, up to a few screens away.
    Point outside() {
        // One coordinate lies at least 1 beyond an edge and the other may be inside or outside the
        // stage's range. That is enough for the point to be off the stage.
        const double w = stage().stageWidth(), h = stage().stageHeight();
        switch (below(4)) {
            case 0: return {between(-3 * w, -1), between(-h, 2 * h)};
            case 1: return {between(w + 1, 4 * w), between(-h, 2 * h)};
            case 2: return {between(-w, 2 * w), between(-3 * h, -1)};
            default: return {between(-w, 2 * w), between(h + 1, 4 * h)};
        }
    }

    // Braces evaluate their values from left to right, so x is drawn before y with any compiler.
    // As arguments of a plain function call the order would be open, and so would the walk.
    Point anywhere() { return {between(-30, 1054), between(-30, 630)}; }

    // Shown, named, drawing something, and what the pointer reaches at its centre.
    std::vector<std::shared_ptr<DisplayObject>> reachable(bool draggableOnly) {
        // Holds owning pointers, because the caller may release a held pointer before it uses an
        // object, and the game may drop objects in answer to that.
        std::vector<std::shared_ptr<DisplayObject>> found;
        forEach(stage(), [&](DisplayObject& o) {
            if (o.name().empty() || !o.isShown()) return;
            // A listener for the mouse-down is what marks an object as draggable here.
            if (draggableOnly && !o.hasEventListener(rt::EventType::MouseDown)) return;
            if (o.boundsInRoot().empty) return;
            // What lies on top takes the pointer, so an object covered at its centre is left out
            // even if its edges can be seen. A child of the object at that point counts as the
            // object.
            if (isWithin(stage().objectUnder(centre(o)), o)) found.push_back(o.sharedAs<DisplayObject>());
        });
        return found;
    }

    // --- what is shown -----------------------------------------------------------
    std::shared_ptr<rt::Clip> shownScreen() { return std::dynamic_pointer_cast<rt::Clip>(main_->shownScreen()); }

    // Null when the shown screen is not a level, which is how callers tell levels from the other
    // screens.
    std::shared_ptr<LevelHost> shownHost() { return std::dynamic_pointer_cast<LevelHost>(main_->shownScreen()); }

    std::shared_ptr<CakeSequence> sequenceOf(const LevelHost& host) {
        return std::dynamic_pointer_cast<CakeSequence>(host.childByName("mcCheese"));
    }

    // False before start-up, when there is no exit dialog yet.
    bool dialogShown() { return main_->exitDialog() && main_->exitDialog()->visible(); }

    // The shown pieces of the step that the sequence shows.
    std::vector<std::shared_ptr<DisplayObject>> stepPieces(CakeSequence& sequence) {
        std::vector<std::shared_ptr<DisplayObject>> pieces;
        // Frames count from 1 and rows from 0, so frame 3 reads row 2. The numbers of the pieces
        // below count from 1 again.
        const steps::Step& row = sequence.table().at(std::size_t(sequence.currentFrame() - 1));
        for (int k = 1; k <= row.pieceCount(); ++k)
            if (auto piece = sequence.childByName(row.piece(k)); piece && piece->isShown()) pieces.push_back(piece);
        return pieces;
    }

    // dragTo takes a piece by its centre, so a drop at this point puts that centre inside the
    // cake's box. The two boxes then overlap, which the model counts as a hit.
    Point onCake(CakeSequence& sequence) {
        rt::Rect box = sequence.get("Cake_mc")->boundsInRoot();
        return {between(box.x, box.x + box.width), between(box.y, box.y + box.height)};
    }

    // Taps the named shown thing below root; false when there is none.
    bool tapNamed(DisplayObject& root, const std::string& name) {
        if (auto object = shownNamed(root, name)) {
            tap(*object);
            return true;
        }
        return false;
    }

    // The intro flag goes to the keys only, because their default action is expected to differ
    // during the intro.
    void perform(Kind kind, bool intro) {
        switch (kind) {
            case Kind::Progress: progress(); break;
            case Kind::Control: {
                auto controls = reachable(false);
                // Yes_btn ends the game, so aimed taps leave it to Kind::Quit, whose small weight
                // then keeps most quits rare.
                std::erase_if(controls, [](const auto& o) { return o->name() == "Yes_btn"; });
                if (controls.empty()) tapAt(anywhere(), "anywhere (no control)");
                else tap(*controls[below(controls.size())]);
                break;
            }
            case Kind::Anywhere: tapAt(anywhere(), "anywhere"); break;
            case Kind::DragPiece: {
                auto pieces = reachable(true);
                // One drag in ten may go far beyond the stage. The point is drawn before the list
                // is tested, since the fallback tap uses it as well.
                Point to = chance(0.1) ? Point{between(-2000, 3000), between(-2000, 3000)} : anywhere();
                if (pieces.empty()) tapAt(to, "anywhere (nothing to drag)");
                else dragTo(*pieces[below(pieces.size())], to, "anywhere");
                break;
            }
            case Kind::DropOnCake: dropOnCake(); break;
            case Kind::Raw: raw(); break;
            case Kind::Back: key(rt::Key::Back, intro); break;
            case Kind::Menu: key(rt::Key::Menu, intro); break;
            case Kind::Search: key(rt::Key::Search, intro); break;
            case Kind::OtherKey: key(rt::Key::Other, intro); break;
            case Kind::Activate:
                note("activate");
                platform_->activate();
                break;
            case Kind::SaveAnswer: answerSave(); break;
            case Kind::Tick: {
                int ticks = 1 + int(below(24));
                note("tick " + std::to_string(ticks));
                platform_->tick(ticks);
                break;
            }
            case Kind::Quit: quit(); break;
            case Kind::Leave: leave(); break;
            case Kind::DragOff: dragOff(); break;
            case Kind::DragToControl: dragToControl(); break;
            case Kind::PressOther: pressOnOneReleaseOnAnother(); break;
            case Kind::Interrupted: interruptedDrag(); break;
        }
    }

    // The desktop backend moves the pointer far off the stage when it leaves
    // the window unpressed; held, the pointer is captured and goes on moving.
    void leave() {
        // Nothing is released here, and pressed_ stays false.
        if (!pressed_) {
            note("pointer leaves the window");
            return moveTo({-1e9, -1e9});
        }
        Point p = outside();
        note("held pointer leaves the window to " + text(p));
        moveTo(p);
        // In the other half the pointer stays held outside, and later events have to cope with
        // that.
        if (chance(0.5)) {
            note("release outside the window at " + text(p));
            lift(p);
        }
    }

    // A piece of the shown step, or null when the shown screen offers none.
    std::shared_ptr<DisplayObject> anyStepPiece() {
        auto host = shownHost();
        auto sequence = host ? sequenceOf(*host) : nullptr;
        auto pieces = sequence ? stepPieces(*sequence) : std::vector<std::shared_ptr<DisplayObject>>{};
        if (pieces.empty()) return nullptr;
        return pieces[below(pieces.size())];
    }

    void dragOff() {
        auto piece = anyStepPiece();
        if (!piece) return tapAt(outside(), "outside the window (no piece)");
        dragTo(*piece, outside(), "out of the window");
    }

    void dragToControl() {
        auto piece = anyStepPiece();
        auto controls = reachable(false);
        // The piece itself may be in the list, and dropping it on itself would be no more than a
        // tap.
        std::erase_if(controls, [&](const auto& o) { return o == piece || o->name() == "Yes_btn"; });
        if (!piece || controls.empty()) return tapAt(anywhere(), "anywhere (nothing to drag onto a control)");
        const auto& control = *controls[below(controls.size())];
        dragTo(*piece, centre(control), "onto " + nameOf(&control));
    }

    void pressOnOneReleaseOnAnother() {
        auto controls = reachable(false);
        std::erase_if(controls, [](const auto& o) { return o->name() == "Yes_btn"; });
        if (controls.size() < 2) return tapAt(anywhere(), "anywhere (fewer than two controls)");
        const std::size_t a = below(controls.size());
        // Draws from one place fewer and steps over a, so the two always differ and each other
        // control is equally likely. With three controls and a = 1, a draw of 0 stays 0 and a draw
        // of 1 becomes 2.
        std::size_t b = below(controls.size() - 1);
        if (b >= a) ++b;
        release("before a press");
        // Both centres are taken after the release, which may have moved things. The two controls
        // may also be nested, in which case the press and release can still make a click on the
        // outer one.
        const Point from = centre(*controls[a]), to = centre(*controls[b]);
        note("press on " + nameOf(controls[a].get()) + " at " + text(from) + ", release on " +
             nameOf(controls[b].get()) + " at " + text(to));
        press(from);
        moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        lift(to);
    }

    void interruptedDrag() {
        auto piece = anyStepPiece();
        if (!piece) return tapAt(anywhere(), "anywhere (no piece to drag)");
        release("before a drag");
        // Looked up again after the release, which may have changed the screen. If the piece is no
        // longer under the press, the model simply records no drag or that of another piece.
        auto sequence = shownHost() ? sequenceOf(*shownHost()) : nullptr;
        const Point from = centre(*piece);
        const Point to = chance(0.5) && sequence ? onCake(*sequence) : anywhere();
        const Point midway{(from.x + to.x) / 2, (from.y + to.y) / 2};
        note("drag " + nameOf(piece.get()) + " from " + text(from) + " to " + text(midway));
        press(from);
        moveTo(midway);
        // Checks the piece under the pointer before the interruption, so that a fault of the drag
        // is not blamed on what comes next.
        checkAfterEvent();
        switch (below(6)) {
            case 0: key(rt::Key::Back, false); break;
            case 1: key(rt::Key::Menu, false); break;
            case 2: key(rt::Key::Search, false); break;
            case 3:
                note("activate");
                platform_->activate();
                break;
            case 4:
                note("tick 12");
                platform_->tick(12);
                break;
            default: answerSave(); break;
        }
        // The pointer is still held. None of the interruptions above goes through lift, so the
        // model still expects the piece under the pointer.
        checkAfterEvent();
        note("drag on to " + text(to) + " and let go");
        moveTo(to);
        lift(to);
    }

    void progress() {
        // The dialog is dealt with before the screens behind it. Of 100 turns about 75 tap No_btn,
        // 15 press Back and 10 tap one of the four moreGame buttons. A button that is not shown
        // means no input in this event, though the checks still run.
        if (dialogShown()) {
            double r = unit();
            if (r < 0.75) tapNamed(*main_->exitDialog(), "No_btn");
            else if (r < 0.9) key(rt::Key::Back, false);
            else tapNamed(*main_->exitDialog(), "moreGame" + std::to_string(1 + below(4)));
            return;
        }
        auto screen = shownScreen();
        if (!screen) return tapAt(anywhere(), "anywhere (no screen)");
        const std::string& name = screen->symbolName();
        // One draw decides the whole turn, so the thresholds below add up: on the splash screen 45
        // in 100 go to playBtn, the next 45 to help_btn, and 5 each to the last two.
        const double r = unit();
        if (name == "SplashScreen") {
            tapNamed(*screen, r < 0.45 ? "playBtn" : r < 0.9 ? "help_btn" : r < 0.95 ? "more_btn" : "yourLogoSmll");
        } else if (name == "HelpScreen") {
            tapNamed(*screen, r < 0.95 ? "help_btn" : "yourLogoSmll");
        } else if (name == "GamePlay") {
            tapNamed(*screen, r < 0.9 ? "Panle_mc" + std::to_string(1 + below(3)) : "Back_btn");
        } else if (auto host = shownHost()) {
            progressInLevel(*host, r);
        } else {
            tapAt(anywhere(), "anywhere (unknown screen " + name + ")");
        }
    }

    void progressInLevel(LevelHost& host, double r) {
        auto sequence = sequenceOf(host);
        if (!sequence) return tapAt(anywhere(), "anywhere (no sequence)");
        // The row comes from the game's own table, not from the model's, as it only guides the
        // player and checks nothing.
        const steps::Step& row = sequence->table().at(std::size_t(sequence->currentFrame() - 1));
        auto next = shownNamed(*sequence, "Next_btn");
        switch (row.kind) {
            case steps::Kind::Placing:
            case steps::Kind::Choosing:
            case steps::Kind::PairedChoosing: {
                auto pieces = stepPieces(*sequence);
                // With Next shown, a choosing step goes on in 55 of 100 turns, drops another piece
                // in 30, resets in 8 and misses in 7. A placing step goes on in 80, drops in 5 and
                // misses in 15. Without Next the first share goes to the drop.
                if (next && r < (row.kind == steps::Kind::Placing ? 0.8 : 0.55)) return tap(*next);
                if (pieces.empty()) return tapAt(anywhere(), "anywhere (no piece)");
                const auto& piece = *pieces[below(pieces.size())];
                if (r < 0.85) return dragTo(piece, onCake(*sequence), "onto the cake");
                // When the reset control is not shown, tapNamed gives false and the turn becomes a
                // miss.
                if (row.kind != steps::Kind::Placing && r < 0.93 && tapNamed(*sequence, row.reset)) return;
                return dragTo(piece, anywhere(), "to miss");
            }
            case steps::Kind::Finishing:
                // A picture costs some 50 ms to draw and encode: a few per visit are enough.
                if (r < 0.25 && tapNamed(host, "save_btnCapcter")) return;
                // Also taken for r below 0.25 when the save button is not shown.
                if (r < 0.85 && tapNamed(host, "Home_btn")) return;
                // Next does nothing here, if the frame still shows it.
                if (next) return tap(*next);
                return tapAt(anywhere(), "anywhere (finishing)");
            case steps::Kind::End:
                if (r < 0.85 && next) return tap(*next);
                if (!tapNamed(*sequence, "moreGame" + std::to_string(1 + below(4)))) tapAt(anywhere(), "anywhere (end)");
                return;
        }
    }

    void dropOnCake() {
        auto host = shownHost();
        auto sequence = host ? sequenceOf(*host) : nullptr;
        auto pieces = sequence ? stepPieces(*sequence) : std::vector<std::shared_ptr<DisplayObject>>{};
        if (pieces.empty()) return tapAt(anywhere(), "anywhere (no piece to drop)");
        // There can be pieces only if there is a sequence, so it is not null here.
        dragTo(*pieces[below(pieces.size())], onCake(*sequence), "onto the cake");
    }

    // Leaves the pointer as it is between events, so presses, moves and releases mix with keys,
    // ticks and saves. While it is held, 60 of 100 raw events move it and the others let it go.
    void raw() {
        if (!pressed_) {
            Point p = anywhere();
            if (chance(0.5)) {
                auto targets = reachable(false);
                if (!targets.empty()) p = centre(*targets[below(targets.size())]);
            }
            note("press at " + text(p) + " on " + nameOf(stage().objectUnder(p)));
            press(p);
        } else if (chance(0.6)) {
            Point p = anywhere();
            note("move to " + text(p));
            moveTo(p);
        } else {
            // Half the releases happen where the pointer already is, which after a press without a
            // move makes a tap.
            Point p = chance(0.5) ? stage().pointer() : anywhere();
            note("release at " + text(p) + " on " + nameOf(stage().objectUnder(p)));
            lift(p);
        }
    }

    void key(rt::Key key, bool intro) {
        // Indexed by the value of the key, so the order must follow the enumerators of rt::Key.
        static const char* const names[] = {"Back", "Menu", "Search", "Other"};
        // Read before the key is sent, since Back is judged by whether this value has changed.
        const bool shownBefore = !intro && dialogShown();
        note(std::string("key ") + names[int(key)]);
        const bool defaultAction = platform_->key(key);
        if (intro) {
            // Before start-up the game is not expected to hold back any key, Back and Menu
            // included. Afterwards both must be cancelled.
            require(defaultAction, std::string("during the intro the ") + names[int(key)] +
                                       " key's default action was cancelled");
            return;
        }
        switch (key) {
            case rt::Key::Back:
                require(!defaultAction, "Back's default action took place after start-up");
                require(dialogShown() != shownBefore, "Back did not toggle the exit dialog");
                break;
            case rt::Key::Menu: require(!defaultAction, "Menu's default action took place after start-up"); break;
            case rt::Key::Search:
                require(defaultAction, "Search's default action was cancelled");
                // Holds whether or not the dialog was open before the key.
                require(!dialogShown(), "Search left the exit dialog shown");
                break;
            case rt::Key::Other: require(defaultAction, "another key's default action was cancelled"); break;
        }
    }

    void answerSave() {
        // Answered saves stay in the platform's list, so this keeps indices into that list. With
        // save 0 answered and 1 and 2 open it holds 1 and 2, and a draw of 0 answers save 1.
        std::vector<std::size_t> pending;
        for (std::size_t i = 0; i < platform_->saves.size(); ++i)
            if (!platform_->saves[i].answered) pending.push_back(i);
        if (pending.empty()) {
            note("tick 1 (no save to answer)");
            return platform_->tick(1);
        }
        std::size_t i = pending[below(pending.size())];
        switch (below(3)) {
            case 0:
                note("complete save " + std::to_string(i));
                ++coverage_.savesCompleted;
                platform_->completeSave(i);
                break;
            case 1:
                note("cancel save " + std::to_string(i));
                ++coverage_.savesCancelled;
                platform_->cancelSave(i);
                break;
            default:
                note("fail save " + std::to_string(i));
                ++coverage_.savesFailed;
                platform_->failSave(i);
                break;
        }
    }

    void quit() {
        if (!started()) return;
        // Back toggles the dialog, so it is pressed only when the dialog is hidden. key() itself
        // requires that the dialog has then appeared.
        if (!dialogShown()) key(rt::Key::Back, false);
        auto yes = shownNamed(*main_->exitDialog(), "Yes_btn");
        require(yes != nullptr, "the shown exit dialog has no shown Yes_btn");
        tap(*yes);
        require(platform_->runtime().app().hasQuit(), "Yes_btn did not quit");
    }

    // --- the model of the shown step -----------------------------------------------
    // What the step should show, told from the expected rows in tests/play and
    // the pointer input alone: each offered piece at home (or under the pointer
    // while dragged, or on the cake once placed), the one hit hidden, the
    // driven layers' frames, and Next shown once something was hit.
    struct StepModel {
        // Weak, so that the model does not keep a sequence alive after the game has let it go.
        std::weak_ptr<CakeSequence> sequence;
        // Not owned. It is set together with the sequence and the cake, so where modelSequence()
        // gives an object, these two can be used without a test.
        const play::CakeSteps* steps = nullptr;
        // Carries the expected frames and visibility of the layers from step to step, and is made
        // anew only for a new sequence.
        std::unique_ptr<play::CakeModel> cake;
        // Zero stands for no step, as real frames count from 1.
        int frame = 0;
        // In the sequence's own coordinates, unlike pressedAt and pressedBox, which are in the
        // root's.
        std::map<std::string, Point> homes;  // where the step found its pieces
        std::string hidden;                  // the piece the step hides; none when empty
        bool nextShown = false;
        std::string dragged;                 // the piece following the pointer
        Point pressedAt;                     // where it was taken
        rt::Rect pressedBox;                 // and its box then
        bool movesOn = false;                // a click reached the shown Next
    };

    // What a release is about to do, seen before the stage takes it.
    struct Release {
        std::string piece;  // the piece its mouse-up reaches, if any
        rt::Rect box;       // that piece's box at the release
        rt::Rect cake;      // the cake's box at the release
        // Clicks that this release will make on the row's reset control and on Next.
        bool reset = false, next = false;
    };

    std::shared_ptr<CakeSequence> modelSequence() {
        auto sequence = model_.sequence.lock();
        // A sequence that something still holds but that has left the stage counts as gone.
        return sequence && sequence->stage() ? sequence : nullptr;
    }

    // The offered piece of the shown step that the pointer reaches at p.
    std::shared_ptr<DisplayObject> stepPieceUnder(CakeSequence& sequence, Point p) {
        DisplayObject* under = stage().objectUnder(p);
        // The pointer may reach a part inside a piece, so parents are searched as well. Over
        // nothing, under is null and no piece matches.
        for (const auto& name : model_.steps->offeredPieces(model_.frame))
            if (auto piece = sequence.childByName(name); piece && isWithin(under, *piece)) return piece;
        return nullptr;
    }

    void aboutToPress(Point p) {
        // Ticks, keys and saves do not go through the model, so it is first brought to the step
        // that is shown now.
        follow();
        DisplayObject* under = stage().objectUnder(p);
        // Kept even without a level or a piece, since the press may turn into a click at the
        // release.
        pressTarget_ = under ? under->sharedAs<DisplayObject>() : nullptr;
        model_.dragged.clear();
        auto sequence = modelSequence();
        if (!sequence || !model_.steps->drags(model_.frame)) return;
        if (auto piece = stepPieceUnder(*sequence, p)) {
            model_.dragged = piece->name();
            model_.pressedAt = p;
            model_.pressedBox = piece->boundsInRoot();
        }
    }

    // Whether a press on `pressed` and a release on `released` click `control`:
    // both reach it, so their deepest common ancestor lies within it.
    bool clicks(const DisplayObject* pressed, const DisplayObject* released, const std::shared_ptr<DisplayObject>& control) {
        // The pressed object may have left the stage since the press, in which case there is no
        // click. A press on a part of Next and a release on Next itself do count.
        return control && pressed && released && &pressed->root() == &stage() && isWithin(pressed, *control) &&
               isWithin(released, *control);
    }

    void aboutToRelease(Point p) {
        follow();
        release_ = Release{};
        auto sequence = modelSequence();
        auto pressed = pressTarget_.lock();
        // One press serves one release.
        pressTarget_.reset();
        if (!sequence) return;
        const play::StepRow& row = model_.steps->row(model_.frame);
        std::shared_ptr<DisplayObject> target;
        if (!model_.dragged.empty()) {
            target = sequence->childByName(model_.dragged);
            release_.piece = model_.dragged;
            // The box is moved by the way the pointer went, not read from the piece, so a piece
            // that failed to follow cannot mislead the model. Pressed at x 100 with its box at 80
            // and let go at 250, it ends at 230.
            release_.box = model_.pressedBox;
            release_.box.x += p.x - model_.pressedAt.x;
            release_.box.y += p.y - model_.pressedAt.y;
        } else {
            // Without a drag, a mouse-up can still reach a piece, for instance after a press
            // beside it and a move onto it. It then counts with the box where it stands.
            DisplayObject* under = stage().objectUnder(p);
            target = under ? under->sharedAs<DisplayObject>() : nullptr;
            if (model_.steps->drags(model_.frame))
                if (auto piece = stepPieceUnder(*sequence, p)) {
                    release_.piece = piece->name();
                    release_.box = piece->boundsInRoot();
                }
        }
        release_.cake = sequence->get("Cake_mc")->boundsInRoot();
        if (!row.reset.empty()) release_.reset = clicks(pressed.get(), target.get(), sequence->childByName(row.reset));
        release_.next = clicks(pressed.get(), target.get(), sequence->childByName("Next_btn"));
    }

    void released() {
        model_.dragged.clear();
        // The release may have changed the screen. Then there is no old step left to judge, and
        // follow takes up whatever is shown.
        if (!modelSequence()) return follow();
        // A mouse-up on a piece hits when its box overlaps the cake's, else it goes home.
        if (!release_.piece.empty() && release_.box.intersects(release_.cake)) {
            const play::StepRow& row = model_.steps->row(model_.frame);
            // A piece is named by the row's prefix, one separating character and its number, so
            // the number starts one past the prefix's length.
            const int k = std::stoi(release_.piece.substr(row.pieces.size() + 1));
            model_.cake->hit(model_.frame, k);
            // Replaces an earlier hit, whose piece checkStep then expects to be shown again.
            model_.hidden = release_.piece;
            model_.nextShown = true;
        }
        if (release_.reset) {
            model_.cake->reset(model_.frame);
            // nextShown is left alone: after a reset the piece is back, and Next is still expected
            // to be shown.
            model_.hidden.clear();
        }
        if (release_.next && model_.nextShown) model_.movesOn = true;
        follow();
    }

    // Brings the model to the step shown, checking how the sequence got there.
    void follow() {
        auto host = shownHost();
        auto sequence = host ? sequenceOf(*host) : nullptr;
        if (!sequence) {
            model_ = StepModel{};
            return;
        }
        const int frame = sequence->currentFrame();
        // Compared by identity, so a second visit to the same level with a new sequence starts a
        // new model. An expired pointer gives null and differs too.
        if (model_.sequence.lock() != sequence) {
            const play::CakeSteps* steps = play::stepsOf(host->symbolName());
            require(steps != nullptr, host->symbolName() + " has no expected steps in tests/play");
            model_ = StepModel{};
            model_.sequence = sequence;
            model_.steps = steps;
            model_.cake = std::make_unique<play::CakeModel>(play::CakeModel{*steps, {}});
            // The layers are expected on frame 1 when a sequence begins.
            for (const auto& name : steps->layers()) model_.cake->state.frames[name] = 1;
            return enterStep(*sequence, frame);
        }
        const std::string where = host->symbolName() + " frame " + std::to_string(model_.frame);
        if (frame == model_.frame) {
            // movesOn is set by released just before it calls follow, so the game must have moved
            // on within that same release. Calls of follow at other times find it false and do
            // nothing on an unchanged frame.
            require(!model_.movesOn, where + ": a click on the shown Next left the step where it was");
            return;
        }
        // Only a step with dragging is held to this. The other steps may be left without a click
        // on Next.
        if (model_.steps->drags(model_.frame))
            require(model_.movesOn, where + ": the step moved on to frame " + std::to_string(frame) +
                                        " without a click on a shown Next");
        enterStep(*sequence, frame);
    }

    void enterStep(CakeSequence& sequence, int frame) {
        // Runs when follow first sees the frame, before a press on it is handed to the stage, so
        // the places read below are where the step put its pieces and not where a drag left them.
        model_.frame = frame;
        model_.cake->enter(frame);
        model_.hidden.clear();
        model_.dragged.clear();
        model_.movesOn = false;
        // The end step shows Next from the start. Other steps wait for a hit.
        model_.nextShown = model_.steps->row(frame).kind == play::StepKind::End;
        model_.homes.clear();
        for (const auto& name : model_.steps->offeredPieces(frame)) {
            auto piece = sequence.childByName(name);
            require(piece != nullptr, sequence.describe() + ": the step's piece " + name + " is not placed");
            model_.homes[name] = {piece->x(), piece->y()};
        }
    }

    void checkStep(CakeSequence& sequence, const std::string& where) {
        const play::CakeSteps& steps = *model_.steps;
        const int frame = model_.frame;
        const auto offered = steps.offeredPieces(frame);
        // Pieces that belong to other steps may be present but must be hidden.
        for (const auto& child : sequence.children())
            if (play::isPieceName(child->name()) && child->visible())
                require(offered.count(child->name()) > 0, where + ": " + child->name() + " is shown, not offered by the step");
        auto cake = sequence.get<rt::Clip>("Cake_mc");
        for (const auto& name : offered) {
            auto piece = sequence.childByName(name);
            require(piece != nullptr, where + ": the step's piece " + name + " is gone");
            const bool hidden = name == model_.hidden;
            require(piece->visible() == !hidden, where + ": " + name + (hidden ? " is shown, though hit" : " is hidden") +
                                                     (model_.hidden.empty() ? " (no piece hit)" : " (" + model_.hidden + " hit)"));
            Point want = model_.homes.at(name);
            std::string place = "at home";
            if (name == model_.dragged) {
                // A piece's x and y are in the sequence's coordinates, so both pointer places are
                // converted. With its home at (50, 40), a press at (60, 45) and the pointer now at
                // (160, 95), the piece must stand at (150, 90).
                const Point from = sequence.globalToLocal(model_.pressedAt), to = sequence.globalToLocal(stage().pointer());
                want = {want.x + to.x - from.x, want.y + to.y - from.y};
                place = "under the pointer";
            } else if (hidden && steps.row(frame).kind == play::StepKind::Placing) {
                // A placed piece is hidden and yet must stand where the cake does. In the choosing
                // steps a hit piece is hidden at its home.
                want = {cake->x(), cake->y()};
                place = "on the cake";
            }
            // The small tolerance takes up the rounding of the conversions above.
            require(std::abs(piece->x() - want.x) < 1e-6 && std::abs(piece->y() - want.y) < 1e-6,
                    where + ": " + name + " stands at " + text({piece->x(), piece->y()}) + ", not " + place + " at " +
                        text(want));
        }
        auto next = sequence.childByName("Next_btn");
        // A frame without a Next_btn counts as one that hides it.
        const bool nextShown = next && next->visible();
        require(nextShown == model_.nextShown, where + ": Next is " + (nextShown ? "shown" : "hidden"));
        // kCake stands for the cake clip itself, and the other names for clips inside it.
        auto layerOf = [&](const std::string& name) { return name == play::kCake ? cake : cake->get<rt::Clip>(name); };
        for (const auto& [name, f] : model_.cake->state.frames) {
            const int now = layerOf(name)->currentFrame();
            require(now == f, where + ": " + name + " is on frame " + std::to_string(now) + ", not " + std::to_string(f));
        }
        for (const auto& [name, shown] : model_.cake->state.shown)
            require(layerOf(name)->visible() == shown, where + ": " + name + (shown ? " is hidden" : " is shown"));
    }

    // --- invariants --------------------------------------------------------------
    void checkIntro() {
        // This runs whenever the main clip is not on frame 2, so it catches any third frame.
        require(main_->currentFrame() == 1, "the main clip left frame 1 before the intro's end");
        require(!main_->songsButton() && !main_->exitDialog(), "start-up ran during the intro");
        require(platform_->channels.empty(), "music started during the intro");
        if (auto holder = std::dynamic_pointer_cast<rt::Container>(main_->childByName("container")))
            require(holder->numChildren() == 0, "a screen is shown during the intro");
        if (!pressed_) require(!stage().dragged(), "a drag outlived its release");
    }

    void checkRunning() {
        require(stage().contains(*main_), "the main clip left the stage");
        require(!main_->isPlaying(), "the main clip plays on frame 2");

        auto holder = main_->screenContainer();
        // A change of screen has to take the old one away within the same event.
        require(holder->numChildren() == 1,
                "the container holds " + std::to_string(holder->numChildren()) + " screens, not one");

        // Counted over the whole stage, hidden ones included, so a second copy left behind
        // somewhere is found.
        int buttons = 0, dialogs = 0;
        forEach(stage(), [&](DisplayObject& o) {
            if (dynamic_cast<mc_sond*>(&o)) ++buttons;
            if (dynamic_cast<Exit_page*>(&o)) ++dialogs;
        });
        require(buttons == 1, std::to_string(buttons) + " music buttons on the stage, not one");
        require(dialogs == 1, std::to_string(dialogs) + " exit dialogs on the stage, not one");

        const auto& songs = main_->songsButton();
        const auto& dialog = main_->exitDialog();
        // A higher index is drawn on top. With three children the container, the button and the
        // dialog must be 0, 1 and 2, so the dialog covers the rest.
        const int at = main_->indexOf(*holder), songsAt = main_->indexOf(*songs), dialogAt = main_->indexOf(*dialog);
        require(at >= 0 && songsAt > at && dialogAt > songsAt && dialogAt == int(main_->numChildren()) - 1,
                "stacking on the main clip is container " + std::to_string(at) + ", music button " +
                    std::to_string(songsAt) + ", exit dialog " + std::to_string(dialogAt) + " of " +
                    std::to_string(main_->numChildren()));

        const int music = songs->currentFrame();
        require(music == 1 || music == 2, "the music button is on frame " + std::to_string(music));
        const int playing = platform_->playingChannels();
        // Frame 1 of the button means that the music is on, frame 2 that it is off. Exactly one
        // channel may play, so switching on twice without a stop fails here.
        require(playing == (music == 1 ? 1 : 0), "the music button is on frame " + std::to_string(music) + " with " +
                                                     std::to_string(playing) + " playing channels");
        if (music == 1) {
            // The check above found a playing channel, so the list is not empty. Since just one
            // plays, requiring the latest not to be stopped also rules out that an older one is
            // the one heard.
            const auto& channel = *platform_->channels.back();
            require(!channel.stopped && channel.startMs == 0 && channel.loops == 9999,
                    "the music plays from " + std::to_string(channel.startMs) + " ms with " +
                        std::to_string(channel.loops) + " loops");
        }
        if (!pressed_) require(!stage().dragged(), "a drag outlived its release");

        auto screen = shownScreen();
        require(screen != nullptr, "the shown screen is no clip");
        coverage_.screens.insert(screen->symbolName());
        if (auto host = shownHost()) checkLevel(*host);
        // A save is checked while the level that asked for it is still shown, so this has to run
        // after each event and not at the end of a game.
        checkNewSaves();
    }

    void checkLevel(LevelHost& host) {
        auto sequence = sequenceOf(host);
        require(sequence != nullptr, host.symbolName() + " holds no cake sequence as mcCheese");
        require(!sequence->isPlaying(), "the cake sequence plays by itself");
        const play::CakeSteps* steps = play::stepsOf(host.symbolName());
        require(steps != nullptr, host.symbolName() + " has no expected steps in tests/play");
        const int frame = sequence->currentFrame();
        const int end = steps->endFrame(), finishing = steps->finishingFrame();
        require(sequence->endFrame() == end, host.symbolName() + " ends at frame " + std::to_string(sequence->endFrame()) +
                                                 ", not " + std::to_string(end));
        const std::string where = host.symbolName() + " frame " + std::to_string(frame);
        coverage_.frames[host.symbolName()].insert(frame);
        coverage_.endFrames[host.symbolName()] = end;

        // A sequence not seen before must begin at frame 1. A known one may stay, go on by one
        // frame, or jump from the finishing step to the end. With finishing at 9 and the end at
        // 12, frame 9 may lead to 10 or 12, and frame 8 to 9 alone.
        if (tracked_.lock() != sequence) {
            require(frame == 1, host.symbolName() + ": a new level starts its sequence at frame " + std::to_string(frame));
            tracked_ = sequence;
        } else {
            require(frame >= trackedFrame_, where + ": the sequence went back from frame " + std::to_string(trackedFrame_));
            require(frame == trackedFrame_ || frame == trackedFrame_ + 1 || (trackedFrame_ == finishing && frame == end),
                    where + ": one event moved the sequence on from frame " + std::to_string(trackedFrame_));
            // Counts entering the end step, not the events spent on it.
            if (frame == end && trackedFrame_ != end) ++coverage_.endsReached[host.symbolName()];
        }
        trackedFrame_ = frame;

        if (auto next = sequence->childByName("Next_btn")) {
            const auto handlers = next->listenerCount(rt::EventType::Click);
            // With two handlers, one click on Next would be handled twice.
            require(handlers <= 1, where + ": Next_btn holds " + std::to_string(handlers) + " click handlers");
        }

        // Needed after events without pointer input too, so that checkStep compares with the step
        // that is shown now.
        follow();
        checkStep(*sequence, where);

        for (const char* button : {"save_btnCapcter", "Home_btn"}) {
            const bool shown = host.get(button)->visible();
            require(shown == (frame == finishing),
                    where + ": " + button + (shown ? " is shown" : " is hidden") + " (finishing step is frame " +
                        std::to_string(finishing) + ")");
        }
    }

    // Every save request carries a PNG of the whole sequence under the proposed name.
    void checkNewSaves() {
        // savesSeen_ lives on between calls, so each request is checked once, at the first check
        // after it was made.
        for (; savesSeen_ < platform_->saves.size(); ++savesSeen_) {
            const auto& save = platform_->saves[savesSeen_];
            require(save.proposedName == LevelHost::kPictureName, "a save proposes '" + save.proposedName + "'");
            auto [w, h] = pngSize(save.bytes);
            auto host = shownHost();
            require(host != nullptr, "a save request came from no level");
            auto sequence = host->get("mcCheese");
            // The casts cut off fractions: a width of 640.7 must give a picture 640 wide.
            const auto expectedW = std::uint32_t(sequence->width()), expectedH = std::uint32_t(sequence->height());
            require(w == expectedW && h == expectedH, "the saved picture is " + std::to_string(w) + " by " +
                                                          std::to_string(h) + ", the cake's box " +
                                                          std::to_string(expectedW) + " by " + std::to_string(expectedH));
        }
    }

    PlayOptions options_;
    std::uint64_t state_;
    long event_ = 0;
    Coverage coverage_;
    std::deque<std::string> recent_;

    // Declared before main_, so it is also destroyed after it if run does not get to its own
    // resets.
    std::unique_ptr<harness::TestPlatform> platform_;
    std::shared_ptr<Main> main_;
    // Whether the pointer is down, as set by press and cleared by lift.
    bool pressed_ = false;
    // Weak, so an object that is destroyed between press and release gives null, which makes no
    // click.
    std::weak_ptr<DisplayObject> pressTarget_;
    Release release_;
    StepModel model_;
    // Kept apart from model_.sequence, which follow may already have changed during the event,
    // before checkLevel compares frames.
    std::weak_ptr<CakeSequence> tracked_;
    int trackedFrame_ = 0;
    std::size_t savesSeen_ = 0;
};

}  // namespace

// Each call has a Walker of its own, so no state passes from one walk to the next.
PlayResult play(const PlayOptions& options) { return Walker(options).run(); }

// The event counts from 0, so a failure at event 41 is repeated with 42 events.
std::string describe(const Failure& failure) {
    std::ostringstream out;
    out << "random play broke at seed " << failure.seed << ", event " << failure.event << " (game " << failure.game
        << "): " << failure.what << "\n"
        << "  repeat it with: random_play --seed " << failure.seed << " --events " << failure.event + 1 << "\n"
        << "  the last events:\n";
    for (const auto& line : failure.recent) out << "    " << line << "\n";
    return out.str();
}

void printCoverage(std::ostream& out, const Coverage& c) {
    out << c.events << " events in " << c.games << " games, " << c.quits << " quit with Yes_btn\n";
    out << "saves: " << c.savesCompleted << " completed, " << c.savesCancelled << " cancelled, " << c.savesFailed
        << " failed\n";
    out << "screens:";
    for (const auto& s : c.screens) out << " " << s;
    out << "\n";
    for (const auto& [host, frames] : c.frames) {
        // Looked up with count first, so a level without an entry prints 0 instead of throwing.
        auto end = c.endFrames.count(host) ? c.endFrames.at(host) : 0;
        out << host << ": " << frames.size() << " of " << end << " frames seen, end step entered "
            << (c.endsReached.count(host) ? c.endsReached.at(host) : 0) << " times\n";
    }
    out << "events by kind:";
    for (const auto& [kind, n] : c.kinds) out << " " << kind << "=" << n;
    out << "\n";
}

// Gives one line for each gap, and an empty list when the walk has covered what is asked for here.
std::vector<std::string> missing(const Coverage& c) {
    std::vector<std::string> gaps;
    for (const char* screen : kScreens)
        if (!c.screens.count(screen)) gaps.push_back(std::string("screen ") + screen + " never shown");
    for (const char* level : kLevels) {
        auto end = c.endFrames.find(level);
        if (end == c.endFrames.end()) continue;  // already reported as a screen never shown
        // checkLevel fills frames before endFrames, so a level found in endFrames is also in
        // frames and at() finds it.
        for (int f = 1; f <= end->second; ++f)
            if (!c.frames.at(level).count(f))
                gaps.push_back(std::string(level) + " frame " + std::to_string(f) + " never reached");
    }
    if (c.quits == 0) gaps.push_back("no game was quit with Yes_btn");
    if (c.savesCompleted == 0) gaps.push_back("no save completed");
    if (c.savesCancelled == 0) gaps.push_back("no save cancelled");
    if (c.savesFailed == 0) gaps.push_back("no save failed");
    return gaps;
}

}  // namespace reliability
