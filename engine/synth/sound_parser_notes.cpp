// SoundParser::Finish: a sound's statements become notes. Patterns expand in place, bars are checked
// against the voice's steps, a short voice repeats through the sound, swing delays the off-steps,
// legato notes glide, hits land at their times; any error leaves the sound out.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/synth/sound_parser.h"
#include "engine/synth/sound_parser_pending.h"
#include "engine/synth/step_notes.h"

namespace reef::synth {

// Runs in two passes, voices and then hits, both adding to d.notes and pushing `end` to the latest
// finish. A faulty voice or hit is skipped with `continue` rather than ending the run, so one call
// can report errors from several lines; p.failed then keeps the whole sound out at the end.
void SoundParser::Finish(Pending& p) {
    SoundDef& d = p.def;
    const auto error = [&](int line, std::string message) {
        m_errors.push_back({d.file, line, std::move(message)});
        p.failed = true;
    };
    // A sound that already failed while its statements were read adds no further errors here.
    if (p.failed) return;

    // At tempo 96 and meter 4 a bar lasts 60 / 96 * 4 = 2.5 seconds, so 8 bars of music last 20.
    const double barSeconds = 60.0 / p.tempo * p.meter;
    if (d.music) d.length = barSeconds * p.bars;
    // An echo given in beats becomes seconds here, where the sound's tempo is settled: 0.75 beats
    // at 96 is about 0.47 seconds.
    if (p.echoBeats > 0.0 && d.echo) d.echo->time = static_cast<float>(p.echoBeats * 60.0 / p.tempo);

    // Voices and hits that name the same instrument share one entry in d.patches, and their notes
    // refer to it by index.
    std::map<std::string, int, std::less<>> patchIndex;
    auto resolve = [&](std::string_view name, int line) -> int {
        if (auto it = patchIndex.find(name); it != patchIndex.end()) return it->second;
        const Patch* patch = nullptr;
        // The sound's own instruments are searched first, so a local one hides a shared one of the
        // same name.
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
        // This reference stays valid only until d.patches grows again, so it must be taken after
        // resolve() and not kept past this voice.
        const Patch& pt = d.patches[static_cast<size_t>(patch)];
        const int steps = v.steps > 0 ? v.steps : p.steps;

        // Patterns expand in place; a pattern may play others, but not itself.
        std::vector<StepToken> flat;
        bool ok = true;
        // A lambda can't name itself, so it is handed itself as `self`. Once `ok` is false, every
        // level of the recursion stops at its next token.
        auto expand = [&](auto&& self, const std::vector<StepToken>& tokens, int depth) -> void {
            for (const StepToken& t : tokens) {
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
                    // The voice's own tokens are depth 0, so patterns may nest nine deep; a tenth
                    // level counts as a loop, which is what ends the recursion.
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
        for (const StepToken& t : flat) {
            if (t.text == "|") {
                // Position is counted from the voice's start, so with 8 steps a bar a line passes
                // after step 0, 8 or 16 but not after 7.
                if (step % steps != 0) {
                    error(t.line,
                          fmt::format(
                              "the bar before this '|' (bar {}) has {} steps; this voice's bars have {}",
                              step / steps + 1, sinceBarLine % steps == 0 ? sinceBarLine : step % steps,
                              steps));
                    ok = false;
                    break;
                }
                // A bar line takes no time and leaves `open` alone, so a '-' after it can still
                // hold a note from the bar before.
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
                // `open` is true only after a note was pushed, so `held` isn't empty here. "3 - -"
                // from step 0 ends with start 0 and end 3.
                held.back().end = step + 1;
            } else {
                if (std::string e = ParseStep(t.text, p.key, pt.octave + v.octave, pt.pitch, notes);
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
        // Counted in this voice's own steps: 8 bars at 8 steps make 64, so a voice of 32 steps
        // plays twice. In an effect the voice sets the count itself and plays once.
        const int soundSteps = d.music ? p.bars * steps : step;
        // The test for zero must come first, as it guards the remainder from dividing by zero.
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
            // Maps the voice's step onto the sound's grid. With 16 steps over a grid of 8, step 2
            // lands on grid step 1 and is delayed, while step 1 lands on 0.5 and isn't. At 2.5
            // seconds a bar, swing 0.12 adds 0.12 * 2.5 / 8 = 0.0375 seconds.
            const double gridPos = static_cast<double>(s) * p.steps / steps;
            if (p.swing > 0.0f && gridPos == std::floor(gridPos) && static_cast<long long>(gridPos) % 2 == 1)
                t += p.swing * barSeconds / p.steps;
            return t;
        };
        // Marks where this voice's notes begin, so that the loop glide below can find the first
        // one.
        const size_t first = d.notes.size();
        for (int r = 0; r < repeats; ++r) {
            for (size_t h = 0; h < held.size(); ++h) {
                const Held& hn = held[h];
                const int s0 = r * step + hn.start, s1 = r * step + hn.end;
                // Legato means no rest between two entries. The first entry of a repeat is
                // compared with the last entry of the previous pass, so the voice also glides
                // across its own seam.
                const bool legato =
                    h > 0 ? held[h - 1].end == hn.start : (r > 0 && hn.start == 0 && held.back().end == step);
                const Held& before = h > 0 ? held[h - 1] : held.back();
                for (const StepNote& n : hn.notes) {
                    Note note;
                    note.start = time(s0);
                    // Both ends go through time(), so a note that starts on a swung step and ends
                    // on a straight one is shorter by the delay.
                    note.length = (time(s1) - time(s0)) * v.gate;
                    note.pitch = n.pitch + v.transpose;
                    note.velocity = n.velocity * v.velocity;
                    note.patch = patch;
                    // Only single notes glide, since a chord on either side gives no one pitch to
                    // start from or reach.
                    if (legato && hn.notes.size() == 1 && before.notes.size() == 1)
                        note.glideFrom = before.notes[0].pitch + v.transpose;
                    d.notes.push_back(note);
                }
                // Uses the step's full end, not the gated length, so a short gate doesn't shorten
                // the sound.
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
        if (std::string e = ParseStep(h.note, p.key, pt.octave, pt.pitch, notes); !e.empty()) {
            error(h.line, e);
            continue;
        }
        StepNote to{};
        if (!h.slideTo.empty()) {
            // The target is a single note, so when the hit is a chord all its notes slide to the
            // same pitch.
            if (std::string e = ParseStepNote(h.slideTo, p.key, pt.octave, pt.pitch, to); !e.empty()) {
                error(h.line, "to=" + std::string(h.slideTo) + ": " + e);
                continue;
            }
        }
        for (const StepNote& n : notes) {
            Note note;
            // A hit at beat 2 with tempo 96 starts at 1.25 seconds; swing isn't applied to hits.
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
    // Without a given length, an effect lasts until its latest voice step or hit ends. Music has
    // its length from its bars already.
    if (!d.music && !p.lengthGiven) d.length = end;
    // `d` refers to p.def, which is moved from here, so neither it nor error(), which reads
    // d.file, should be used afterwards.
    m_sounds.push_back(std::move(d));
}

}  // namespace reef::synth
