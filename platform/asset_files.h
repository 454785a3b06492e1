#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

// Art the game refuses before it is parsed or rasterised: far above what the
// game's own drawings need (the largest is some 25 KB and 1024 x 600 units),
// so only a broken or hostile file gets near it.
inline constexpr std::uintmax_t kMaxArtFileBytes = 2u << 20;
inline constexpr double kMaxArtSize = 10240;  // width or height, in units
inline constexpr double kMaxEmbeddedImagePixels = 4096.0 * 4096.0;

// The file a library path names: relative and, once normalised, inside the
// assets folder. Throws AssetError naming the library file otherwise.
std::filesystem::path assetPath(const std::filesystem::path& assets, const std::string& given,
                                const std::filesystem::path& libraryFile, const std::string& where);

// Why `file` cannot be read as an asset (missing, or not a regular file:
// a folder, FIFO or device would block or mislead the reader), or "" when it can.
std::string unreadableBecause(const std::filesystem::path& file);

}  // namespace rt
