#include "game/scenes/battle_field_place.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "game/cursor/fire_starter.h"
#include "game/units/canon.h"

namespace tidekeep {

bool FieldPlace::IsFree(reef::Vec2 at) const {
    for (const FieldPlace* other : engine().world().FindAll<FieldPlace>()) {
        if (other == this || other->owner().IsDestroyRequested()) continue;
        if (reef::Vec2::Distance(other->transform().position().xy(), at) < clearance) return false;
    }
    // A mended cannon keeps its broken one's place, and a torch or a wreck is no place to drop onto.
    for (const Canon* cannon : engine().world().FindAll<Canon>())
        if (reef::Vec2::Distance(cannon->transform().position().xy(), at) < clearance) return false;
    for (const FireStarter* fire : engine().world().FindAll<FireStarter>())
        if (reef::Vec2::Distance(fire->transform().position().xy(), at) < clearance) return false;
    return true;
}

void FieldPlace::OnCreate() {
    const reef::Vec3 at = transform().position();
    if (IsFree(at.xy())) return;
    if (!onlyOnItsPlace) {
        // A spiral of points a clearance apart, turning by the golden angle so that no two line up.
        constexpr float kGoldenAngle = 2.39996323f;
        for (int i = 1; i <= tries; ++i) {
            const float r = clearance * std::sqrt(static_cast<float>(i));
            const float a = kGoldenAngle * static_cast<float>(i);
            const reef::Vec2 p{at.x + r * std::cos(a), at.y + r * std::sin(a)};
            if (p.x < boundsMin.x || p.x > boundsMax.x || p.y < boundsMin.y || p.y > boundsMax.y) continue;
            if (IsFree(p)) {
                transform().SetPosition({p.x, p.y, at.z});
                return;
            }
        }
    }
    engine().world().Destroy(owner());
}

}  // namespace tidekeep
