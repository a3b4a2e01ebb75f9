/*
 * Reads the text definitions of sounds and instruments line by line. Each line is cut into words
 * before the first colon and a body after it, and a table maps the first word to the function that
 * handles it. Settings, patterns, voices and hits collect in one pending sound, which is handed to
 * the parser's Finish when the next 'sound' line or the end of the text is reached. Mistakes are
 * recorded and reading goes on, so one pass can report several of them. Because lines take effect
 * in order, an instrument must be defined before another one builds on it.
 */
#include "engine/synth/sound_parser.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/app/text_words.h"
#include "engine/synth/def_words.h"
#include "engine/synth/pitch.h"
#include "engine/synth/sound_parser_pending.h"
#include "engine/synth/step_notes.h"

namespace reef::synth {
namespace {

// One statement line: the words before any ':' (the first is the keyword) and the steps after it.
struct Statement {
    // Views into the text being parsed, not copies, so they hold only while that text does.
    std::vector<std::string_view> words;
    std::string_view body;
    // Tells a line without a colon from one with nothing after it; the body is empty in both
    // cases.
    bool hasColon = false;
};

// One row of the table below. The setters are lambdas without captures, so they convert to plain
// function pointers and the table can be a compile-time constant.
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

}  // namespace

std::string ParseError::ToString() const {
    return fmt::format("{}:{}: {}", file, line, message);
}

// Looks only at instruments defined outside any sound; those of the sound being read are found
// through FileReader::FindPatch. Returns null for an unknown name.
const Patch* SoundParser::FindInstrument(std::string_view name) const {
    auto it = m_instruments.find(name);
    return it == m_instruments.end() ? nullptr : &it->second;
}

// Reads one file, a statement a line. Each kind of statement has a function of its own, chosen by its
// keyword from kStatements; errors name the file and the line, and a sound with any error is dropped.
class SoundParser::FileReader {
  public:
    FileReader(SoundParser& parser, std::string_view fileName) : m_parser(parser), m_file(fileName) {}

    void Read(std::string_view text);

  private:
    struct StatementKind {
        std::string_view keyword;
        void (FileReader::*read)(const Statement&);
        /// `sound` and `instrument` may stand outside a sound; every other statement belongs inside one.
        bool outsideSound = false;
    };
    // Defined after the class body. A new statement needs a row there as well as its function, or
    // Read reports it as unknown.
    static const StatementKind kStatements[];

    // --- the statements ---------------------------------------------------------------------------
    // Outside a sound:
    void Sound(const Statement& s);
    void Instrument(const Statement& s);
    // Inside a sound:
    void Rate(const Statement& s);
    void Channels(const Statement& s);
    void Loop(const Statement& s);
    void Level(const Statement& s);
    void Gain(const Statement& s);
    void Tail(const Statement& s);
    void Length(const Statement& s);
    void Tempo(const Statement& s);
    void Meter(const Statement& s);
    void Steps(const Statement& s);
    void Bars(const Statement& s);
    void Swing(const Statement& s);
    void Seed(const Statement& s);
    void KeyOf(const Statement& s);
    void Reverb(const Statement& s);
    void Echo(const Statement& s);
    void Pattern(const Statement& s);
    void Voice(const Statement& s);
    void Hit(const Statement& s);

    struct EffectParam {
        std::string_view name;
        double lo, hi;
        // Where EffectOptions writes the value; the caller's settings object must outlive the
        // call.
        float* target;
    };

    /// Records an error at the current line; it drops the sound being read.
    void Error(std::string message);
    /// The one number argument of a statement, within [lo, hi]; false after reporting it.
    bool Number(const Statement& s, double lo, double hi, double& out);
    /// Fills `patch` from the "name=value" words from `first` on; false after reporting the first bad one.
    bool PatchOptions(const Statement& s, size_t first, Patch& patch);
    bool PatchOption(std::string_view word, Patch& patch);
    /// The "name=value" words of a reverb or echo line into `params`' targets; false after reporting the
    /// first bad one. With `beats` (echo), beats=B gives the delay in beats of the sound's tempo.
    bool EffectOptions(const Statement& s, std::initializer_list<EffectParam> params, double* beats);
    /// An instrument of the sound being read, else one defined outside any sound, or null.
    const Patch* FindPatch(std::string_view name) const;
    SoundDef& Def() { return m_pending.def; }

