// The text format of the game's sound definitions (assets/sounds/*.txt), parsed into SoundDefs.
//
// One statement a line; '#' starts a comment. Outside any sound, `instrument` lines define instruments
// that every later file may use. `sound NAME music|effect` starts a sound, which runs to the next
// `sound` line or the end of the file:
//
//   sound music_menu music
//   rate 24000                     # samples a second (8000..48000); channels 1|2; level 0.05..0.99
//   gain 1.8                       # a streamed track's fixed gain (0.01..20), for a peak near its level
//   tempo 96                       # beats a minute; meter 4 (beats a bar); steps 8 (steps a bar); bars 8
//   key D dorian                   # root and scale for the scale degrees of patterns
//   swing 0.12                     # every second step comes this fraction of a step late
//   reverb size=0.7 damping=0.4 wet=0.3
//   echo beats=0.75 feedback=0.3 wet=0.25 tone=3000     # or time=SECONDS
//   instrument pad base=soft_pad cutoff=1800            # a local instrument (or override)
//   pattern hook: 5 . 3 . 1 - 2 3 | 5 - - . 6 5 3 .
//   voice lead oct=+1: @hook @hook | 1' - 7 - 6 - 5 - | 3 - - - . . . .
//   voice pad steps=1: 1+3+5 | 6,+1+3 | 4,+6,+1 | 5,+7,+2
//   voice kick: x . . . x . . . X . . . x . o .
//   hit bell C6 at=0.5 len=0.3 vel=0.8 to=G6         # one note at a time in seconds (or beat=)
//
// Steps: a scale degree (1 is the root, 8 the root an octave up; '#'/'b' before it, each ' after it an
// octave up and each , an octave down), a note name (C4, F#3) or a frequency (220hz); notes joined by +
// sound together; x, X and o play the instrument's own pitch (normal, accented, soft); a trailing ! or ?
// accents or softens a step; - holds the notes before, . is a rest, | a bar line (each bar must have the
// voice's steps), @NAME plays a pattern. A voice shorter than the sound repeats to fill it.
//
// Effects take their length from `length SECONDS` or from their last hit; `tail SECONDS` renders on past
// it; `loop yes` makes one loop. Instrument parameters are in patch.h (names: see kPatchParams).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/synth/sound_def.h"

namespace reef::synth {

struct ParseError {
    std::string file;
    int line = 0;
    std::string message;
    /// "file:line: message".
    std::string ToString() const;
};

class SoundParser {
  public:
    /// Parses one definition file. Instruments defined outside a sound stay known for later files; a
    /// sound with any error is left out of sounds() and its errors go to errors().
    void ParseFile(std::string_view fileName, std::string_view text);
    /// The sounds parsed without error, in the order they were defined.
    const std::vector<SoundDef>& sounds() const { return m_sounds; }
    const std::vector<ParseError>& errors() const { return m_errors; }
    /// An instrument defined outside any sound, or null.
    const Patch* FindInstrument(std::string_view name) const;

  private:
    struct Pending;
    class FileReader;  // one function per kind of statement (sound_parser.cpp)
    void Finish(Pending& pending);

    std::map<std::string, Patch, std::less<>> m_instruments;
    std::vector<SoundDef> m_sounds;
    std::vector<ParseError> m_errors;
};

}  // namespace reef::synth
