// Fuzz target: the sound definition parser. The game's own definitions are compiled in, but the parser
// reads any text it is given (a modder's file, a bad edit): it must report errors, never crash, and every
// sound it accepts must hold values in the ranges the renderer expects.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/synth/sound_parser.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    reef::synth::SoundParser parser;
    // Twice: instruments of the first file stay known for the second, as with the game's files.
    parser.ParseFile("fuzz.txt", text);
    parser.ParseFile("again.txt", text);
    for (const reef::synth::ParseError& e : parser.errors()) Require(e.line >= 0 && !e.ToString().empty());
    for (const reef::synth::SoundDef& s : parser.sounds()) {
        Require(!s.name.empty());
        Require(s.sampleRate >= 8000 && s.sampleRate <= 48000);
        Require(s.channels == 1 || s.channels == 2);
        Require(std::isfinite(s.length) && s.length >= 0.0);
        Require(std::isfinite(s.tail) && s.tail >= 0.0);
        for (const reef::synth::Note& n : s.notes) {
            Require(n.patch >= 0 && static_cast<size_t>(n.patch) < s.patches.size());
            Require(std::isfinite(n.start) && std::isfinite(n.length) && std::isfinite(n.pitch));
            Require(std::isfinite(n.velocity));
        }
    }
    return 0;
}