    SoundParser& m_parser;
    const std::string m_file;
    // Raised before a line is examined, so the first line is 1 and errors carry the usual
    // numbering.
    int m_line = 0;
    // The sound being read. Until the first 'sound' line it is inactive, and instruments then go
    // to the parser itself.
    Pending m_pending;
};

// The statements by keyword.
const SoundParser::FileReader::StatementKind SoundParser::FileReader::kStatements[] = {
    {"sound", &FileReader::Sound, true}, {"instrument", &FileReader::Instrument, true},
    {"rate", &FileReader::Rate},         {"channels", &FileReader::Channels},
    {"loop", &FileReader::Loop},         {"level", &FileReader::Level},
    {"gain", &FileReader::Gain},         {"tail", &FileReader::Tail},
    {"length", &FileReader::Length},     {"tempo", &FileReader::Tempo},
    {"meter", &FileReader::Meter},       {"steps", &FileReader::Steps},
    {"bars", &FileReader::Bars},         {"swing", &FileReader::Swing},
    {"seed", &FileReader::Seed},         {"key", &FileReader::KeyOf},
    {"reverb", &FileReader::Reverb},     {"echo", &FileReader::Echo},
    {"pattern", &FileReader::Pattern},   {"voice", &FileReader::Voice},
    {"hit", &FileReader::Hit},
};

// A new reader for each file starts the line count again and leaves no sound open from the file
// before. Shared instruments and errors live in the parser and so carry over from one file to the
// next.
void SoundParser::ParseFile(std::string_view fileName, std::string_view text) {
    FileReader(*this, fileName).Read(text);
}

void SoundParser::FileReader::Read(std::string_view text) {
    size_t pos = 0;
    // The test includes pos equal to the size, so a last line without a line break is still read.
    // For it eol is the size, pos becomes one more, and the loop ends.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view raw = text.substr(pos, eol - pos);
        pos = eol + 1;
        // Counted before blank and comment lines are skipped, or later errors would point too high
        // in the file.
        ++m_line;
        raw = StripComment(raw);
        const std::string_view line = TrimBlanks(raw);
        if (line.empty()) continue;

        Statement s;
        std::string_view head = line;
        // Only the first colon separates the head from the steps; later ones stay in the body.
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            s.hasColon = true;
            head = TrimBlanks(line.substr(0, colon));
            s.body = TrimBlanks(line.substr(colon + 1));
        }
        s.words = SplitWords(head);
        if (s.words.empty()) {
            Error("a statement starts with its keyword, not with ':'");
            continue;
        }
        const StatementKind* kind = nullptr;
        for (const StatementKind& k : kStatements)
            if (k.keyword == s.words.front()) kind = &k;
        // The order of these tests decides the message. Before any sound, an unknown word is
        // reported as belonging inside a sound; the 'unknown statement' message appears only once
        // a sound is open.
        if (kind && kind->outsideSound) {
            (this->*kind->read)(s);
        } else if (!m_pending.active) {
            Error(
                fmt::format("'{}' belongs inside a sound (after a 'sound NAME ...' line)", s.words.front()));
        } else if (!kind) {
            Error(fmt::format("unknown statement '{}'", s.words.front()));
        } else {
            (this->*kind->read)(s);
        }
    }
    // No line marks the end of a sound, so the last one has to be closed here.
    if (m_pending.active) m_parser.Finish(m_pending);
}

// Outside a sound the error is only recorded, as there is nothing to drop. Inside one the failed
// mark stays set until the next 'sound' line replaces the pending state.
void SoundParser::FileReader::Error(std::string message) {
    m_parser.m_errors.push_back({m_file, m_line, std::move(message)});
    if (m_pending.active) m_pending.failed = true;
}

// Demands exactly two words, the keyword and its value. Callers must not use `out` after a false
// result.
bool SoundParser::FileReader::Number(const Statement& s, double lo, double hi, double& out) {
    if (s.words.size() != 2 || !ParseNumber(s.words[1], out) || out < lo || out > hi) {
        Error(fmt::format("'{}' takes one number from {} to {}", s.words[0], lo, hi));
        return false;
    }
    return true;
}

