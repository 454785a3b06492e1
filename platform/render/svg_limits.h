#pragma once

#include <filesystem>

namespace rt {

// Refuses, before librsvg parses it, art that would cost far more memory than
// any drawing of the game: a file over the art size limit, or one embedding
// an image (a data: address or a file beside it) of more pixels than allowed
// or of a size that cannot be read from its header. Throws AssetError naming
// the file.
void checkArtBeforeParsing(const std::filesystem::path& svgFile);

}  // namespace rt
