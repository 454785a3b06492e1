/*
 * Builds the rows of a step table and answers questions about them. Each factory fills the fields
 * its kind uses and leaves the others at their defaults, so a row's kind tells which fields mean
 * something. pairsUpTo walks a finished table and collects the layer pairs of its paired rows.
 */
#include "sequences/step_table.h"

namespace steps {

int Step::pieceCount() const {
    // With no default case, a compiler can warn when a new Kind is left out here.
    switch (kind) {
        case Kind::Placing: return 1;
        case Kind::Choosing:
        case Kind::PairedChoosing: return kPiecesPerChoice;
        case Kind::Finishing:
        case Kind::End: return 0;
    }
    // Reached just when kind holds a value outside the enumeration.
    return 0;
}

// The editor numbered the tenth piece "010", so every number is simply prefixed by 0.
std::string Step::piece(int k) const { return pieces + "0" + std::to_string(k); }

Step placing(std::string target) {
    Step s;
    s.kind = Kind::Placing;
    s.pieces = "Fc";
    s.layer = std::move(target);
    return s;
}

Step choosing(std::string pieces, std::string layer, std::string reset) {
    Step s;
    s.kind = Kind::Choosing;
    s.pieces = std::move(pieces);
    s.layer = std::move(layer);
    s.reset = std::move(reset);
    return s;
}

Step pairedChoosing(std::string pieces, LayerPair pair, std::string reset) {
    Step s;
    s.kind = Kind::PairedChoosing;
    s.pieces = std::move(pieces);
    s.layer = std::move(pair.working);
    s.showLayer = std::move(pair.show);
    s.reset = std::move(reset);
    return s;
}

// A default Step already has Kind::Finishing, so nothing needs setting.
Step finishing() { return Step{}; }

Step end(std::string nextScreen, std::string trace) {
    Step s;
    s.kind = Kind::End;
    s.nextScreen = std::move(nextScreen);
    s.trace = std::move(trace);
    return s;
}

std::vector<LayerPair> pairsUpTo(const Table& table, int upTo) {
    std::vector<LayerPair> pairs;
    // Frames count from 1 and rows from 0. An upTo of 0 gives no pairs, and one beyond the table
    // stops at its last row.
    for (int frame = 1; frame <= upTo && frame <= static_cast<int>(table.size()); ++frame) {
        const Step& s = table[static_cast<std::size_t>(frame - 1)];
        if (s.kind == Kind::PairedChoosing) pairs.push_back(s.pair());
    }
    return pairs;
}

}  // namespace steps
