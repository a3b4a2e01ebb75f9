// The shuffled cycle of spawn points shared by the wave and resource spawners: every point gets a
// uniformly random key in 0..1 and the points are stably sorted by it; their world positions at that
// moment, in that order, are handed out in a cycle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/random.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"

namespace tidekeep {

/// The world positions of `spots` in shuffled order (missing spots are left out).
std::vector<reef::Vec3> ShuffleSpawnPoints(const std::vector<reef::Ref<reef::Transform>>& spots,
                                           reef::Random& random);

/// One thing a spawner made: its template and the point it was made at.
struct SpawnRecord {
    std::string templateName;
    reef::Vec3 point;
};

/// Where the spawners write down what they make, for the trace's detail; nothing while nobody listens.
struct SpawnJournal {
    static inline std::vector<SpawnRecord>* listener = nullptr;
    static void Note(const reef::Template& tpl, reef::Vec3 at) {
        if (listener) listener->push_back({tpl ? tpl->name : std::string(), at});
    }
};

/// The point at `index mod count`; then `index` goes up by one. No point (and no change) when `points` is
/// empty: every spawn point of the scene was gone before the shuffle.
std::optional<reef::Vec3> NextSpawnPoint(const std::vector<reef::Vec3>& points, int32_t& index);

}  // namespace tidekeep
