#include "platform/sdl/text_layout.h"

#include <algorithm>

namespace reef::platform {

size_t Utf8Length(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (c >= 0xF0 && c < 0xF8)
        n = 4;
    else if (c >= 0xE0)
        n = 3;
    else if (c >= 0xC0)
        n = 2;
    if (c >= 0xF8 || (c >= 0x80 && c < 0xC0) || i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

char32_t Utf8Decode(std::string_view text, size_t i) {
    const size_t n = Utf8Length(text, i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    char32_t cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return cp;
}

namespace {

// Ideographs, kana, hangul, CJK punctuation and full-width forms: each one may stand at a line's end.
bool IsWide(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x1F000 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool NoBreakBefore(char32_t cp) {
    switch (cp) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'、':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'…':
        case U'—':
        case U'～':
        case U'!':
        case U'?':
        case U',':
        case U'.':
        case U';':
        case U':':
        case U')':
        case U'%':
            return true;
        default:
            return false;
    }
}

// The smallest pieces a line may break between: a word with its trailing spaces, or one wide character
// with any closing punctuation after it.
struct Unit {
    size_t run;
    size_t begin, end;  // bytes in the run's text
    bool newline;       // a '\n' (ends the line; drawn as nothing)
};

std::vector<Unit> SplitUnits(std::span<const TextRun> runs) {
    std::vector<Unit> units;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string_view t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            const size_t start = i;
            if (t[i] == '\n') {
                units.push_back({r, i, i + 1, true});
                ++i;
                continue;
            }
            const char32_t cp = Utf8Decode(t, i);
            i += Utf8Length(t, i);
            if (IsWide(cp)) {
                while (i < t.size() && t[i] != '\n' && NoBreakBefore(Utf8Decode(t, i))) i += Utf8Length(t, i);
            } else {
                // A word: up to a space (kept with the word), a wide character or a line break.
                while (i < t.size() && t[i] != '\n' && t[i] != ' ') {
                    const char32_t next = Utf8Decode(t, i);
                    if (IsWide(next) && !NoBreakBefore(next)) break;
                    i += Utf8Length(t, i);
                }
                while (i < t.size() && t[i] == ' ') ++i;
            }
            units.push_back({r, start, i, false});
        }
    }
    return units;
}

struct Line {
    std::vector<PlacedText> pieces;
    float width = 0.0f;
};

class LineBuilder {
  public:
    LineBuilder(std::span<const TextRun> runs, const MeasureText& measure, float maxWidth, bool wrap)
        : m_runs(runs), m_measure(measure), m_maxWidth(maxWidth), m_wrap(wrap) {}

    void Add(const Unit& u) {
        if (u.newline) {
            EndLine();
            return;
        }
        const std::string_view text = m_runs[u.run].text.substr(u.begin, u.end - u.begin);
        const float w = m_measure(text);
        if (m_wrap && !m_current.pieces.empty() && m_current.width + TrimmedWidth(text, w) > m_maxWidth)
            EndLine();
        if (m_wrap && m_current.pieces.empty() && w > m_maxWidth && Utf8Length(text, 0) < text.size()) {
            AddTooLong(u.run, text);
            return;
        }
        Append(u.run, text, w);
    }

    std::vector<Line> Finish() {
        if (!m_current.pieces.empty() || m_lines.empty() || m_pendingEmpty) EndLine();
        return std::move(m_lines);
    }

  private:
    // Trailing spaces do not count against the box at a line's end.
    float TrimmedWidth(std::string_view text, float width) const {
        size_t end = text.size();
        while (end > 0 && text[end - 1] == ' ') --end;
        return end == text.size() ? width : m_measure(text.substr(0, end));
    }

    void Append(size_t run, std::string_view text, float w) {
        const int color = m_runs[run].colorIndex;
        if (!m_current.pieces.empty() && m_currentRun == run) {
            // Merge with the previous piece of the same run: fewer, longer pieces to draw and cache.
            PlacedText& last = m_current.pieces.back();
            last.text += text;
            last.width = m_measure(last.text);
            m_current.width = last.x + last.width;
        } else {
            m_current.pieces.push_back({std::string(text), color, m_current.width, 0.0f, w});
            m_current.width += w;
        }
        m_currentRun = run;
        m_pendingEmpty = false;
    }

    // A single word wider than the box: as many characters per line as fit (at least one).
    void AddTooLong(size_t run, std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            size_t end = i + Utf8Length(text, i);
            while (end < text.size()) {
                const size_t next = end + Utf8Length(text, end);
                if (m_measure(text.substr(i, next - i)) > m_maxWidth) break;
                end = next;
            }
            if (!m_current.pieces.empty()) EndLine();
            Append(run, text.substr(i, end - i), m_measure(text.substr(i, end - i)));
            i = end;
        }
    }

    void EndLine() {
        // The line's width without trailing spaces, for alignment.
        if (!m_current.pieces.empty()) {
            PlacedText& last = m_current.pieces.back();
            m_current.width = last.x + TrimmedWidth(last.text, last.width);
        }
        m_lines.push_back(std::move(m_current));
        m_current = {};
        m_currentRun = SIZE_MAX;
        m_pendingEmpty = true;  // a '\n' at the very end still makes an (empty) last line
    }

    std::span<const TextRun> m_runs;
    const MeasureText& m_measure;
    float m_maxWidth;
    bool m_wrap;
    std::vector<Line> m_lines;
    Line m_current;
    size_t m_currentRun = SIZE_MAX;
    bool m_pendingEmpty = false;
};

}  // namespace

TextLayout LayOutText(const TextLayoutRequest& request, const MeasureText& measure) {
    TextLayout out;
    LineBuilder builder(request.runs, measure, std::max(request.boxWidth, 1.0f), request.wrap);
    for (const Unit& u : SplitUnits(request.runs)) builder.Add(u);
    std::vector<Line> lines = builder.Finish();

    out.lineCount = static_cast<int>(lines.size());
    out.height = request.lineHeight * static_cast<float>(lines.size());
    float top = 0.0f;
    if (request.vAlign == VAlign::Middle) top = (request.boxHeight - out.height) * 0.5f;
    if (request.vAlign == VAlign::Bottom) top = request.boxHeight - out.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        out.width = std::max(out.width, line.width);
        float left = 0.0f;
        if (request.hAlign == HAlign::Center) left = (request.boxWidth - line.width) * 0.5f;
        if (request.hAlign == HAlign::Right) left = request.boxWidth - line.width;
        for (PlacedText& p : line.pieces) {
            p.x += left;
            p.y = top + request.lineHeight * static_cast<float>(li);
            out.pieces.push_back(std::move(p));
        }
    }
    return out;
}

}  // namespace reef::platform
