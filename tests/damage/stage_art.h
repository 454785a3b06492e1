#pragma once
// A drawing the size of the stage (1024 x 600 units) as art to place.
#include <filesystem>

#include "platform/symbol.h"

namespace damage_test {

inline rt::Symbol stageArt(const std::filesystem::path& file) {
    rt::Symbol symbol;
    symbol.kind = rt::SymbolKind::Art;
    symbol.file = file;
    symbol.width = 1024;
    symbol.height = 600;
    return symbol;
}

}  // namespace damage_test
