/*
 * Turns a list of spots into one shuffled list of positions, then walks it round through an index
 * that the caller keeps between calls.
 */
#include "game/world/spawn_points.h"

#include <algorithm>

namespace tidekeep {

std::vector<reef::Vec3> ShuffleSpawnPoints(const std::vector<reef::Ref<reef::Transform>>& spots,
                                           reef::Random& random) {
    struct Keyed {
        float key;
        reef::Vec3 position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(spots.size());
    for (const auto& spot : spots) {
        // Drawn before the null check, so a missing spot uses up a random value too.
        const float key = random.Value();
        if (spot) keyed.push_back({key, spot->position()});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<reef::Vec3> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.position);
    return out;
}

std::optional<reef::Vec3> NextSpawnPoint(const std::vector<reef::Vec3>& points, int32_t& index) {
    if (points.empty()) return std::nullopt;
    const auto count = static_cast<int32_t>(points.size());
    // C++ % keeps the sign: index -1 of 4 points gives (-1 + 4) % 4 = 3.
    const reef::Vec3 p = points[static_cast<size_t>(((index % count) + count) % count)];
    ++index;
    return p;
}

}  // namespace tidekeep
