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

namespace {

// Whether `hit` holds for the point of any other FieldPlace not being destroyed, of any cannon or of any
// fire source, asked in that order until one does.
template <class Hit>
bool AnyTaken(const FieldPlace& self, Hit&& hit) {
    for (const FieldPlace* other : self.engine().world().FindAll<FieldPlace>()) {
        if (other == &self || other->owner().IsDestroyRequested()) continue;
        if (hit(other->transform().position().xy())) return true;
    }
    // A mended cannon keeps its broken one's place, and a torch or a wreck is no place to drop onto.
    for (const Canon* cannon : self.engine().world().FindAll<Canon>())
        if (hit(cannon->transform().position().xy())) return true;
    for (const FireStarter* fire : self.engine().world().FindAll<FireStarter>())
        if (hit(fire->transform().position().xy())) return true;
    return false;
}

}  // namespace

std::vector<reef::Vec2> FieldPlace::TakenPoints() const {
    std::vector<reef::Vec2> taken;
    AnyTaken(*this, [&](reef::Vec2 p) {
        taken.push_back(p);
        return false;
    });
    return taken;
}

bool FieldPlace::IsFreeOf(const std::vector<reef::Vec2>& taken, reef::Vec2 at) const {
    for (const reef::Vec2 p : taken)
        if (reef::Vec2::Distance(p, at) < clearance) return false;
    return true;
}

bool FieldPlace::IsFree(reef::Vec2 at) const {
    return !AnyTaken(*this, [&](reef::Vec2 p) { return reef::Vec2::Distance(p, at) < clearance; });
}

void FieldPlace::OnCreate() {
    const reef::Vec3 at = transform().position();
    if (IsFree(at.xy())) return;
    if (!onlyOnItsPlace) {
        // Nothing moves while the spiral is tried: the taken points are gathered once for all its points.
        const std::vector<reef::Vec2> taken = TakenPoints();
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
