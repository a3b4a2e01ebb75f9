// The text files under assets/ (art catalogue, sound definitions), embedded in the program at build time
// by assets/embed_assets.cmake, so that no run ever has to find files on disk.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tidekeep::assets {

/// One embedded file: its path relative to assets/ ("sounds/music_menu.txt") and its whole text.
struct EmbeddedFile {
    std::string_view path;
    std::string_view text;
};

/// Every embedded file, sorted by path. Any thread, any time.
std::span<const EmbeddedFile> All();

/// The text of the file at `path` (relative to assets/), or nothing. Any thread, any time.
std::optional<std::string_view> Find(std::string_view path);

}  // namespace tidekeep::assets
