/*
 * Parses the sprite catalogue's text into entries and a list of errors. ParseArtCatalog cuts the
 * text into lines and words and passes the words to small strict readers, which accept a word only
 * as a whole and log nothing. The first problem in a line adds one message and drops that line,
 * and parsing goes on with the next. An entry is therefore stored only when its name, source,
 * size, pivot and options have passed, and the atlas code relies on those ranges.
 */
#include "platform/sdl/art/art_catalog.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/app/text_words.h"

namespace reef::platform::art {
namespace {

bool Number(std::string_view s, float& out) {
    // from_chars does not take a leading plus, so it is removed here.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so \"1.5x\" fails; from_chars also reads \"inf\" and
    // \"nan\", which the last test refuses.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

bool Pair(std::string_view s, char sep, float& a, float& b) {
    // Splits at the first separator. If only the second number is bad, `a` has already been
    // changed, so callers must not use it after a failure.
    const size_t k = s.find(sep);
    return k != std::string_view::npos && Number(s.substr(0, k), a) && Number(s.substr(k + 1), b);
}

bool CodePoint(std::string_view s, char32_t& out) {
    if (s.starts_with("U+") || s.starts_with("u+")) s.remove_prefix(2);
    if (s.empty() || s.size() > 6) return false;
    unsigned v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // Zero, surrogates and values beyond Unicode's end are refused, so Utf8 receives only code
    // points it can encode.
    if (ec != std::errc() || end != s.data() + s.size() || v == 0 || v > 0x10FFFF ||
        (v >= 0xD800 && v <= 0xDFFF))
        return false;
    out = static_cast<char32_t>(v);
    return true;
}

bool IsName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool IsHexColour(std::string_view s) {
    // '#' with six or eight digits.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    for (char c : s.substr(1))
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Reads "HEX[@scale[:dx,dy]]" joined by '+'; empty on success, else what is wrong.
std::string Glyphs(std::string_view s, std::vector<GlyphLayer>& out) {
    size_t start = 0;
    // With <= a trailing '+' still leads to one more, empty part, which CodePoint refuses instead
    // of it passing unseen.
    while (start <= s.size()) {
        const size_t plus = s.find('+', start);
        std::string_view part = s.substr(start, plus == std::string_view::npos ? s.npos : plus - start);
        GlyphLayer layer;
        const size_t at = part.find('@');
        if (!CodePoint(part.substr(0, at), layer.codepoint))
            return "'" + std::string(part.substr(0, at)) + "' is not a code point (hexadecimal, like 1F41F)";
        if (at != std::string_view::npos) {
            std::string_view rest = part.substr(at + 1);
            const size_t colon = rest.find(':');
            if (!Number(rest.substr(0, colon), layer.scale) || layer.scale <= 0.05f || layer.scale > 2.0f)
                return "'" + std::string(part) + "': the scale after @ is a number from 0.05 to 2";
            if (colon != std::string_view::npos && (!Pair(rest.substr(colon + 1), ',', layer.dx, layer.dy) ||
                                                    std::fabs(layer.dx) > 1 || std::fabs(layer.dy) > 1))
                return "'" + std::string(part) + "': the offset after : is dx,dy, each from -1 to 1";
        }
        // Layers read before a later error stay in `out`; the caller throws the whole entry away.
        out.push_back(layer);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return {};
}

}  // namespace

// Spreads the bits over one to four bytes: the first byte's prefix tells the length, and each
// later byte carries six bits. U+1F41F becomes F0 9F 90 9F. The value is not checked here;
// CodePoint has done that for catalogue entries.
std::string Utf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

ArtCatalog ParseArtCatalog(std::string_view text, std::string_view fileName) {
    ArtCatalog out;
    std::set<std::string, std::less<>> names;
    int lineNumber = 0;
    size_t pos = 0;
    // At the last line eol is text.size(), so pos ends one beyond it and the loop stops. Text
    // ending in a newline gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            // '#' also starts a colour (#ff9f43) inside an option; a comment starts at a word's start.
            size_t h = hash;
            // In \"fallback=orb:#ff9f43 # note\" the first '#' follows ':' and is passed over; the
            // second follows a space and starts the comment.
            while (h != std::string_view::npos && h > 0 && line[h - 1] != ' ' && line[h - 1] != '\t')
                h = line.find('#', h + 1);
            if (h != std::string_view::npos) line = line.substr(0, h);
        }
        const std::vector<std::string_view> w = SplitWords(line);
        if (w.empty()) continue;
        // Reports as \"file:line: message\"; the caller still has to skip the line itself.
        const auto fail = [&](const std::string& message) {
            out.errors.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + message);
        };
        if (w.size() < 5) {
            fail("expected 'name kind source size pivot [options]', found " + std::to_string(w.size()) +
                 " words");
            continue;
        }
        ArtEntry e;
        e.line = lineNumber;
        e.name = std::string(w[0]);
        if (!IsName(w[0])) {
            fail("'" + e.name + "' is not a sprite name (lower-case letters, digits and _)");
            continue;
        }
        // Only accepted entries are in `names`, so a name whose earlier line was refused may be
        // used again.
        if (names.count(e.name)) {
            fail("the sprite '" + e.name + "' is listed twice");
            continue;
        }
        if (w[1] == "emoji") {
            e.kind = ArtKind::Emoji;
            if (std::string why = Glyphs(w[2], e.glyphs); !why.empty()) {
                fail(why);
                continue;
            }
            // Stays in place unless a fallback= option names another shape.
            e.shape = "orb";
        } else if (w[1] == "shape") {
            e.kind = ArtKind::Shape;
            const size_t colon = w[2].find(':');
            e.shape = std::string(w[2].substr(0, colon));
            if (colon != std::string_view::npos) e.variant = std::string(w[2].substr(colon + 1));
            // The variant is checked whenever there is a colon, so \"ring:\" fails, while \"ring\"
            // passes with an empty variant.
            if (!IsName(e.shape) || (colon != std::string_view::npos && !IsName(e.variant))) {
                fail("'" + std::string(w[2]) + "' is not a shape (NAME or NAME:VARIANT)");
                continue;
            }
        } else {
            fail("the kind '" + std::string(w[1]) + "' is neither emoji nor shape");
            continue;
        }
        float a = 0, b = 0;
        // \"2x1.5\" is 2 wide and 1.5 high. A lone \"1.5\" sets the width to 0, which the atlas
        // code reads as square for shapes.
        if (Pair(w[3], 'x', a, b)) {
            e.width = a;
            e.height = b;
        } else if (Number(w[3], a)) {
            e.width = 0;
            e.height = a;
        } else {
            fail("the size '" + std::string(w[3]) + "' is neither HEIGHT nor WIDTHxHEIGHT in world units");
            continue;
        }
        // The lower limit on the height also protects the atlas code, which divides an emoji's
        // cell height by it.
        if (e.height <= 0.01f || e.height > 50 || e.width < 0 || e.width > 50) {
            fail("the size '" + std::string(w[3]) + "' is outside 0.01..50 world units");
            continue;
        }
        if (!Pair(w[4], ',', e.pivotX, e.pivotY) || e.pivotX < 0 || e.pivotX > 1 || e.pivotY < 0 ||
            e.pivotY > 1) {
            fail("the pivot '" + std::string(w[4]) + "' is not x,y with both from 0 to 1");
            continue;
        }
        bool ok = true;
        // Stops at the first bad option, so a line reports one error.
        for (size_t i = 5; i < w.size() && ok; ++i) {
            const size_t eq = w[i].find('=');
            const std::string_view key = w[i].substr(0, eq);
            // A word without '=' is all key with an empty value, which the readers below refuse.
            const std::string_view value =
                eq == std::string_view::npos ? std::string_view{} : w[i].substr(eq + 1);
            // Each key is tied to its kind: ppu= on an emoji matches no branch and ends in the
            // last one as an unknown option.
            if (key == "fallback" && e.kind == ArtKind::Emoji) {
                const size_t colon = value.find(':');
                const std::string_view shape = value.substr(0, colon);
                const std::string_view colour =
                    colon == std::string_view::npos ? "" : value.substr(colon + 1);
                ok = IsName(shape) && IsHexColour(colour);
                if (ok) {
                    e.shape = std::string(shape);
                    e.colour = Rgba::Hex(colour);
                } else {
                    fail("fallback= takes SHAPE:#RRGGBB, not '" + std::string(value) + "'");
                }
            } else if (key == "ppu" && e.kind == ArtKind::Shape) {
                ok = Number(value, e.ppu) && e.ppu >= 8 && e.ppu <= 512;
                if (!ok) fail("ppu= takes a number of pixels per unit from 8 to 512");
            } else if (key == "px" && e.kind == ArtKind::Emoji) {
                float px = 0;
                ok = Number(value, px) && px >= 16 && px <= 256;
                // The fraction is cut off: 64.9 gives a cell 64 pixels high.
                e.px = static_cast<int>(px);
                if (!ok) fail("px= takes a cell height from 16 to 256 pixels");
            } else {
                ok = false;
                fail("'" + std::string(w[i]) + "' is not an option of a" +
                     (e.kind == ArtKind::Emoji ? "n emoji (fallback=, px=)" : " shape (ppu=)"));
            }
        }
        if (!ok) continue;
        // Must come before the move, which may leave e.name empty.
        names.insert(e.name);
        out.entries.push_back(std::move(e));
    }
    return out;
}

}  // namespace reef::platform::art
