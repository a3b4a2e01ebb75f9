#include "engine/synth/sound_parser.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/text_words.h"
#include "engine/synth/pitch.h"

namespace reef::synth {
namespace {

struct Token {
    std::string_view text;
    int line;
};

// '#' also marks a sharp ("#4", "F#3"), so a comment is a '#' that starts the line or stands alone as a
// word start followed by a space (or the line's end).
std::string_view StripComment(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (!trimmed.empty() && trimmed.front() == '#') return {};
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        const bool afterSpace = line[i - 1] == ' ' || line[i - 1] == '\t';
        const bool beforeSpace =
            i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
        if (afterSpace && beforeSpace) return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool ParseInteger(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Splits "key=value"; false when there is no '=' or either side is empty.
bool SplitOption(std::string_view word, std::string_view& key, std::string_view& value) {
    const size_t eq = word.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == word.size()) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

struct PatchParam {
    std::string_view name;
    void (*set)(Patch&, float);
    float min, max;
};

// The numeric instrument parameters, their names in the text and their ranges.
constexpr PatchParam kPatchParams[] = {
    {"width", [](Patch& p, float v) { p.width = v; }, 0.05f, 0.95f},
    {"detune", [](Patch& p, float v) { p.detune = v; }, 0.0f, 100.0f},
    {"semi2", [](Patch& p, float v) { p.semi2 = v; }, -48.0f, 48.0f},
    {"mix2", [](Patch& p, float v) { p.mix2 = v; }, 0.0f, 2.0f},
    {"noise", [](Patch& p, float v) { p.noise = v; }, 0.0f, 2.0f},
    {"attack", [](Patch& p, float v) { p.amp.attack = v; }, 0.0f, 20.0f},
    {"decay", [](Patch& p, float v) { p.amp.decay = v; }, 0.001f, 20.0f},
    {"sustain", [](Patch& p, float v) { p.amp.sustain = v; }, 0.0f, 1.0f},
    {"release", [](Patch& p, float v) { p.amp.release = v; }, 0.0f, 20.0f},
    {"cutoff", [](Patch& p, float v) { p.cutoff = v; }, 20.0f, 20000.0f},
    {"q", [](Patch& p, float v) { p.q = v; }, 0.3f, 20.0f},
    {"fenv", [](Patch& p, float v) { p.filterEnv = v; }, -8.0f, 8.0f},
    {"fdecay", [](Patch& p, float v) { p.filterDecay = v; }, 0.001f, 20.0f},
    {"keytrack", [](Patch& p, float v) { p.keyTrack = v; }, 0.0f, 1.0f},
    {"sweep", [](Patch& p, float v) { p.sweep = v; }, -60.0f, 60.0f},
    {"sweep_time", [](Patch& p, float v) { p.sweepTime = v; }, 0.001f, 10.0f},
    {"vibrato", [](Patch& p, float v) { p.vibrato = v; }, 0.0f, 12.0f},
    {"vib_rate", [](Patch& p, float v) { p.vibratoRate = v; }, 0.1f, 40.0f},
    {"vib_delay", [](Patch& p, float v) { p.vibratoDelay = v; }, 0.0f, 10.0f},
    {"tremolo", [](Patch& p, float v) { p.tremolo = v; }, 0.0f, 1.0f},
    {"trem_rate", [](Patch& p, float v) { p.tremoloRate = v; }, 0.1f, 200.0f},
    {"grains", [](Patch& p, float v) { p.grains = v; }, 0.0f, 20000.0f},
    {"grain_decay", [](Patch& p, float v) { p.grainDecay = v; }, 0.0005f, 1.0f},
    {"drive", [](Patch& p, float v) { p.drive = v; }, 0.0f, 1.0f},
    {"glide", [](Patch& p, float v) { p.glide = v; }, 0.0f, 2.0f},
    {"vol", [](Patch& p, float v) { p.volume = v; }, 0.0f, 4.0f},
    {"pan", [](Patch& p, float v) { p.pan = v; }, -1.0f, 1.0f},
    {"send", [](Patch& p, float v) { p.send = v; }, 0.0f, 2.0f},
};

// One note of a step: a pitch (MIDI) and a loudness.
struct StepNote {
    float pitch;
    float velocity;
};

// Reads one note ("5", "#4'", "b7,", "C4", "220hz", "x"); empty error on success.
std::string ParseOneNote(std::string_view s, const Key& key, int octave, float patchPitch, StepNote& out) {
    out.velocity = 1.0f;
    if (s == "x" || s == "X" || s == "o") {
        out.pitch = patchPitch;
        out.velocity = s == "X" ? 1.35f : s == "o" ? 0.55f : 1.0f;
        return {};
    }
    if (s.size() > 2 && s.substr(s.size() - 2) == "hz") {
        double hz = 0;
        if (!ParseNumber(s.substr(0, s.size() - 2), hz) || hz < 10.0 || hz > 20000.0)
            return fmt::format("'{}' is not a frequency from 10hz to 20000hz", s);
        out.pitch = static_cast<float>(69.0 + 12.0 * std::log2(hz / 440.0));
        return {};
    }
    if (s.front() >= 'A' && s.front() <= 'G') {
        const auto midi = MidiFromNoteName(s);
        if (!midi) return fmt::format("'{}' is not a note name (like C4, F#3 or Bb2)", s);
        out.pitch = static_cast<float>(*midi);
        return {};
    }
    size_t i = 0;
    int accidental = 0;
    if (s[i] == '#' || s[i] == 'b') {
        accidental = s[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= s.size() || s[i] < '1' || s[i] > '9')
        return fmt::format("'{}' is not a step (a scale degree 1-9, a note like C4, x, -, . or @pattern)", s);
    const int degree = s[i] - '0';
    ++i;
    int shift = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == '\'')
            ++shift;
        else if (s[i] == ',')
            --shift;
        else
            return fmt::format("'{}': after a scale degree only ' (octave up) and , (octave down) may follow",
                               s);
    }
    const int midi = MidiFromDegree(key, degree, accidental, octave + shift);
    if (midi < 0 || midi > 127)
        return fmt::format("'{}' in octave {} is MIDI note {}, outside 0..127 (check the oct= settings)", s,
                           octave + shift, midi);
    out.pitch = static_cast<float>(midi);
    return {};
}

// Reads a step of notes joined by '+', with an optional trailing '!' (accent) or '?' (soft).
std::string ParseNotes(std::string_view s, const Key& key, int octave, float patchPitch,
                       std::vector<StepNote>& out) {
    out.clear();
    float accent = 1.0f;
    if (s.size() > 1 && (s.back() == '!' || s.back() == '?')) {
        accent = s.back() == '!' ? 1.3f : 0.6f;
        s.remove_suffix(1);
    }
    size_t start = 0;
    while (start <= s.size()) {
        const size_t plus = s.find('+', start);
        const std::string_view part = s.substr(start, plus == std::string_view::npos ? s.npos : plus - start);
        if (part.empty()) return fmt::format("'{}' has an empty note between its '+' signs", s);
        StepNote note{};
        if (std::string e = ParseOneNote(part, key, octave, patchPitch, note); !e.empty()) return e;
        note.velocity *= accent;
        out.push_back(note);
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return {};
}

}  // namespace

std::string ParseError::ToString() const {
    return fmt::format("{}:{}: {}", file, line, message);
}

struct SoundParser::Pending {
    bool active = false;
    bool failed = false;
    SoundDef def;
    bool lengthGiven = false;
    bool tailGiven = false;
    double tempo = 120.0;
    int meter = 4;
    int steps = 16;
    int bars = 4;
    bool barsGiven = false;
    Key key;
    float swing = 0.0f;
    double echoBeats = 0.0;

    std::map<std::string, Patch, std::less<>> instruments;
    std::map<std::string, std::vector<Token>, std::less<>> patterns;
    struct VoiceLine {
        std::string_view instrument;
        int line = 0;
        int steps = 0;
        float velocity = 1.0f;
        int octave = 0;
        float transpose = 0.0f;
        float gate = 1.0f;
        std::vector<Token> tokens;
    };
    std::vector<VoiceLine> voices;
    struct HitLine {
        std::string_view instrument;
        int line = 0;
        std::string_view note;
        double at = 0.0;
        bool atInBeats = false;
        double length = 0.2;
        float velocity = 1.0f;
        std::string_view slideTo;
    };
    std::vector<HitLine> hits;
};

const Patch* SoundParser::FindInstrument(std::string_view name) const {
    auto it = m_instruments.find(name);
    return it == m_instruments.end() ? nullptr : &it->second;
}

void SoundParser::ParseFile(std::string_view fileName, std::string_view text) {
    const std::string file(fileName);
    Pending pending;
    int lineNumber = 0;

    auto error = [&](int line, std::string message) {
        m_errors.push_back({file, line, std::move(message)});
        if (pending.active) pending.failed = true;
    };

    // Fills `patch` from "key=value" words; false after reporting the first bad one.
    auto parsePatch = [&](const std::vector<std::string_view>& words, size_t first, Patch& patch) {
        for (size_t w = first; w < words.size(); ++w) {
            std::string_view k, v;
            if (!SplitOption(words[w], k, v)) {
                error(lineNumber, fmt::format("'{}' is not a parameter of the form name=value", words[w]));
                return false;
            }
            if (k == "base") {
                const std::string name = patch.name;
                const Patch* base = nullptr;
                if (auto it = pending.instruments.find(v); pending.active && it != pending.instruments.end())
                    base = &it->second;
                else
                    base = FindInstrument(v);
                if (!base) {
                    error(lineNumber, fmt::format("base instrument '{}' is not defined (yet)", v));
                    return false;
                }
                patch = *base;
                patch.name = name;
            } else if (k == "wave" || k == "wave2") {
                const auto wave = WaveformFromName(v);
                if (!wave) {
                    error(lineNumber,
                          fmt::format("{}={}: the waves are sine, triangle, saw, square, pulse and noise", k,
                                      v));
                    return false;
                }
                (k == "wave" ? patch.wave : patch.wave2) = *wave;
            } else if (k == "filter") {
                const auto mode = FilterModeFromName(v);
                if (!mode) {
                    error(lineNumber, fmt::format("filter={}: the filters are none, lp, hp and bp", v));
                    return false;
                }
                patch.filter = *mode;
            } else if (k == "unison" || k == "oct") {
                int n = 0;
                const int lo = k == "unison" ? 1 : 0, hi = k == "unison" ? 7 : 8;
                if (!ParseInteger(v, n) || n < lo || n > hi) {
                    error(lineNumber,
                          fmt::format("{}={}: expected a whole number from {} to {}", k, v, lo, hi));
                    return false;
                }
                (k == "unison" ? patch.unison : patch.octave) = n;
            } else if (k == "rate") {
                if (v != "half" && v != "full") {
                    error(lineNumber, fmt::format("rate={}: expected half or full", v));
                    return false;
                }
                patch.halfRate = v == "half";
            } else if (k == "pitch") {
                StepNote note{};
                if (std::string e = ParseOneNote(v, pending.key, patch.octave, patch.pitch, note);
                    !e.empty()) {
                    error(lineNumber, "pitch=" + std::string(v) + ": " + e);
                    return false;
                }
                patch.pitch = note.pitch;
            } else {
                const PatchParam* param = nullptr;
                for (const PatchParam& p : kPatchParams)
                    if (p.name == k) param = &p;
                if (!param) {
                    error(lineNumber, fmt::format("'{}' is not an instrument parameter", k));
                    return false;
                }
                double value = 0;
                if (!ParseNumber(v, value) || value < param->min || value > param->max) {
                    error(lineNumber, fmt::format("{}={}: expected a number from {} to {}", k, v, param->min,
                                                  param->max));
                    return false;
                }
                param->set(patch, static_cast<float>(value));
            }
        }
        return true;
    };

    // Reads a number argument of a sound statement within a range.
    auto number = [&](const std::vector<std::string_view>& words, double lo, double hi, double& out) {
        if (words.size() != 2 || !ParseNumber(words[1], out) || out < lo || out > hi) {
            error(lineNumber, fmt::format("'{}' takes one number from {} to {}", words[0], lo, hi));
            return false;
        }
        return true;
    };

    size_t pos = 0;
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        raw = StripComment(raw);
        const std::string_view line = TrimBlanks(raw);
        if (line.empty()) continue;

        std::string_view head = line, body;
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            head = TrimBlanks(line.substr(0, colon));
            body = TrimBlanks(line.substr(colon + 1));
        }
        const std::vector<std::string_view> words = SplitWords(head);
        const std::string_view keyword = words.front();

        if (keyword == "sound") {
            if (pending.active) Finish(pending);
            pending = Pending{};
            if (words.size() != 3 || !IsName(words[1]) || (words[2] != "music" && words[2] != "effect")) {
                m_errors.push_back({file, lineNumber, "expected 'sound NAME music' or 'sound NAME effect'"});
                pending.active = true;
                pending.failed = true;
                continue;
            }
            pending.active = true;
            SoundDef& d = pending.def;
            d.name = std::string(words[1]);
            d.file = file;
            d.line = lineNumber;
            d.music = words[2] == "music";
            d.loop = d.music;
            d.sampleRate = d.music ? 24000 : 44100;
            d.channels = 2;
            d.tail = d.music ? 3.0 : 0.5;
            d.level = d.music ? 0.7f : 0.8f;
            d.seed = static_cast<uint32_t>(std::hash<std::string>{}(d.name));
            for (const SoundDef& s : m_sounds)
                if (s.name == d.name)
                    error(lineNumber, fmt::format("the sound '{}' is defined twice", d.name));
            continue;
        }
        if (keyword == "instrument") {
            if (colon != std::string_view::npos || words.size() < 2 || !IsName(words[1])) {
                error(lineNumber, "expected 'instrument NAME name=value ...'");
                continue;
            }
            Patch patch;
            if (auto it = pending.instruments.find(words[1]);
                pending.active && it != pending.instruments.end())
                patch = it->second;
            else if (const Patch* shared = FindInstrument(words[1]))
                patch = *shared;
            patch.name = std::string(words[1]);
            if (!parsePatch(words, 2, patch)) continue;
            if (pending.active)
                pending.instruments[patch.name] = patch;
            else
                m_instruments[patch.name] = patch;
            continue;
        }
        if (!pending.active) {
            error(lineNumber,
                  fmt::format("'{}' belongs inside a sound (after a 'sound NAME ...' line)", keyword));
            continue;
        }
        SoundDef& d = pending.def;
        double value = 0;
        if (keyword == "rate") {
            if (number(words, 8000, 48000, value)) d.sampleRate = static_cast<int>(value);
        } else if (keyword == "channels") {
            if (number(words, 1, 2, value)) {
                if (value == 1 || value == 2)
                    d.channels = static_cast<int>(value);
                else
                    error(lineNumber, "'channels' is 1 or 2");
            }
        } else if (keyword == "loop") {
            if (words.size() != 2 || (words[1] != "yes" && words[1] != "no"))
                error(lineNumber, "'loop' is yes or no");
            else
                d.loop = words[1] == "yes";
        } else if (keyword == "level") {
            if (number(words, 0.05, 0.99, value)) d.level = static_cast<float>(value);
        } else if (keyword == "tail") {
            if (number(words, 0.0, 20.0, value)) {
                d.tail = value;
                pending.tailGiven = true;
            }
        } else if (keyword == "length") {
            if (d.music)
                error(lineNumber, "music takes its length from its bars; 'length' is for effects");
            else if (number(words, 0.01, 60.0, value)) {
                d.length = value;
                pending.lengthGiven = true;
            }
        } else if (keyword == "tempo") {
            if (number(words, 20, 400, value)) pending.tempo = value;
        } else if (keyword == "meter") {
            if (number(words, 1, 16, value)) pending.meter = static_cast<int>(value);
        } else if (keyword == "steps") {
            if (number(words, 1, 64, value)) pending.steps = static_cast<int>(value);
        } else if (keyword == "bars") {
            if (number(words, 1, 128, value)) {
                pending.bars = static_cast<int>(value);
                pending.barsGiven = true;
            }
        } else if (keyword == "swing") {
            if (number(words, 0.0, 0.5, value)) pending.swing = static_cast<float>(value);
        } else if (keyword == "seed") {
            if (number(words, 0, 4294967295.0, value)) d.seed = static_cast<uint32_t>(value);
        } else if (keyword == "key") {
            const auto root = words.size() == 3 ? PitchClassFromName(words[1]) : std::nullopt;
            const auto scale = words.size() == 3 ? ScaleFromName(words[2]) : std::nullopt;
            if (!root || !scale) {
                error(lineNumber,
                      "expected 'key ROOT SCALE' (ROOT like D or F#; SCALE one of major, minor, dorian, "
                      "mixolydian, "
                      "lydian, phrygian, harmonic_minor, pentatonic, minor_pentatonic)");
            } else {
                pending.key.root = *root;
                pending.key.scale = *scale;
            }
        } else if (keyword == "reverb" || keyword == "echo") {
            ReverbSettings rv;
            EchoSettings ec;
            bool ok = true;
            pending.echoBeats = keyword == "echo" ? 0.0 : pending.echoBeats;
            for (size_t w = 1; w < words.size() && ok; ++w) {
                std::string_view k, v;
                double x = 0;
                ok = SplitOption(words[w], k, v) && ParseNumber(v, x);
                struct Range {
                    std::string_view name;
                    double lo, hi;
                    float* target;
                };
                const Range ranges[] = {{"size", 0, 1, keyword == "reverb" ? &rv.size : nullptr},
                                        {"damping", 0, 1, keyword == "reverb" ? &rv.damping : nullptr},
                                        {"wet", 0, 2, keyword == "reverb" ? &rv.wet : &ec.wet},
                                        {"time", 0.01, 4, keyword == "echo" ? &ec.time : nullptr},
                                        {"feedback", 0, 0.95, keyword == "echo" ? &ec.feedback : nullptr},
                                        {"tone", 200, 20000, keyword == "echo" ? &ec.tone : nullptr}};
                const Range* found = nullptr;
                for (const Range& r : ranges)
                    if (ok && r.name == k && r.target) found = &r;
                if (ok && keyword == "echo" && k == "beats") {
                    ok = x > 0.0 && x <= 8.0;
                    pending.echoBeats = x;
                    if (!ok) error(lineNumber, fmt::format("beats={}: expected a number above 0 up to 8", v));
                    continue;
                }
                if (!ok || !found) {
                    error(lineNumber, fmt::format("'{}' is not a parameter of {}", words[w], keyword));
                    ok = false;
                } else if (x < found->lo || x > found->hi) {
                    error(lineNumber,
                          fmt::format("{}: expected a number from {} to {}", words[w], found->lo, found->hi));
                    ok = false;
                } else {
                    *found->target = static_cast<float>(x);
                }
            }
            if (ok && keyword == "reverb") d.reverb = rv;
            if (ok && keyword == "echo") d.echo = ec;
        } else if (keyword == "pattern") {
            if (colon == std::string_view::npos || words.size() != 2 || !IsName(words[1])) {
                error(lineNumber, "expected 'pattern NAME: steps ...'");
                continue;
            }
            std::vector<Token> tokens;
            for (std::string_view w : SplitWords(body)) tokens.push_back({w, lineNumber});
            if (tokens.empty()) error(lineNumber, fmt::format("the pattern '{}' has no steps", words[1]));
            pending.patterns[std::string(words[1])] = std::move(tokens);
        } else if (keyword == "voice") {
            if (colon == std::string_view::npos || words.size() < 2 || !IsName(words[1])) {
                error(lineNumber,
                      "expected 'voice INSTRUMENT [steps=N vel=V oct=N transpose=N gate=G]: steps ...'");
                continue;
            }
            Pending::VoiceLine v;
            v.instrument = words[1];
            v.line = lineNumber;
            bool ok = true;
            for (size_t w = 2; w < words.size() && ok; ++w) {
                std::string_view k, val;
                double x = 0;
                ok = SplitOption(words[w], k, val) && ParseNumber(val, x);
                if (ok && k == "steps" && x >= 1 && x <= 64 && x == std::floor(x))
                    v.steps = static_cast<int>(x);
                else if (ok && k == "vel" && x >= 0 && x <= 2)
                    v.velocity = static_cast<float>(x);
                else if (ok && k == "oct" && x >= -4 && x <= 4 && x == std::floor(x))
                    v.octave = static_cast<int>(x);
                else if (ok && k == "transpose" && x >= -48 && x <= 48)
                    v.transpose = static_cast<float>(x);
                else if (ok && k == "gate" && x >= 0.05 && x <= 1)
                    v.gate = static_cast<float>(x);
                else
                    ok = false;
                if (!ok)
                    error(lineNumber,
                          fmt::format("'{}' is not a voice option (steps=1..64, vel=0..2, oct=-4..4, "
                                      "transpose=-48..48, gate=0.05..1)",
                                      words[w]));
            }
            for (std::string_view w : SplitWords(body)) v.tokens.push_back({w, lineNumber});
            if (v.tokens.empty()) {
                error(lineNumber, "the voice has no steps after its ':'");
                ok = false;
            }
            if (ok) pending.voices.push_back(std::move(v));
        } else if (keyword == "hit") {
            if (colon != std::string_view::npos || words.size() < 3 || !IsName(words[1])) {
                error(lineNumber, "expected 'hit INSTRUMENT NOTE [at=S|beat=B len=S vel=V to=NOTE]'");
                continue;
            }
            Pending::HitLine h;
            h.instrument = words[1];
            h.line = lineNumber;
            h.note = words[2];
            bool ok = true;
            for (size_t w = 3; w < words.size() && ok; ++w) {
                std::string_view k, val;
                double x = 0;
                ok = SplitOption(words[w], k, val);
                if (ok && k == "to") {
                    h.slideTo = val;
                    continue;
                }
                ok = ok && ParseNumber(val, x);
                if (ok && (k == "at" || k == "beat") && x >= 0 && x <= 600) {
                    h.at = x;
                    h.atInBeats = k == "beat";
                } else if (ok && k == "len" && x > 0 && x <= 60) {
                    h.length = x;
                } else if (ok && k == "vel" && x >= 0 && x <= 2) {
                    h.velocity = static_cast<float>(x);
                } else {
                    ok = false;
                    error(lineNumber,
                          fmt::format("'{}' is not a hit option (at=0..600, beat=0..600, len=0..60, "
                                      "vel=0..2, to=NOTE)",
                                      words[w]));
                }
            }
            if (ok) pending.hits.push_back(h);
        } else {
            error(lineNumber, fmt::format("unknown statement '{}'", keyword));
        }
    }
    if (pending.active) Finish(pending);
}

void SoundParser::Finish(Pending& p) {
    SoundDef& d = p.def;
    const auto error = [&](int line, std::string message) {
        m_errors.push_back({d.file, line, std::move(message)});
        p.failed = true;
    };
    if (p.failed) return;

    const double barSeconds = 60.0 / p.tempo * p.meter;
    if (d.music) d.length = barSeconds * p.bars;
    if (p.echoBeats > 0.0 && d.echo) d.echo->time = static_cast<float>(p.echoBeats * 60.0 / p.tempo);

    std::map<std::string, int, std::less<>> patchIndex;
    auto resolve = [&](std::string_view name, int line) -> int {
        if (auto it = patchIndex.find(name); it != patchIndex.end()) return it->second;
        const Patch* patch = nullptr;
        if (auto it = p.instruments.find(name); it != p.instruments.end())
            patch = &it->second;
        else
            patch = FindInstrument(name);
        if (!patch) {
            error(line, fmt::format("unknown instrument '{}'", name));
            return -1;
        }
        d.patches.push_back(*patch);
        const int index = static_cast<int>(d.patches.size()) - 1;
        patchIndex.emplace(std::string(name), index);
        return index;
    };

    double end = 0.0;
    for (const Pending::VoiceLine& v : p.voices) {
        const int patch = resolve(v.instrument, v.line);
        if (patch < 0) continue;
        const Patch& pt = d.patches[static_cast<size_t>(patch)];
        const int steps = v.steps > 0 ? v.steps : p.steps;

        // Patterns expand in place; a pattern may play others, but not itself.
        std::vector<Token> flat;
        bool ok = true;
        auto expand = [&](auto&& self, const std::vector<Token>& tokens, int depth) -> void {
            for (const Token& t : tokens) {
                if (!ok) return;
                if (t.text.front() != '@') {
                    flat.push_back(t);
                    continue;
                }
                auto it = p.patterns.find(t.text.substr(1));
                if (it == p.patterns.end()) {
                    error(t.line, fmt::format("unknown pattern '{}'", t.text.substr(1)));
                    ok = false;
                } else if (depth > 8) {
                    error(t.line,
                          fmt::format("the pattern '{}' plays itself (patterns nest in a loop)", it->first));
                    ok = false;
                } else {
                    self(self, it->second, depth + 1);
                }
            }
        };
        expand(expand, v.tokens, 0);
        if (!ok) continue;

        struct Held {
            int start, end;
            std::vector<StepNote> notes;
        };
        std::vector<Held> held;
        // Bars are `steps` long; a bar line checks that it falls on a bar's end (a pattern may end a bar
        // without one).
        int step = 0, sinceBarLine = 0;
        bool open = false;
        std::vector<StepNote> notes;
        for (const Token& t : flat) {
            if (t.text == "|") {
                if (step % steps != 0) {
                    error(t.line,
                          fmt::format(
                              "the bar before this '|' (bar {}) has {} steps; this voice's bars have {}",
                              step / steps + 1, sinceBarLine % steps == 0 ? sinceBarLine : step % steps,
                              steps));
                    ok = false;
                    break;
                }
                sinceBarLine = 0;
                continue;
            }
            if (t.text == ".") {
                open = false;
            } else if (t.text == "-") {
                if (!open) {
                    error(
                        t.line,
                        "'-' holds the notes before it, but there are none (a rest or the start before it)");
                    ok = false;
                    break;
                }
                held.back().end = step + 1;
            } else {
                if (std::string e = ParseNotes(t.text, p.key, pt.octave + v.octave, pt.pitch, notes);
                    !e.empty()) {
                    error(t.line, e);
                    ok = false;
                    break;
                }
                held.push_back({step, step + 1, notes});
                open = true;
            }
            ++step;
            ++sinceBarLine;
        }
        if (!ok) continue;
        if (step % steps != 0) {
            error(v.line, fmt::format("the last bar of this voice has {} steps; its bars have {}",
                                      step % steps, steps));
            continue;
        }
        const int soundSteps = d.music ? p.bars * steps : step;
        if (step == 0 || soundSteps % step != 0) {
            error(v.line, fmt::format("this voice has {} bars, which do not divide the sound's {} bars",
                                      step / steps, p.bars));
            continue;
        }
        const int repeats = soundSteps / step;
        const double stepSeconds = barSeconds / steps;
        // Swing delays the off-beat steps of the sound's own grid.
        const auto time = [&](int s) {
            double t = s * stepSeconds;
            const double gridPos = static_cast<double>(s) * p.steps / steps;
            if (p.swing > 0.0f && gridPos == std::floor(gridPos) && static_cast<long long>(gridPos) % 2 == 1)
                t += p.swing * barSeconds / p.steps;
            return t;
        };
        const size_t first = d.notes.size();
        for (int r = 0; r < repeats; ++r) {
            for (size_t h = 0; h < held.size(); ++h) {
                const Held& hn = held[h];
                const int s0 = r * step + hn.start, s1 = r * step + hn.end;
                const bool legato =
                    h > 0 ? held[h - 1].end == hn.start : (r > 0 && hn.start == 0 && held.back().end == step);
                const Held& before = h > 0 ? held[h - 1] : held.back();
                for (const StepNote& n : hn.notes) {
                    Note note;
                    note.start = time(s0);
                    note.length = (time(s1) - time(s0)) * v.gate;
                    note.pitch = n.pitch + v.transpose;
                    note.velocity = n.velocity * v.velocity;
                    note.patch = patch;
                    if (legato && hn.notes.size() == 1 && before.notes.size() == 1)
                        note.glideFrom = before.notes[0].pitch + v.transpose;
                    d.notes.push_back(note);
                }
                end = std::max(end, time(s1));
            }
        }
        // A looping voice whose last note runs into the loop's end glides into its first note as well.
        if (d.loop && d.notes.size() > first && held.front().start == 0 && held.back().end == step &&
            held.front().notes.size() == 1 && held.back().notes.size() == 1)
            d.notes[first].glideFrom = held.back().notes[0].pitch + v.transpose;
    }

    for (const Pending::HitLine& h : p.hits) {
        const int patch = resolve(h.instrument, h.line);
        if (patch < 0) continue;
        const Patch& pt = d.patches[static_cast<size_t>(patch)];
        std::vector<StepNote> notes;
        if (std::string e = ParseNotes(h.note, p.key, pt.octave, pt.pitch, notes); !e.empty()) {
            error(h.line, e);
            continue;
        }
        StepNote to{};
        if (!h.slideTo.empty()) {
            if (std::string e = ParseOneNote(h.slideTo, p.key, pt.octave, pt.pitch, to); !e.empty()) {
                error(h.line, "to=" + std::string(h.slideTo) + ": " + e);
                continue;
            }
        }
        for (const StepNote& n : notes) {
            Note note;
            note.start = h.atInBeats ? h.at * 60.0 / p.tempo : h.at;
            note.length = h.length;
            note.pitch = n.pitch;
            note.velocity = n.velocity * h.velocity;
            note.patch = patch;
            if (!h.slideTo.empty()) note.slideTo = to.pitch;
            d.notes.push_back(note);
            end = std::max(end, note.start + note.length);
        }
    }
    if (p.failed) return;
    if (d.notes.empty()) {
        error(d.line, fmt::format("the sound '{}' plays no notes (it needs a voice or a hit)", d.name));
        return;
    }
    if (!d.music && !p.lengthGiven) d.length = end;
    m_sounds.push_back(std::move(d));
}

}  // namespace reef::synth
