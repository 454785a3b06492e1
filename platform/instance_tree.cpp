/*
 * Measures every symbol's placement tree depth first, using an explicit stack of visits instead of
 * recursion. A symbol's figures are built from those of the symbols it places, so an unmeasured
 * child is pushed on top and its parent resumes when the child is finished. Finished trees are
 * kept in one map, so a symbol placed in many spots is walked once. The first symbol to break a
 * rule ends the walk with an AssetError.
 */
#include "instance_tree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

#include "library.h"

namespace rt {

namespace {

std::string units(double value) {
    std::ostringstream out;
    out << std::setprecision(6) << value;
    return out.str();
}

// The placements of a symbol's frames and looks, as one list.
class Placements {
public:
    explicit Placements(const Symbol& s) : lists_{&s.children, &s.up, &s.over, &s.down} {}

    // Treats the four lists as one run: with 2 children and 3 up placements, index 4 skips the
    // children and gives the third up placement. Null means the index is past the last list, which
    // tells the walk that the symbol is finished.
    const Placement* at(std::size_t index) const {
        for (const auto* list : lists_) {
            if (index < list->size()) return &(*list)[index];
            index -= list->size();
        }
        return nullptr;
    }

private:
    // Points into the symbol's own vectors, so the symbol must outlive this object and keep its
    // lists unchanged.
    std::array<const std::vector<Placement>*, 4> lists_;
};

struct Visit {
    const Symbol* symbol;
    Placements placements;
    std::size_t next = 0;
    InstanceTree tree;
};

[[noreturn]] void over(const Symbol& s, const std::string& what) {
    throw AssetError(s.definedIn.string() + ": symbol '" + s.name + "' " + what);
}

}  // namespace

std::map<std::string, InstanceTree> checkInstanceTrees(const std::map<std::string, Symbol>& symbols,
                                                       const InstanceLimits& limits) {
    std::map<std::string, InstanceTree> done;
    std::map<std::string, bool> onPath;
    std::vector<Visit> path;  // the symbols being measured, outermost first

    auto enter = [&](const Symbol& s) {
        onPath[s.name] = true;
        Visit visit{&s, Placements(s), 0, {}};
        if (s.kind == SymbolKind::Art) visit.tree.artExtent = std::max(s.width, s.height);
        path.push_back(visit);
    };

    for (const auto& [rootName, root] : symbols) {
        if (done.count(rootName)) continue;
        enter(root);
        while (!path.empty()) {
            Visit& top = path.back();
            const Placement* p = top.placements.at(top.next);
            if (!p) {
                const Symbol& s = *top.symbol;
                const InstanceTree tree = top.tree;
                if (tree.depth > limits.depth)
                    over(s, "nests instances " + std::to_string(tree.depth) + " deep, more than the " +
                                std::to_string(limits.depth) + " levels allowed");
                if (tree.instances > limits.instances)
                    over(s, "builds " + units(tree.instances) + " instances, more than the " +
                                units(limits.instances) + " allowed");
                onPath[s.name] = false;
                done[s.name] = tree;
                path.pop_back();
                continue;
            }
            const Symbol& s = *top.symbol;
            auto child = symbols.find(p->symbol);
            if (child == symbols.end()) over(s, "places unknown symbol '" + p->symbol + "'");
            auto measured = done.find(p->symbol);
            if (measured == done.end()) {
                // Tested before the length of the path, so a loop that closes within the limit is
                // reported as a loop.
                if (onPath[p->symbol]) over(s, "contains itself through '" + p->symbol + "'");
                // A chain longer than the limit is refused before it is walked to its end.
                if (static_cast<int>(path.size()) >= limits.depth)
                    over(s, "lies more than the " + std::to_string(limits.depth) + " levels of instances allowed below '" +
                                path.front().symbol->name + "'");
                // Pushing may move the elements of path and leave top dangling, so the loop starts
                // over at once. The parent's next has not advanced, so the same placement is read
                // again and is then found in done.
                enter(child->second);
                continue;
            }
            const InstanceTree& inner = measured->second;
            ++top.next;
            // A clip placing two art symbols ends with depth 2 and 3 instances: itself plus one
            // for each placement, even when both name the same symbol.
            top.tree.depth = std::max(top.tree.depth, inner.depth + 1);
            // Capped so a huge count stays a finite number to report.
            top.tree.instances = std::min(top.tree.instances + inner.instances, 1e300);
            const double scale = std::max(std::abs(p->scaleX), std::abs(p->scaleY));
            const double extent = scale * inner.artExtent;
            // The extent already includes the scales further down, so they multiply: art 100 units
            // wide placed at 10 and then at 20 comes to 20000. Mirrored placements count by
            // absolute scale, and the negated test also refuses NaN.
            if (!(extent <= limits.artExtent))
                over(s, "draws '" + (p->name.empty() ? p->symbol : p->name) + "' " + units(extent) +
                            " units across (scale " + units(scale) + "), more than the " + units(limits.artExtent) +
                            " allowed");
            top.tree.artExtent = std::max(top.tree.artExtent, extent);
        }
    }
    return done;
}

}  // namespace rt
