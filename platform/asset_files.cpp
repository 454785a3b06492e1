/*
 * Checks asset paths by their text alone, and separately asks the file system whether a file can
 * be read, giving the reason as words that complete a message.
 */
#include "asset_files.h"

#include <system_error>

#include "library.h"

namespace rt {

namespace fs = std::filesystem;

fs::path assetPath(const fs::path& assets, const std::string& given, const fs::path& libraryFile,
                   const std::string& where) {
    const fs::path path(given);
    const fs::path normal = path.lexically_normal();
    // Normalising first lets art/../a.svg pass as a.svg, while art/../../a.svg becomes ../a.svg
    // and is refused, as is a path that comes down to the folder itself.
    const bool inside = !given.empty() && path.is_relative() && !path.has_root_name() && normal != "." &&
                        normal.begin() != normal.end() && *normal.begin() != "..";
    if (!inside)
        throw AssetError(libraryFile.string() + ": " + where + ": the path '" + given +
                         "' must be relative to the assets folder and stay inside it");
    return assets / normal;
}

std::string unreadableBecause(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before ec, which a missing file can set too.
    if (status.type() == fs::file_type::not_found) return "is missing";
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (status.type() == fs::file_type::regular) return "";
    if (status.type() == fs::file_type::directory) return "is a folder, not a file";
    return "is not a regular file (a FIFO, socket or device)";
}

}  // namespace rt
