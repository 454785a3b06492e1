/*
 * Sets up one step of a cake sequence, choosing by the kind in its table row. Placing and choosing
 * steps share a StepState that lives as long as a handler holds it: mouse down starts a drag,
 * mouse up ends it, and a drop touching the cake goes to onHit, which moves the layers and reveals
 * the next button. A click there leads to the following frame. Finishing and end steps need no
 * such state. declareNeeds walks the same table to name the instances that the steps look up.
 */
#include "sequences/decoration_steps.h"

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/links.h"
#include "platform/library_needs.h"

namespace steps {

namespace {

using rt::EventType;

// The end step's store links: moreGame1 to moreGame4. Not a std::string:
// the sequences declare their needs while static objects are being made.
constexpr const char* kStoreLink = "moreGame";

// Where a piece stood when its step was set up; a piece dropped beside the cake returns here.
struct HomePosition {
    double xPos = 0;
    double yPos = 0;
};

struct PieceRecord {
    std::weak_ptr<rt::DisplayObject> piece;
    HomePosition home;
};

// What the handlers of one placing or choosing step share. Display objects are
// held weakly: the handlers live on those objects and must not keep them alive.
struct StepState {
    std::weak_ptr<rt::Clip> sequence;
    int frame = 0;
    Step step;
    std::weak_ptr<rt::Clip> cake;
    std::vector<PieceRecord> pieces;
    std::weak_ptr<rt::DisplayObject> next;
    // Lets the next button's handler remove itself once it has been clicked.
    rt::ListenerId onNext = 0;

