// reef::ClipLibrary: the game's sounds by name ("music_wave_1", "sfx_place"). The platform fills it at
// start from the synthesizer; headless runs that never fill it get short silent stand-ins, so the game's
// logic (which clip plays when) is the same with and without sound.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace reef {

class Log;

class ClipLibrary {
  public:
    /// Adds or replaces a clip under its own name.
    void Add(AudioClipRef clip);
    /// The clip named `name`, or empty.
    AudioClipRef Find(std::string_view name) const;
    /// The clip named `name`; an unknown name gets a silent 0.1 s stand-in (kept, so the same name gives
    /// the same clip every time), with a warning once the library is complete.
    AudioClipRef Get(std::string_view name);
    /// Says that every sound of the game is now in the library (the platform calls it once the sounds are
    /// made): from then on an unknown name logs one warning naming it, then keeps its stand-in.
    void ReportUnknownNamesTo(Log& log) { m_log = &log; }
    /// Every clip, by name.
    std::vector<AudioClipRef> All() const;
    size_t size() const { return m_clips.size(); }

  private:
    std::map<std::string, AudioClipRef, std::less<>> m_clips;
    Log* m_log = nullptr;
};

}  // namespace reef
