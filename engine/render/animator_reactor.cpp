#include "engine/render/animator_reactor.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/render_world.h"

namespace reef {

AnimatorReactor::~AnimatorReactor() {
    // Destruction always sends OnDisable first; this only guards against a reactor that never got it.
    if (m_registered) System<RenderWorld>().Unregister(*this);
}

Animator* AnimatorReactor::animator() const {
    if (Animator* a = m_animator.Get()) return a;
    return owner().FindInParents<Animator>();
}

Animator* AnimatorReactor::FindAnimator() {
    // Looked up once and kept while it lives: hundreds of swimming units step every frame.
    Animator* a = owner().FindInParents<Animator>();
    m_animator = a;
    if (!a && !m_warnedMissing) {
        m_warnedMissing = true;
        System<Log>().Warn("{} has an animator reactor but no animator on it or above it", owner().name());
    }
    return a;
}

void AnimatorReactor::OnEnable() {
    if (m_registered) return;
    m_registered = true;
    System<RenderWorld>().Register(*this);
}

void AnimatorReactor::OnDisable() {
    if (!m_registered) return;
    m_registered = false;
    System<RenderWorld>().Unregister(*this);
    ReturnToRest();
}

}  // namespace reef
