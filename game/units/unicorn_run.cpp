/*
 * Moves the object straight towards one goal at a time, castle before princess, from a list built
 * at start, and calls Unicorn::Delete once the index has passed the end.
 */
#include "game/units/unicorn_run.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/units/unicorn.h"

namespace tidekeep {

void UnicornRun::OnCreate() {
    unicorn = Get<Unicorn>();
    RequireThat(static_cast<bool>(unicorn), "unicorn",
                "needs a Unicorn on the same object, which the run ends");
}

void UnicornRun::OnStart() {
    for (const char* tag : {"Castle", "Princess"})
        if (reef::GameObject* goal = engine().FindTagged(tag)) m_goals.emplace_back(goal->transform());
}

void UnicornRun::OnUpdate() {
    // A goal that is gone (the princess killed) is skipped.
    while (m_next < m_goals.size() && !m_goals[m_next]) ++m_next;
    // An empty list ends here too: with neither goal found, the first update deletes the unicorn.
    if (m_next >= m_goals.size()) {
        unicorn->Delete();
        return;
    }
    const reef::Vec2 goal = m_goals[m_next]->position().xy();
    const reef::Vec2 from = transform().position().xy();
    const reef::Vec2 to = reef::Vec2::StepToward(from, goal, speed * engine().time().DeltaTime());
    transform().SetPosition({to.x, to.y, 0.0f});
    // A purely vertical step keeps the last facing instead of flipping it back to the left.
    if (look && to.x != from.x) look->SetFlipX(to.x > from.x);
    if (reef::Vec2::Distance(to, goal) < kArriveDistance) ++m_next;
}

}  // namespace tidekeep
