#pragma once

#include <filesystem>
#include <string>

// As librsvg and GLib declare them, so users of the checks need neither header.
typedef struct _RsvgHandle RsvgHandle;
typedef struct _GError GError;

namespace rt {

// Refuses, before librsvg parses it, art that would cost far more memory than
// any drawing of the game: a file over the art size limit, or one embedding
// an image (a data: address or a file beside it) of more pixels than allowed
// or of a size that cannot be read from its header. Throws AssetError naming
// the file.
void checkArtBeforeParsing(const std::filesystem::path& svgFile);

// The art checked as above, then parsed by librsvg at 96 dpi; the caller owns
// the handle. Throws AssetError naming the file.
RsvgHandle* openArt(const std::filesystem::path& svgFile);

// librsvg's message of `error` without its trailing line break; frees it.
std::string rsvgErrorText(GError* error);

}  // namespace rt
