#pragma once

#include <string>
#include <vector>

// What each frame of a cake sequence does, as data: one row per frame.
namespace steps {

enum class Kind { Placing, Choosing, PairedChoosing, Finishing, End };

// The cake clip every drop is tested against; as a placing target, the cake itself.
inline const std::string kCake = "Cake_mc";
inline const std::string kNextButton = "Next_btn";
inline const std::string kDefaultTrace = "Level 1 tracing...";

// A working layer and the show layer that takes its place on the finished cake.
struct LayerPair {
    std::string working;
    std::string show;
};

struct Step {
    Kind kind = Kind::Finishing;
    std::string pieces;      // piece-set prefix: "Fc" names Fc01..Fc09, Fc010
    std::string layer;       // placing target, chosen layer, or a pair's working layer
    std::string showLayer;   // a pair's show layer (paired choosing only)
    std::string reset;       // the step's own reset button (choosing kinds only)
    std::string nextScreen;  // the screen the end step's Next loads
    std::string trace = kDefaultTrace;

    int pieceCount() const;
    // Piece k of the set, k = 1 to 10: "Fc01".."Fc09", "Fc010".
    std::string piece(int k) const;
    LayerPair pair() const { return {layer, showLayer}; }
};

// Row i is frame i + 1; the last row is the end frame.
using Table = std::vector<Step>;

inline constexpr int kPiecesPerChoice = 10;

// The cake or a tier (a layer of the cake) goes to its frame 2 when Fc01 lands.
Step placing(std::string target);
Step choosing(std::string pieces, std::string layer, std::string reset);
Step pairedChoosing(std::string pieces, LayerPair pair, std::string reset);
Step finishing();
Step end(std::string nextScreen, std::string trace = kDefaultTrace);

// The layer pairs of a table up to and including frame `upTo`, in the order of their steps.
std::vector<LayerPair> pairsUpTo(const Table& table, int upTo);

}  // namespace steps