const Patch* SoundParser::FileReader::FindPatch(std::string_view name) const {
    // The sound's own instruments come first, so one of them can hide a shared instrument of the
    // same name for the length of that sound.
    if (auto it = m_pending.instruments.find(name); m_pending.active && it != m_pending.instruments.end())
        return &it->second;
    return m_parser.FindInstrument(name);
}

// --- outside a sound ------------------------------------------------------------------------------

void SoundParser::FileReader::Sound(const Statement& s) {
    // The previous sound must be handed over before its state is replaced on the next line, or it
    // would be lost.
    if (m_pending.active) m_parser.Finish(m_pending);
    m_pending = Pending{};
    // Set before the line is checked. A bad 'sound' line then marks its own sound as failed, and
    // the lines under it are read as part of that sound, not reported one by one as standing
    // outside.
    m_pending.active = true;
    const std::vector<std::string_view>& w = s.words;
    if (w.size() != 3 || !IsName(w[1]) || (w[2] != "music" && w[2] != "effect")) {
        Error("expected 'sound NAME music' or 'sound NAME effect'");
        return;
    }
    SoundDef& d = Def();
    d.name = std::string(w[1]);
    d.file = m_file;
    d.line = m_line;
    // The kind picks the defaults that follow: music loops, at 24000 Hz with a 3 second tail,
    // while an effect plays once, at 44100 Hz with half a second. Later lines in the sound can
    // override them.
    d.music = w[2] == "music";
    d.loop = d.music;
    d.sampleRate = d.music ? 24000 : 44100;
    d.channels = 2;
    d.tail = d.music ? 3.0 : 0.5;
    d.level = d.music ? 0.7f : 0.8f;
    // A default taken from the name, cut to 32 bits; a 'seed' line replaces it.
    d.seed = static_cast<uint32_t>(std::hash<std::string>{}(d.name));
    // The previous sound was finished above, before this search through the sounds the parser
    // holds.
    for (const SoundDef& other : m_parser.m_sounds)
        if (other.name == d.name) Error(fmt::format("the sound '{}' is defined twice", d.name));
}

void SoundParser::FileReader::Instrument(const Statement& s) {
    if (s.hasColon || s.words.size() < 2 || !IsName(s.words[1])) {
        Error("expected 'instrument NAME name=value ...'");
        return;
    }
    // Defining an instrument again starts from its old values.
    Patch patch;
    // FindPatch also sees shared instruments, so redefining one inside a sound starts from the
    // shared values, yet the result is stored in that sound alone.
    if (const Patch* known = FindPatch(s.words[1])) patch = *known;
    patch.name = std::string(s.words[1]);
    // The options work on a local copy, so a bad one leaves any earlier definition as it was.
    if (!PatchOptions(s, 2, patch)) return;
    if (m_pending.active)
        m_pending.instruments[patch.name] = patch;
    else
        m_parser.m_instruments[patch.name] = patch;
}

// Applies the words from left to right, and the order matters: a later option overrides an earlier
// one, and 'base' replaces the whole patch.
bool SoundParser::FileReader::PatchOptions(const Statement& s, size_t first, Patch& patch) {
    for (size_t w = first; w < s.words.size(); ++w)
        if (!PatchOption(s.words[w], patch)) return false;
    return true;
}

