/*
 * Turns a family name into a font file and face index, asking fontconfig first and then a short
 * table of fixed paths. Both routes accept a file only after it has been opened once as a test.
 * The lookups for text and emoji wrap this search and add an install hint when it comes back
 * empty, while a path given by the user bypasses the search entirely.
 */
#include "platform/sdl/font_locator.h"

// Android has no fontconfig: there only the known paths (or --font) are tried.
#if !defined(__ANDROID__)
#include <fontconfig/fontconfig.h>
#define TIDEKEEP_HAS_FONTCONFIG 1
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace reef::platform {
namespace {

// Debian's files for the two families, used when fontconfig is missing or its cache is stale.
struct KnownFont {
    std::string_view family;
    // For a collection the path alone does not settle the family, so each entry pairs it with a
    // face index: the text family is face 2 of its .ttc.
    std::string_view path;
    int faceIndex;
};
constexpr KnownFont kKnownFonts[] = {
    {kTextFontFamily, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
    {kEmojiFontFamily, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0},
};

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal takes its length from a alone
    // and would read past a shorter b. The casts matter because tolower is undefined for negative
    // char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A regular file that can be opened: never a folder (whose size reads as enormous) or a pipe (which blocks).
bool Readable(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

#if TIDEKEEP_HAS_FONTCONFIG
bool HasFamily(FcPattern* pattern, std::string_view family) {
    FcChar8* value = nullptr;
    // A pattern can list several names for one font, for instance in different languages, so each
    // is tried until fontconfig reports no value at the next index.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (SameName(reinterpret_cast<const char*>(value), family)) return true;
    return false;
}
#endif

#if TIDEKEEP_HAS_FONTCONFIG
// fontconfig always answers a match with *some* font; only a face that really carries the family counts.
std::optional<FontFile> AskFontconfig(std::string_view family) {
    if (!FcInit()) return std::nullopt;
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Regular"));
    // The configuration's rules and then the defaults must be applied to the pattern before
    // FcFontMatch is called.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FontFile> found;
    if (match && HasFamily(match, family)) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            FontFile f{reinterpret_cast<const char*>(file), index};
            if (Readable(f.path)) found = std::move(f);
        }
    }
    // The file string belongs to the match, so it is copied into the FontFile before the match is
    // destroyed here.
    if (match) FcPatternDestroy(match);
    return found;
}
#else
std::optional<FontFile> AskFontconfig(std::string_view) {
    return std::nullopt;
}
#endif

}  // namespace

std::optional<FontFile> LocateFont(std::string_view family) {
    if (family.empty()) return std::nullopt;
    // An empty answer, whether from a failed start of fontconfig, another family or an unreadable
    // file, moves on to the table.
    if (auto f = AskFontconfig(family)) return f;
    for (const KnownFont& k : kKnownFonts) {
        if (!SameName(k.family, family)) continue;
        FontFile f{std::string(k.path), k.faceIndex};
        if (Readable(f.path)) return f;
    }
    return std::nullopt;
}

FontLookup LocateFamily(std::string_view family, std::string_view package) {
    FontLookup out;
    out.font = LocateFont(family);
    if (!out.font)
        out.error = "the font \"" + std::string(family) + "\" is not installed; install the package " +
                    std::string(package) + " (sudo apt-get install " + std::string(package) + ")";
    return out;
}

FontLookup LocateTextFont(std::string_view overridePath) {
    // An unreadable override is an error and does not fall back to the installed font, so a
    // mistyped path is reported.
    if (!overridePath.empty()) {
        FontLookup out;
        FontFile f{std::string(overridePath), 0};
        if (Readable(f.path))
            out.font = std::move(f);
        else
            out.error = "the font file \"" + f.path + "\" given with --font is not a readable file";
        return out;
    }
    FontLookup out = LocateFamily(kTextFontFamily, "fonts-noto-cjk");
    if (!out.font) out.error += ", or pass --font PATH";
    return out;
}

FontLookup LocateEmojiFont() {
    return LocateFamily(kEmojiFontFamily, "fonts-noto-color-emoji");
}

}  // namespace reef::platform
