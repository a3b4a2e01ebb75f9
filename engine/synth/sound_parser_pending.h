// What SoundParser has read of one sound, before it becomes notes: its settings, instruments, patterns,
// voices and hits as written. Private to the parser (sound_parser.cpp reads the statements,
// sound_parser_notes.cpp turns them into notes). Views point into the text being parsed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/patch.h"
#include "engine/synth/pitch.h"
#include "engine/synth/sound_def.h"
#include "engine/synth/sound_parser.h"

namespace reef::synth {

/// A word of a voice or pattern, and the line it came from.
struct StepToken {
    std::string_view text;
    int line;
};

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
    std::map<std::string, std::vector<StepToken>, std::less<>> patterns;
    struct VoiceLine {
        std::string_view instrument;
        int line = 0;
        int steps = 0;
        float velocity = 1.0f;
        int octave = 0;
        float transpose = 0.0f;
        float gate = 1.0f;
        std::vector<StepToken> tokens;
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

}  // namespace reef::synth
