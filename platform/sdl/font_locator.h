// Finding the game's fonts on the machine: the text font (Noto Sans CJK SC, Chinese) and the art font
// (Noto Color Emoji) through fontconfig, with the known Debian paths as a fallback, or a path given on
// the command line. A font that cannot be found gives a message naming the package that installs it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reef::platform {

/// One face of a font file (a .ttc collection holds several faces; TTF_OpenFontIndex takes the index).
struct FontFile {
    std::string path;
    int faceIndex = 0;
};

/// The family of the game's text: simplified Chinese.
inline constexpr std::string_view kTextFontFamily = "Noto Sans CJK SC";
/// The family the sprite art is drawn from.
inline constexpr std::string_view kEmojiFontFamily = "Noto Color Emoji";

/// Finds an installed, readable font whose family is `family` (case-insensitive), regular style
/// preferred, through fontconfig; for the two families above the known Debian file is tried when
/// fontconfig has no answer. Empty when there is none. Any thread, any time.
std::optional<FontFile> LocateFont(std::string_view family);

/// A font lookup that explains itself when it fails.
struct FontLookup {
    std::optional<FontFile> font;
    /// Empty on success; otherwise what is missing and how to install it.
    std::string error;
};

/// The installed font of `family`; on failure the error names the family and the Debian `package`
/// that installs it.
FontLookup LocateFamily(std::string_view family, std::string_view package);
/// The text font: `overridePath` (face 0) when it is not empty and names a readable file, else Noto
/// Sans CJK SC. On failure the error names the path or the package (fonts-noto-cjk).
FontLookup LocateTextFont(std::string_view overridePath = {});
/// The art font, Noto Color Emoji. On failure the error names the package (fonts-noto-color-emoji).
FontLookup LocateEmojiFont();

}  // namespace reef::platform
