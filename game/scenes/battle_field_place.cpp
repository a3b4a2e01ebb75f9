#include "game/scenes/battle_field_place.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game/cursor/fire_starter.h"
#include "game/units/canon.h"

namespace tidekeep {

std::vector<reef::Vec2> FieldPlace::TakenPoints() const {
    std::vector<reef::Vec2> taken;
    for (const FieldPlace* other : engine().world().FindAll<FieldPlace>()) {
        if (other == this || other->owner().IsDestroyRequested()) continue;
        taken.push_back(other->transform().position().xy());
    }
    // A mended cannon keeps its broken one's place, and a torch or a wreck is no place to drop onto.
    for (const Canon* cannon : engine().world().FindAll<Canon>())
        taken.push_back(cannon->transform().position().xy());
    for (const FireStarter* fire : engine().world().FindAll<FireStarter>())
        taken.push_back(fire->transform().position().xy());
    return taken;
}

bool FieldPlace::IsFreeOf(const std::vector<reef::Vec2>& taken, reef::Vec2 at) const {
    for (const reef::Vec2 p : taken)
        if (reef::Vec2::Distance(p, at) < clearance) return false;
    return true;
}

bool FieldPlace::IsFree(reef::Vec2 at) const {
    return IsFreeOf(TakenPoints(), at);
}

void FieldPlace::OnCreate() {
    const reef::Vec3 at = transform().position();
    // Nothing moves while the spiral is tried: the taken points are gathered once.
    const std::vector<reef::Vec2> taken = TakenPoints();
    if (IsFreeOf(taken, at.xy())) return;
    if (!onlyOnItsPlace) {
        // A spiral of points a clearance apart, turning by the golden angle so that no two line up.
        constexpr float kGoldenAngle = 2.39996323f;
        for (int i = 1; i <= tries; ++i) {
            const float r = clearance * std::sqrt(static_cast<float>(i));
            const float a = kGoldenAngle * static_cast<float>(i);
            const reef::Vec2 p{at.x + r * std::cos(a), at.y + r * std::sin(a)};
            if (p.x < boundsMin.x || p.x > boundsMax.x || p.y < boundsMin.y || p.y > boundsMax.y) continue;
            if (IsFreeOf(taken, p)) {
                transform().SetPosition({p.x, p.y, at.z});
                return;
            }
        }
    }
    engine().world().Destroy(owner());
}

}  // namespace tidekeep
