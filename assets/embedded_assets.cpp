/*
 * Serves the embedded table as a span and finds a file in it by binary search, which relies on the
 * entries being sorted by path.
 */
#include "assets/embedded_assets.h"

#include <algorithm>

namespace tidekeep::assets {

// Filled in by the generated embedded_assets_data.cpp.
extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;

std::span<const EmbeddedFile> All() {
    return {kEmbeddedFiles, kEmbeddedFileCount};
}

std::optional<std::string_view> Find(std::string_view path) {
    const auto files = All();
    auto it = std::lower_bound(files.begin(), files.end(), path,
                               [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
    // For an absent path the search stops at the next greater entry or the end, so both are
    // checked.
    if (it == files.end() || it->path != path) return std::nullopt;
    return it->text;
}

}  // namespace tidekeep::assets