bool SoundParser::FileReader::PatchOption(std::string_view word, Patch& patch) {
    std::string_view k, v;
    if (!SplitOption(word, k, v)) {
        Error(fmt::format("'{}' is not a parameter of the form name=value", word));
        return false;
    }
    // Copies everything but the name, including values set earlier on the line: 'cutoff=500
    // base=pad' ends with the cutoff of pad, while 'base=pad cutoff=500' ends with 500.
    if (k == "base") {
        const Patch* base = FindPatch(v);
        if (!base) {
            Error(fmt::format("base instrument '{}' is not defined (yet)", v));
            return false;
        }
        // Saved first because the assignment below overwrites it, and Instrument stores the patch
        // under this name.
        const std::string name = patch.name;
        patch = *base;
        patch.name = name;
    } else if (k == "wave" || k == "wave2") {
        const auto wave = WaveformFromName(v);
        if (!wave) {
            Error(fmt::format("{}={}: the waves are sine, triangle, saw, square, pulse and noise", k, v));
            return false;
        }
        (k == "wave" ? patch.wave : patch.wave2) = *wave;
    } else if (k == "filter") {
        const auto mode = FilterModeFromName(v);
        if (!mode) {
            Error(fmt::format("filter={}: the filters are none, lp, hp and bp", v));
            return false;
        }
        patch.filter = *mode;
    } else if (k == "unison" || k == "oct") {
        int n = 0;
        // The two keys share the whole-number check but not the range: unison takes 1 to 7, oct 0
        // to 8.
        const int lo = k == "unison" ? 1 : 0, hi = k == "unison" ? 7 : 8;
        if (!ParseInteger(v, n) || n < lo || n > hi) {
            Error(fmt::format("{}={}: expected a whole number from {} to {}", k, v, lo, hi));
            return false;
        }
        (k == "unison" ? patch.unison : patch.octave) = n;
    } else if (k == "rate") {
        if (v != "half" && v != "full") {
            Error(fmt::format("rate={}: expected half or full", v));
            return false;
        }
        patch.halfRate = v == "half";
    } else if (k == "pitch") {
        // Read at once, with the key and octave known so far. A 'key' line, or an 'oct' option on
        // the same line, has to come earlier to be taken into account.
        StepNote note{};
        if (std::string e = ParseStepNote(v, m_pending.key, patch.octave, patch.pitch, note); !e.empty()) {
            Error("pitch=" + std::string(v) + ": " + e);
            return false;
        }
        patch.pitch = note.pitch;
    } else {
        // Whatever is not handled above must be a plain number from the table, so a new numeric
        // parameter needs only a row in kPatchParams.
        const PatchParam* param = nullptr;
        for (const PatchParam& p : kPatchParams)
            if (p.name == k) param = &p;
        if (!param) {
            Error(fmt::format("'{}' is not an instrument parameter", k));
            return false;
        }
        double value = 0;
        if (!ParseNumber(v, value) || value < param->min || value > param->max) {
            Error(fmt::format("{}={}: expected a number from {} to {}", k, v, param->min, param->max));
            return false;
        }
        param->set(patch, static_cast<float>(value));
    }
    return true;
}

// --- the sound's settings -------------------------------------------------------------------------

void SoundParser::FileReader::Rate(const Statement& s) {
    if (double v = 0; Number(s, 8000, 48000, v)) Def().sampleRate = static_cast<int>(v);
}

void SoundParser::FileReader::Channels(const Statement& s) {
    double v = 0;
    if (!Number(s, 1, 2, v)) return;
    // Number accepts fractions within its range, so 1.5 gets this far and is turned down here.
    if (v == 1 || v == 2)
        Def().channels = static_cast<int>(v);
    else
        Error("'channels' is 1 or 2");
}

void SoundParser::FileReader::Loop(const Statement& s) {
    if (s.words.size() != 2 || (s.words[1] != "yes" && s.words[1] != "no"))
        Error("'loop' is yes or no");
    else
        Def().loop = s.words[1] == "yes";
}

void SoundParser::FileReader::Level(const Statement& s) {
    if (double v = 0; Number(s, 0.05, 0.99, v)) Def().level = static_cast<float>(v);
}

void SoundParser::FileReader::Gain(const Statement& s) {
    if (double v = 0; Number(s, 0.01, 20.0, v)) Def().gain = static_cast<float>(v);
}

void SoundParser::FileReader::Tail(const Statement& s) {
    if (double v = 0; Number(s, 0.0, 20.0, v)) {
        Def().tail = v;
        // Records that the tail was written out, which the value alone cannot show: 'tail 3' in
        // music equals the default.
        m_pending.tailGiven = true;
    }
}

void SoundParser::FileReader::Length(const Statement& s) {
    // The kind is known by now, because the 'sound' line comes before its settings.
    if (Def().music) {
        Error("music takes its length from its bars; 'length' is for effects");
    } else if (double v = 0; Number(s, 0.01, 60.0, v)) {
        Def().length = v;
        m_pending.lengthGiven = true;
    }
}

