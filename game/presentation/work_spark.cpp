/*
 * Polls a work counter each frame: a changed count refills the time left, and that time drives the
 * spark's alpha and scale through Apply. OnStart has to come first, as it takes the starting count
 * and the sprite's own scale.
 */
#include "game/presentation/work_spark.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace tidekeep {

float WorkSpark::AlphaAt(float t) const {
    if (!(seconds > 0.0f) || t < 0.0f || t >= seconds) return 0.0f;
    // Full for its first third, then fading out.
    const float third = seconds / 3.0f;
    // With seconds at 0.6, t = 0.4 gives 1 - 0.2 / 0.4 = 0.5.
    return t < third ? 1.0f : 1.0f - (t - third) / (seconds - third);
}

float WorkSpark::SizeAt(float t) const {
    if (!(seconds > 0.0f) || t < 0.0f) return popFrom;
    const float grown = std::min(1.0f, t / (seconds / 3.0f));
    return popFrom + (1.0f - popFrom) * grown;
}

void WorkSpark::OnStart() {
    if (workDone) m_seen = workDone();
    if (!spark) return;
    m_ownScale = spark->transform().localScale().x;
    Apply(seconds);  // hidden until the first work
}

void WorkSpark::OnUpdate() {
    if (workDone) {
        const int done = workDone();
        // Several units of work between two updates give one spark, and new work restarts one that
        // is showing.
        if (done != m_seen) m_left = seconds;
        m_seen = done;
    }
    if (m_left <= 0.0f) return;
    m_left = std::max(0.0f, m_left - engine().time().DeltaTime());
    // At the end this passes `seconds`, where AlphaAt is 0, so the spark is hidden before the
    // early return stops further calls.
    Apply(seconds - m_left);
}

void WorkSpark::Apply(float t) {
    if (!spark) return;
    reef::Color c = spark->color();
    c.a = AlphaAt(t);
    spark->SetColor(c);
    const float s = m_ownScale * SizeAt(t);
    spark->transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace tidekeep
