/*
 * Adds optional detail to a JSON trace line: a snapshot of the living units, and the sounds and
 * spawns gathered since the previous line. Start switches each kind on by name and hooks up the
 * collectors, which then fill up between calls. AddTo parses a line, lets Add put in the enabled
 * lists and empty the collectors, and writes the line out again.
 */
#include "game/battle/trace_detail.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "game/units/bullet.h"
#include "game/units/unit_behaviour.h"
#include "game/world/spawn_points.h"

namespace tidekeep {
namespace {

const char* StateName(UnitBehaviour::State s) {
    switch (s) {
        case UnitBehaviour::State::Active:
            return "active";
        case UnitBehaviour::State::Burning:
            return "burning";
        case UnitBehaviour::State::Flying:
            return "flying";
        case UnitBehaviour::State::Dead:
            return "dead";
    }
    return "unknown";
}

}  // namespace

// The sounds started since the last line, as the audio system reports them.
class TraceDetail::Sounds final : public reef::AudioRecorder {
  public:
    // Stop events are dropped; other kinds are kept, with the kind's name alongside.
    void Record(const reef::AudioEvent& e) override {
        if (e.kind == reef::AudioEventKind::Stop) return;
        played.push_back({{"clip", e.clip},
                          {"pitch", e.pitch},
                          {"volume", e.volume},
                          {"kind", std::string(reef::AudioEventKindName(e.kind))}});
    }
    nlohmann::json played = nlohmann::json::array();
};

TraceDetail::TraceDetail() = default;

TraceDetail::~TraceDetail() {
    // Unhooks the journal only while it still points at this object's list, so a listener
    // installed later by another owner stays in place. Without this the journal would keep a
    // pointer to a destroyed vector.
    if (m_spawns && SpawnJournal::listener == m_spawns.get()) SpawnJournal::listener = nullptr;
}

// An empty result means success. Words take effect one by one, so "units" followed by an unknown
// word returns the error with units already on. The message quotes at most 40 characters of the
// bad word.
std::string TraceDetail::Start(reef::Engine& engine, const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (w == "units") {
            m_units = true;
        } else if (w == "sounds") {
            m_sounds = std::make_shared<Sounds>();
            engine.audio().SetRecorder(m_sounds);
        } else if (w == "spawns") {
            m_spawns = std::make_unique<std::vector<SpawnRecord>>();
            SpawnJournal::listener = m_spawns.get();
        } else {
            return "unknown detail \"" + w.substr(0, 40) + "\" (units, sounds or spawns)";
        }
    }
    return {};
}

// Expects `line` to be a JSON object. An enabled kind gets its key even when its list is empty.
void TraceDetail::Add(reef::Engine& engine, nlohmann::json& line) {
    using nlohmann::json;
    if (m_units) {
        json units = json::array();
        for (const UnitBehaviour* u : engine.world().FindAll<UnitBehaviour>()) {
            if (u->state() == UnitBehaviour::State::Dead || u->Get<Bullet>()) continue;  // as unitsPlayer
            const reef::Vec3 at = u->transform().position();
            units.push_back({{"side", u->isEnemy ? "enemy" : "player"},
                             {"name", u->owner().name()},
                             {"x", at.x},
                             {"y", at.y},
                             {"heading", u->transform().eulerDegrees().z},
                             {"health", u->health},
                             {"state", StateName(u->state())},
                             {"attackTimer", u->currentTime}});
        }
        line["units"] = std::move(units);
    }
    if (m_sounds) {
        line["sounds"] = std::move(m_sounds->played);
        // A fresh array replaces the moved-from value, so an interval without sounds is written as
        // [] and not as null.
        m_sounds->played = json::array();
    }
    if (m_spawns) {
        json spawns = json::array();
        for (const SpawnRecord& s : *m_spawns)
            spawns.push_back({{"template", s.templateName}, {"x", s.point.x}, {"y", s.point.y}});
        // Clears the vector in place, because the journal's listener points at this very object.
        m_spawns->clear();
        line["spawns"] = std::move(spawns);
    }
}

std::string TraceDetail::AddTo(reef::Engine& engine, const std::string& line) {
    if (!m_units && !m_sounds && !m_spawns) return line;
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // Text that is not JSON passes through unchanged, and since Add is skipped, the gathered
    // sounds and spawns wait for the next line that parses.
    if (j.is_discarded()) return line;
    Add(engine, j);
    // The output is compact and its keys are sorted, as nlohmann::json stores them, so
    // {"b":1,"a":2} comes back with "a" first. Invalid UTF-8, for instance in an object's name, is
    // replaced where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tidekeep