void SoundParser::FileReader::Tempo(const Statement& s) {
    if (double v = 0; Number(s, 20, 400, v)) m_pending.tempo = v;
}

void SoundParser::FileReader::Meter(const Statement& s) {
    // The cast drops a fraction, so 3.5 is stored as 3.
    if (double v = 0; Number(s, 1, 16, v)) m_pending.meter = static_cast<int>(v);
}

void SoundParser::FileReader::Steps(const Statement& s) {
    if (double v = 0; Number(s, 1, 64, v)) m_pending.steps = static_cast<int>(v);
}

void SoundParser::FileReader::Bars(const Statement& s) {
    if (double v = 0; Number(s, 1, 128, v)) {
        m_pending.bars = static_cast<int>(v);
        m_pending.barsGiven = true;
    }
}

void SoundParser::FileReader::Swing(const Statement& s) {
    if (double v = 0; Number(s, 0.0, 0.5, v)) m_pending.swing = static_cast<float>(v);
}

void SoundParser::FileReader::Seed(const Statement& s) {
    // The upper bound is the largest 32-bit value, so the cast cannot overflow, and a double holds
    // whole numbers of that size exactly.
    if (double v = 0; Number(s, 0, 4294967295.0, v)) Def().seed = static_cast<uint32_t>(v);
}

void SoundParser::FileReader::KeyOf(const Statement& s) {
    // The word count is tested before either word is read, so a short line gives two empty results
    // and a single error.
    const auto root = s.words.size() == 3 ? PitchClassFromName(s.words[1]) : std::nullopt;
    const auto scale = s.words.size() == 3 ? ScaleFromName(s.words[2]) : std::nullopt;
    if (!root || !scale) {
        Error(
            "expected 'key ROOT SCALE' (ROOT like D or F#; SCALE one of major, minor, dorian, mixolydian, "
            "lydian, phrygian, harmonic_minor, pentatonic, minor_pentatonic)");
        return;
    }
    // Root and scale are set together after both have parsed, so a bad line leaves the earlier key
    // in place.
    m_pending.key.root = *root;
    m_pending.key.scale = *scale;
}

void SoundParser::FileReader::Reverb(const Statement& s) {
    // Starts from the default settings, so a bare 'reverb' line switches the effect on with them.
    // The sound receives the settings only if the whole line was good.
    ReverbSettings rv;
    if (EffectOptions(s, {{"size", 0, 1, &rv.size}, {"damping", 0, 1, &rv.damping}, {"wet", 0, 2, &rv.wet}},
                      nullptr))
        Def().reverb = rv;
}

void SoundParser::FileReader::Echo(const Statement& s) {
    EchoSettings ec;
    // Clears the beats of an earlier 'echo' line. Zero can stand for none given, because
    // EffectOptions accepts only values above 0.
    m_pending.echoBeats = 0.0;
    if (EffectOptions(s,
                      {{"wet", 0, 2, &ec.wet},
                       {"time", 0.01, 4, &ec.time},
                       {"feedback", 0, 0.95, &ec.feedback},
                       {"tone", 200, 20000, &ec.tone}},
                      &m_pending.echoBeats))
        Def().echo = ec;
}

bool SoundParser::FileReader::EffectOptions(const Statement& s, std::initializer_list<EffectParam> params,
                                            double* beats) {
    for (size_t w = 1; w < s.words.size(); ++w) {
        std::string_view k, v;
        double x = 0;
        // ParseNumber runs only if the word split into a name and a value; ok stays false for
        // either kind of failure.
        const bool ok = SplitOption(s.words[w], k, v) && ParseNumber(v, x);
        if (ok && beats && k == "beats") {
            *beats = x;
            // Written as a negated range so that a NaN would be refused as well.
            if (!(x > 0.0 && x <= 8.0)) {
                Error(fmt::format("beats={}: expected a number above 0 up to 8", v));
                return false;
            }
            continue;
        }
        const EffectParam* found = nullptr;
        // A malformed word matches no entry, since ok is false, and so ends in the same error as
        // an unknown name.
        for (const EffectParam& p : params)
            if (ok && p.name == k) found = &p;
        if (!found) {
            Error(fmt::format("'{}' is not a parameter of {}", s.words[w], s.words[0]));
            return false;
        }
        if (x < found->lo || x > found->hi) {
            Error(fmt::format("{}: expected a number from {} to {}", s.words[w], found->lo, found->hi));
            return false;
        }
        *found->target = static_cast<float>(x);
    }
    return true;
}