    // The sequence while it shows this step's frame; null once the step is left,
    // which silences the step's handlers whatever the layout keeps placed.
    std::shared_ptr<rt::Clip> activeSequence() const {
        auto s = sequence.lock();
        return s && s->currentFrame() == frame ? s : nullptr;
    }
};

// A row may name the cake itself as its layer; any other name is looked up inside the cake.
std::shared_ptr<rt::Clip> layerOf(rt::Clip& cake, const std::string& name) {
    return name == kCake ? cake.sharedAs<rt::Clip>() : cake.get<rt::Clip>(name);
}

// Every piece shown except the one at `hidden` (none when it is out of range).
void showPiecesExcept(const StepState& state, std::size_t hidden) {
    for (std::size_t i = 0; i < state.pieces.size(); ++i)
        if (auto piece = state.pieces[i].piece.lock()) piece->setVisible(i != hidden);
}

void hidePieces(const StepState& state) {
    for (const auto& record : state.pieces)
        if (auto piece = record.piece.lock()) piece->setVisible(false);
}

// The driven layer, then a pair's show layer, to one frame.
void driveLayers(rt::Clip& cake, const Step& step, int frame) {
    layerOf(cake, step.layer)->gotoAndStop(frame);
    if (step.kind == Kind::PairedChoosing) layerOf(cake, step.showLayer)->gotoAndStop(frame);
}

// A placing hit sends the layer to frame 2 and hides the piece at the cake's position. In the
// choosing kinds frame 1 is the reset state, so piece index 0 selects frame 2 and index 2 selects
// frame 4. The chosen piece is hidden and put back home, ready to be dragged again once another
// choice or a reset shows it.
void onHit(StepState& state, rt::Clip& cake, std::size_t index) {
    // The caller already holds this piece, so the lock succeeds.
    auto piece = state.pieces[index].piece.lock();
    if (auto next = state.next.lock()) next->setVisible(true);
    if (state.step.kind == Kind::Placing) {
        layerOf(cake, state.step.layer)->gotoAndStop(2);
        piece->setPosition(cake.x(), cake.y());
        piece->setVisible(false);
        return;
    }
    driveLayers(cake, state.step, static_cast<int>(index) + 2);
    showPiecesExcept(state, index);
    const HomePosition& home = state.pieces[index].home;
    piece->setPosition(home.xPos, home.yPos);
}

void makeDraggable(const std::shared_ptr<StepState>& state, std::size_t index) {
    auto piece = state->pieces[index].piece.lock();
    auto mdown = [state, index](rt::Event&) {
        auto sequence = state->activeSequence();
        auto piece = state->pieces[index].piece.lock();
        if (!sequence || !piece) return;
        piece->startDrag();
        // Raised so that the dragged piece is not covered by its siblings.
        sequence->raiseToTop(*piece);
    };
    auto mUp = [state, index](rt::Event&) {
        auto piece = state->pieces[index].piece.lock();
        if (!piece) return;
        // The drag ends before the step is checked; otherwise a piece would stay with the pointer
        // if the sequence changed frame during the drag.
        piece->stopDrag();
        auto sequence = state->activeSequence();
        auto cake = state->cake.lock();
        if (!sequence || !cake) return;
        if (piece->hitTestObject(*cake)) {
            onHit(*state, *cake, index);
        } else {
            const HomePosition& home = state->pieces[index].home;
            piece->setPosition(home.xPos, home.yPos);
        }
    };
    piece->setHandCursor(true);
    piece->addEventListener(EventType::MouseDown, mdown);
    piece->addEventListener(EventType::MouseUp, mUp);
    // Home is read here, before a drag in this step can move the piece.
    state->pieces[index].home = {piece->x(), piece->y()};
}

void wireNext(const std::shared_ptr<StepState>& state) {
    auto next = state->next.lock();
    auto OnNextGame = [state](rt::Event&) {
        auto sequence = state->activeSequence();
        // A placing step hides its piece on the hit, so only the choosing kinds have pieces left
        // to clear away.
        if (sequence && state->step.kind != Kind::Placing) hidePieces(*state);
        // This happens even when the step is no longer active, so a button that stays placed over
        // several frames does not keep the old handler.
        if (auto next = state->next.lock()) next->removeEventListener(EventType::Click, state->onNext);
        if (sequence) sequence->gotoAndStop(state->frame + 1);
    };
    next->setVisible(false);
    // The id exists only after the listener is added, so the handler reads it from the shared
    // state instead of capturing it.
    state->onNext = next->addEventListener(EventType::Click, OnNextGame);
}

void wireReset(rt::Clip& sequence, const std::shared_ptr<StepState>& state) {
    auto OnCloseGame1 = [state](rt::Event&) {
        auto cake = state->cake.lock();
        if (!state->activeSequence() || !cake) return;
        // The size is one past the last index, so no piece is hidden. The next button is not
        // touched and stays visible if a hit has shown it.
        showPiecesExcept(*state, state->pieces.size());
        driveLayers(*cake, state->step, 1);
    };
    sequence.get(state->step.reset)->addEventListener(EventType::Click, OnCloseGame1);
}

std::shared_ptr<StepState> newState(rt::Clip& sequence, const Step& step, int frame) {
    auto state = std::make_shared<StepState>();
    state->sequence = std::dynamic_pointer_cast<rt::Clip>(sequence.weak_from_this().lock());
    state->frame = frame;
    state->step = step;
    state->cake = sequence.get<rt::Clip>(kCake);
    state->next = sequence.get(kNextButton);
    // Pieces are numbered from 1 in the row and stored from 0, so piece 3 becomes pieces[2]. Their
    // homes stay at zero until makeDraggable fills them in.
    for (int k = 1; k <= step.pieceCount(); ++k) state->pieces.push_back({sequence.get(step.piece(k)), {}});
    return state;
}

void setUpPlacing(rt::Clip& sequence, const Step& step, int frame) {
    auto state = newState(sequence, step, frame);
    wireNext(state);
    // Only the first piece is wired, so a placing row must have at least one.
    makeDraggable(state, 0);
}

void setUpChoosing(rt::Clip& sequence, const Table& table, const Step& step, int frame) {
    auto state = newState(sequence, step, frame);
    if (step.kind == Kind::PairedChoosing) {
        auto cake = state->cake.lock();
        // While choosing goes on, the working layers are visible and the show layers hidden.
        // driveLayers keeps both of a pair on the same frame, so the swap in setUpFinishing shows
        // the choice already made: piece index 1 leaves both on frame 3.
        for (const LayerPair& pair : pairsUpTo(table, frame)) {
            cake->get<rt::Clip>(pair.working)->setVisible(true);
            cake->get<rt::Clip>(pair.show)->setVisible(false);
        }
    }
    showPiecesExcept(*state, state->pieces.size());
    wireReset(sequence, state);
    wireNext(state);
    for (std::size_t i = 0; i < state->pieces.size(); ++i) makeDraggable(state, i);
}

// The save and Home buttons belong to the parent clip, so the sequence must already sit inside its
// host when a finishing or end step is set up.
rt::Container& hostOf(rt::Clip& sequence) {
    rt::Container* host = sequence.parent();
    if (!host)
        throw rt::MissingInstance(sequence.describe() +
                                  ": has no level host around it to hold save_btnCapcter and Home_btn");
    return *host;
}

void showHostButtons(rt::Clip& sequence, bool shown) {
    rt::Container& host = hostOf(sequence);
    host.get("save_btnCapcter")->setVisible(shown);
    host.get("Home_btn")->setVisible(shown);
}

void setUpFinishing(rt::Clip& sequence, const Table& table, int frame) {
    auto cake = sequence.get<rt::Clip>(kCake);
    for (const LayerPair& pair : pairsUpTo(table, frame)) {
        cake->get<rt::Clip>(pair.show)->setVisible(true);
        cake->get<rt::Clip>(pair.working)->setVisible(false);
    }
    showHostButtons(sequence, true);
}

void setUpEnd(rt::Clip& sequence, const Step& step, int frame) {
    showHostButtons(sequence, false);
    for (int k = 1; k <= 4; ++k) {
        // The number is captured by value, so each link keeps its own k from 1 to 4 after the loop
        // has ended.
        auto OnGame = [k](rt::Event&) { links::openStoreLink(k); };
        sequence.get(kStoreLink + std::to_string(k))->addEventListener(EventType::Click, OnGame);
    }
    auto next = sequence.get(kNextButton);
    next->setVisible(true);
    std::weak_ptr<rt::EventDispatcher> life = sequence.weak_from_this();
    rt::Clip* self = &sequence;
    auto OnNextGame = [life, self, frame, screen = step.nextScreen](rt::Event&) {
        // The raw pointer is used only after this lock succeeds, and the lock holds the sequence
        // until the handler returns, also while loadScreen runs.
        auto keep = life.lock();
        if (!keep || self->currentFrame() != frame) return;
        if (Main* main = Main::getInstance()) main->loadScreen(screen);
    };
    next->addEventListener(EventType::Click, OnNextGame);
}

}  // namespace

void declareNeeds(const std::string& symbol, const Table& table) {
    rt::LibraryNeeds::game().frames(symbol, static_cast<int>(table.size()));
    for (int frame = 1; frame <= static_cast<int>(table.size()); ++frame) {
        const Step& step = table[static_cast<std::size_t>(frame - 1)];
        // Each need is tied to the frame of its row: a choosing row with three pieces on frame 5
        // asks for the cake, the next button and those three pieces on frame 5, plus the reset
        // button and layers it names.
        auto need = [&](const std::string& path) { rt::LibraryNeeds::game().instance(symbol, path, frame); };
        need(kCake);
        switch (step.kind) {
            case Kind::Placing:
            case Kind::Choosing:
            case Kind::PairedChoosing:
                need(kNextButton);
                for (int k = 1; k <= step.pieceCount(); ++k) need(step.piece(k));
                if (!step.reset.empty()) need(step.reset);
                // Layers sit inside the cake, so their path starts with its name; the cake itself
                // has been declared above.
                if (step.layer != kCake) need(kCake + "/" + step.layer);
                if (!step.showLayer.empty()) need(kCake + "/" + step.showLayer);
                break;
            // The host buttons used here are in the parent clip, not in this symbol, so they are
            // not declared.
            case Kind::Finishing: break;
            case Kind::End:
                need(kNextButton);
                for (int k = 1; k <= 4; ++k) need(kStoreLink + std::to_string(k));
                break;
        }
    }
}

void setUp(rt::Clip& sequence, const Table& table, int frame) {
    // The checked access throws for a frame outside the table. Frame 0 gives -1, which becomes a
    // huge index and is refused as well.
    const Step& step = table.at(static_cast<std::size_t>(frame - 1));
    switch (step.kind) {
        case Kind::Placing: setUpPlacing(sequence, step, frame); break;
        case Kind::Choosing:
        case Kind::PairedChoosing: setUpChoosing(sequence, table, step, frame); break;
        case Kind::Finishing: setUpFinishing(sequence, table, frame); break;
        case Kind::End: setUpEnd(sequence, step, frame); break;
    }
}

}  // namespace steps
