#include "game/units/flags.h"

#include <cstring>
#include <span>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "game/units/patrol.h"

namespace tidekeep {
namespace {

void Span(const reef::Ref<reef::LineRenderer>& line, const reef::Ref<reef::Transform>& from,
          const reef::Ref<reef::Transform>& to) {
    reef::LineRenderer* l = line.Get();
    const reef::Transform* a = from.Get();
    const reef::Transform* b = to.Get();
    if (!l || !a || !b) return;
    if (l->pointCount() < 2) l->SetPointCount(2);
    // The flags mostly stand still: a line that holds both ends already, to the bit, is left as it is
    // (the line's own points are compared, so a point set from elsewhere is put back all the same).
    const reef::Vec3 start = a->position(), end = b->position();
    const std::span<const reef::Vec3> points = l->points();
    if (std::memcmp(&points[0], &start, sizeof start) == 0 && std::memcmp(&points[1], &end, sizeof end) == 0)
        return;
    l->SetPoint(0, start);
    l->SetPoint(1, end);
}

}  // namespace

void Flags::OnCreate() {
    if (flagTwo) return;
    const auto* walk = Get<Patrol>();
    RequireThat(walk && !walk->patrolSpots.empty(), "flagTwo",
                "is not set, and the object has no Patrol with a waypoint to take it from");
}

void Flags::OnStart() {
    if (flagTwo) return;
    patrol = Get<Patrol>();
    if (patrol && !patrol->patrolSpots.empty()) flagTwo = patrol->patrolSpots.front();
}

void Flags::OnUpdate() {
    Span(lineOne, flagOne, flagTwo);
    Span(lineTwo, flagTwo, flagThree);
    Span(lineThree, flagThree, flagOne);
}

}  // namespace tidekeep