// --- what the sound plays -------------------------------------------------------------------------

void SoundParser::FileReader::Pattern(const Statement& s) {
    if (!s.hasColon || s.words.size() != 2 || !IsName(s.words[1])) {
        Error("expected 'pattern NAME: steps ...'");
        return;
    }
    std::vector<StepToken> tokens;
    // Each step keeps its line number along with its text, so it can still be traced to its place
    // in the file after this line has been left.
    for (std::string_view w : SplitWords(s.body)) tokens.push_back({w, m_line});
    // Reading goes on and the empty pattern is stored, but the error has already marked the sound
    // as failed.
    if (tokens.empty()) Error(fmt::format("the pattern '{}' has no steps", s.words[1]));
    // A second pattern of the same name in the sound replaces the first.
    m_pending.patterns[std::string(s.words[1])] = std::move(tokens);
}

void SoundParser::FileReader::Voice(const Statement& s) {
    if (!s.hasColon || s.words.size() < 2 || !IsName(s.words[1])) {
        Error("expected 'voice INSTRUMENT [steps=N vel=V oct=N transpose=N gate=G]: steps ...'");
        return;
    }
    Pending::VoiceLine v;
    // The name is not looked up here; it is only kept with its line number.
    v.instrument = s.words[1];
    v.line = m_line;
    bool ok = true;
    for (size_t w = 2; w < s.words.size() && ok; ++w) {
        std::string_view k, val;
        double x = 0;
        ok = SplitOption(s.words[w], k, val) && ParseNumber(val, x);
        // In this chain a malformed word, an unknown name and a value out of range all fall
        // through to the last branch and share one message. Steps and oct must also be whole, so
        // steps=2.5 is refused.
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
            Error(
                fmt::format("'{}' is not a voice option (steps=1..64, vel=0..2, oct=-4..4, "
                            "transpose=-48..48, gate=0.05..1)",
                            s.words[w]));
    }
    // Runs even after a bad option, so a line with both a bad option and no steps reports both.
    for (std::string_view w : SplitWords(s.body)) v.tokens.push_back({w, m_line});
    if (v.tokens.empty()) {
        Error("the voice has no steps after its ':'");
        ok = false;
    }
    // Voices are kept in the order of their lines.
    if (ok) m_pending.voices.push_back(std::move(v));
}

void SoundParser::FileReader::Hit(const Statement& s) {
    if (s.hasColon || s.words.size() < 3 || !IsName(s.words[1])) {
        Error("expected 'hit INSTRUMENT NOTE [at=S|beat=B len=S vel=V to=NOTE]'");
        return;
    }
    Pending::HitLine h;
    h.instrument = s.words[1];
    h.line = m_line;
    // Kept as text; the note is not checked while the line is read.
    h.note = s.words[2];
    for (size_t w = 3; w < s.words.size(); ++w) {
        std::string_view k, val;
        double x = 0;
        bool ok = SplitOption(s.words[w], k, val);
        // Handled before ParseNumber, because its value is a note and would fail as a number.
        if (ok && k == "to") {
            h.slideTo = val;
            continue;
        }
        ok = ok && ParseNumber(val, x);
        if (ok && (k == "at" || k == "beat") && x >= 0 && x <= 600) {
            // Both spellings share one field and the last one wins: 'at=2 beat=3' starts at beat
            // 3. The flag records which unit the number is in.
            h.at = x;
            h.atInBeats = k == "beat";
        } else if (ok && k == "len" && x > 0 && x <= 60) {
            h.length = x;
        } else if (ok && k == "vel" && x >= 0 && x <= 2) {
            h.velocity = static_cast<float>(x);
        } else {
            Error(
                fmt::format("'{}' is not a hit option (at=0..600, beat=0..600, len=0..60, vel=0..2, to=NOTE)",
                            s.words[w]));
            // Stops at the first bad option, so the hit is not added.
            return;
        }
    }
    m_pending.hits.push_back(h);
}

}  // namespace reef::synth
