#include "engine/render/animator_reactor.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/render_world.h"

namespace reef {

AnimatorReactor::~AnimatorReactor() {
    // Destruction always sends OnDisable first; this only guards against a reactor that never got it.
    if (m_registered) engine().render().Unregister(*this);
}

Animator* AnimatorReactor::animator() const {
    if (Animator* a = m_animator.Get()) return a;
    return owner().FindInParents<Animator>();
}

void AnimatorReactor::Step(float scaledDt, float unscaledDt) {
    Animator* a = m_animator.Get();
    if (!a) {
        // Looked up once and kept while it lives: hundreds of swimming units step every frame.
        a = owner().FindInParents<Animator>();
        m_animator = a;
    }
    if (!a) {
        if (!m_warnedMissing) {
            m_warnedMissing = true;
            engine().log().Warn("{} has an animator reactor but no animator on it or above it",
                                owner().name());
        }
        return;
    }
    const float dt = (useUnscaledTime ? unscaledDt : scaledDt) * a->speed();
    React(*a, std::max(dt, 0.0f));
}

void AnimatorReactor::OnEnable() {
    if (m_registered) return;
    m_registered = true;
    engine().render().Register(*this);
}

void AnimatorReactor::OnDisable() {
    if (!m_registered) return;
    m_registered = false;
    engine().render().Unregister(*this);
    ReturnToRest();
}

}  // namespace reef
