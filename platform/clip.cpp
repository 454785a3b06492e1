/*
 * Fills a clip with instances of its symbol's placements and exchanges them as the frame changes.
 * Jumps and ticks both end in showFrame, which drops the instances whose span has ended, creates
 * those whose span begins, and then runs the frame's script. placed_ runs parallel to the symbol's
 * placements and holds weak pointers, so the child list decides how long an instance lives.
 * Building a clip runs no scripts; enterFirstFrames does that once the tree is complete.
 */
#include "clip.h"

#include <algorithm>

#include "runtime.h"

namespace rt {

namespace {
// Clips keep a pointer to their symbol, so the shared empty one is static and outlives them.
const Symbol& emptyClipSymbol() {
    static const Symbol empty = [] {
        Symbol s;
        s.kind = SymbolKind::Clip;
        return s;
    }();
    return empty;
}
}  // namespace

Clip::Clip() : symbol_(&emptyClipSymbol()) { build(); }

Clip::Clip(const std::string& symbolName) : symbol_(&Runtime::current().library().symbol(symbolName)) {
    if (symbol_->kind != SymbolKind::Clip)
        throw AssetError(symbol_->definedIn.string() + ": symbol '" + symbolName +
                         "' is bound to a clip class but is not a clip");
    build();
}

Clip::Clip(const Symbol& symbol) : symbol_(&symbol) { build(); }

const std::string& Clip::symbolName() const { return symbol_->name; }

int Clip::totalFrames() const { return std::max(1, symbol_->frames); }

void Clip::build() {
    placed_.resize(symbol_->children.size());
    const Library& library = Runtime::current().library();
    for (std::size_t i = 0; i < symbol_->children.size(); ++i) {
        const Placement& p = symbol_->children[i];
        if (!p.placedOn(1)) continue;
        auto object = library.place(p);
        addChild(object);
        placed_[i] = object;
    }
}

void Clip::play() { playing_ = totalFrames() > 1; }

void Clip::stop() { playing_ = false; }

void Clip::gotoAndStop(int frame) {
    // Settled before showFrame, so a set-up that calls play() has the last word. It also stops a
    // clip already on that frame.
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != frame_) showFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = totalFrames() > 1;
    if (frame != frame_) showFrame(frame);
}

void Clip::addFrameScript(int frame, std::function<void()> setup) { scripts_[frame] = std::move(setup); }

void Clip::advance() {
    if (!playing_ || totalFrames() < 2) return;
    // With 3 frames, 2 leads to 3, and 3 gives 3 % 3 + 1 = 1.
    showFrame(frame_ % totalFrames() + 1);
}

void Clip::enterFirstFrame() {
    if (entered_) return;
    entered_ = true;
    // Started before the script runs, so that a set-up can still call stop().
    if (symbol_->play) play();
    runScript(frame_);
}

void Clip::showFrame(int frame) {
    // Keep this clip alive through set-ups that may remove it.
    auto keepAlive = weak_from_this().lock();
    const int old = frame_;
    damage();
    frame_ = frame;
    // A clip moved before its first entry counts as entered, so enterFirstFrame will not run the
    // script a second time.
    entered_ = true;
    const Library& library = Runtime::current().library();

    for (std::size_t i = 0; i < symbol_->children.size(); ++i) {
        const Placement& p = symbol_->children[i];
        if (p.placedOn(old) && !p.placedOn(frame)) {
            // Code may have moved the instance to another parent; then it is only forgotten here,
            // not removed.
            if (auto object = placed_[i].lock(); object && object->parent() == this) removeChild(*object);
            placed_[i].reset();
        }
    }

    std::vector<std::shared_ptr<DisplayObject>> fresh;
    for (std::size_t i = 0; i < symbol_->children.size(); ++i) {
        const Placement& p = symbol_->children[i];
        if (p.placedOn(old) || !p.placedOn(frame)) continue;
        auto object = library.place(p);
        // Stack it just above the nearest earlier placement that is still here.
        std::size_t at = 0;
        // If placements 0 and 2 are present and 1 enters, the search finds 0 at index 0 and
        // inserts at 1, below 2. With nothing earlier present, it goes to the bottom.
        for (std::size_t j = i; j-- > 0;) {
            auto below = placed_[j].lock();
            if (below && below->parent() == this) {
                at = static_cast<std::size_t>(indexOf(*below)) + 1;
                break;
            }
        }
        addChildAt(object, at);
        placed_[i] = object;
        fresh.push_back(object);
    }
    // Runs after all insertions, so a set-up finds its new siblings in place.
    for (auto& object : fresh) enterFirstFrames(*object);
    damage();
    runScript(frame);
}

void Clip::runScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    // Runs a copy, because the set-up may replace its own entry through addFrameScript.
    std::function<void()> setup = it->second;
    setup();
}

void enterFirstFrames(DisplayObject& root) {
    if (auto* container = dynamic_cast<Container*>(&root)) {
        // A copy of the list, as set-ups may add or remove children during the walk.
        auto children = container->children();
        for (auto& child : children) enterFirstFrames(*child);
    }
    if (auto* clip = dynamic_cast<Clip*>(&root)) clip->enterFirstFrame();
}

}  // namespace rt
