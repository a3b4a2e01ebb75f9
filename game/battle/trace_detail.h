// TraceDetail: what `--trace-detail` adds to each line of the battle trace, for looking closely at a run
// from outside:
//   units   every fighting figure: its side, position, heading, health, state and attack timer
//   sounds  every sound started since the previous line: its clip, pitch and volume
//   spawns  every figure or resource the spawners made since the previous line: its template and point
// Start it before the scene loads (it listens to the audio and the spawners from then on), then Add the
// detail to each line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace reef {
class Engine;
}

namespace tidekeep {

struct SpawnRecord;

class TraceDetail {
  public:
    /// The words --trace-detail takes.
    static constexpr std::string_view kWords[] = {"units", "sounds", "spawns"};

    TraceDetail();
    /// Stops listening.
    ~TraceDetail();
    TraceDetail(const TraceDetail&) = delete;
    TraceDetail& operator=(const TraceDetail&) = delete;

    /// Starts the detail named by `words` (each one of kWords) on `engine`. Returns the error (an unknown
    /// word) or empty. Call once, before the scene loads.
    std::string Start(reef::Engine& engine, const std::vector<std::string>& words);
    /// Adds the keys asked for to `line` ("units", "sounds", "spawns"), and forgets the sounds and spawns
    /// it listed.
    void Add(reef::Engine& engine, nlohmann::json& line);
    /// Adds the detail to a trace line given as text (one JSON object).
    std::string AddTo(reef::Engine& engine, const std::string& line);

  private:
    class Sounds;
    bool m_units = false;
    std::shared_ptr<Sounds> m_sounds;
    std::unique_ptr<std::vector<SpawnRecord>> m_spawns;
};

}  // namespace tidekeep
