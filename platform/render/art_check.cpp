/*
 * Opens each distinct art file of a library once, in time slices, and discards the result, so only
 * failures have an effect. The items point at the library's symbols, so the library must outlive
 * the check.
 */
#include "platform/render/art_check.h"

#include <librsvg/rsvg.h>

#include <set>
#include <string>

#include "platform/render/svg_limits.h"

namespace rt {

ArtCheck::ArtCheck(const Library& library) {
    std::set<std::filesystem::path> seen;
    for (const auto& [name, symbol] : library.symbols())
        if (symbol.kind == SymbolKind::Art && seen.insert(symbol.file).second) items_.push_back({symbol.file, &symbol});
}

bool ArtCheck::step(std::chrono::microseconds slice) {
    const auto end = std::chrono::steady_clock::now() + slice;
    do {
        if (next_ == items_.size()) break;
        // Advances before parsing, so a file that throws is not tried again by a later step.
        const Item& item = items_[next_++];
        const std::string user = usedBy(*item.symbol);
        try {
            g_object_unref(openArt(item.file));
        } catch (const AssetError& e) {
            throw AssetError(e.what() + user);
        }
    } while (std::chrono::steady_clock::now() < end);
    return next_ < items_.size();
}

}  // namespace rt
