/*
 * Moves a content rectangle inside a view rectangle by drag, wheel or set position, and reports
 * the movement through onChange. GetBounds measures both in canvas space and OffsetFor tells how
 * far a planned move would leave a gap at an end. Drags place the content in OnUiEvent, while
 * OnUpdate measures its speed; once the drag ends, OnUpdate uses that speed to glide, spring back
 * or stop. OnUpdate also compares the rectangles with those of the last frame, so moves made from
 * elsewhere raise onChange too.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"

namespace reef {
namespace {

constexpr float kTolerance = 0.001f;  // pixels: closer than this to an end counts as at the end
constexpr float kStopSpeed = 1.0f;    // pixels per second: slower than this stops

float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// How far a drag past an end really moves the content: less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result stays below viewSize however far the pull goes: with a view of 100, a pull of 20
    // gives about 9.9 and a pull of 100 about 35.5.
    const float pulled = 1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (output > target)) {  // would overshoot: stop at the target
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Get<RectTransform>();
}

bool ScrollRect::GetBounds(Bounds& out) const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewRect();
    if (!c || !v) return false;
    out.view = v->canvasRect();
    out.content = c->canvasRect();
    for (int a = 0; a < 2; ++a) {
        // Widens small content to the view's size so that the other methods find no gap when it is
        // at rest. With a view of 0..100 and content at 60..100 with pivot 1, the excess is 60 and
        // the bounds become 0..100.
        const float excess = Axis(out.view.size(), a) - Axis(out.content.size(), a);
        if (excess > 0.0f) {
            // Content smaller than the view: it rests at the side its pivot names.
            Axis(out.content.min, a) -= excess * Axis(c->pivot, a);
            Axis(out.content.max, a) = Axis(out.content.min, a) + Axis(out.view.size(), a);
        }
    }
    return true;
}

// Returns the correction to add to `delta` so that the content still covers the view. With a view
// of 0..100, content at -50..150 and a delta of 60, the low edge would land at 10, so the
// correction is -10. GetBounds makes the content at least as large as the view, so a real gap can
// open at one end only.
Vec2 ScrollRect::OffsetFor(const Bounds& b, Vec2 delta) const {
    Vec2 offset{};
    const Vec2 mask = AxisMask();
    for (int a = 0; a < 2; ++a) {
        if (Axis(mask, a) == 0.0f) continue;
        const float minOffset = Axis(b.view.min, a) - (Axis(b.content.min, a) + Axis(delta, a));
        const float maxOffset = Axis(b.view.max, a) - (Axis(b.content.max, a) + Axis(delta, a));
        if (minOffset < -kTolerance) {
            Axis(offset, a) = minOffset;
        } else if (maxOffset > kTolerance) {
            Axis(offset, a) = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::MoveContent(Vec2 canvasDelta) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 mask = AxisMask();
    const Vec2 d{canvasDelta.x * mask.x, canvasDelta.y * mask.y};
    if (d.x != 0.0f || d.y != 0.0f) c->MoveInCanvas(d);
}

Vec2 ScrollRect::scrollPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    Vec2 out{};
    for (int a = 0; a < 2; ++a) {
        // 0 means the low edges meet and 1 the high edges: a view of 0..100 over content at
        // -50..150 gives 50 / 100 = 0.5. The value is not clamped, so it leaves 0..1 while the
        // content is pulled past an end.
        const float hidden = Axis(b.content.size(), a) - Axis(b.view.size(), a);
        const float fromLow = Axis(b.view.min, a) - Axis(b.content.min, a);
        if (hidden <= kTolerance) {
            Axis(out, a) = fromLow > kTolerance ? 1.0f : 0.0f;
        } else {
            Axis(out, a) = fromLow / hidden;
        }
    }
    return out;
}

void ScrollRect::SetScrollPosition(Vec2 position) {
    Bounds b;
    if (!GetBounds(b)) return;
    StopMovement();
    Vec2 delta{};
    for (int a = 0; a < 2; ++a) {
        const float t = Axis(position, a);
        const float hidden = Axis(b.content.size(), a) - Axis(b.view.size(), a);
        // An axis with nothing hidden, or with a NaN or infinite position, keeps its place.
        if (!std::isfinite(t) || hidden <= 0.0f) continue;
        const float goalMin = Axis(b.view.min, a) - math::ClampUnit(t) * hidden;
        Axis(delta, a) = goalMin - Axis(b.content.min, a);
    }
    // Setting a position moves the content on both axes, whatever the scroll flags say.
    if (RectTransform* c = content.Get(); c && (delta.x != 0.0f || delta.y != 0.0f)) c->MoveInCanvas(delta);
}

void ScrollRect::SetVerticalScroll(float y) {
    // The horizontal position is read and set again, so if it was past an end it is clamped back
    // as well.
    SetScrollPosition({scrollPosition().x, y});
}

void ScrollRect::SetHorizontalScroll(float x) {
    SetScrollPosition({x, scrollPosition().y});
}

bool ScrollRect::WantsUiEvent(UiEventType type) const {
    switch (type) {
        case UiEventType::PointerDown:
        case UiEventType::BeginDrag:
        case UiEventType::Drag:
        case UiEventType::EndDrag:
        case UiEventType::Scroll:
            return true;
        default:
            return false;
    }
}

void ScrollRect::OnUiEvent(UiEventType type, PointerEventData& data) {
    const RectTransform* c = content.Get();
    if (!c) return;
    switch (type) {
        case UiEventType::PointerDown:
            StopMovement();  // a touch catches a gliding list
            break;
        case UiEventType::BeginDrag:
            m_dragging = true;
            m_pointerStart = data.position;
            // Drag works from these two starting points instead of adding up steps, so the
            // rubber-band reduction is not applied again on top of itself with each event.
            m_contentStart = c->canvasRect().min;
            StopMovement();
            break;
        case UiEventType::Drag: {
            Bounds b;
            if (!m_dragging || !GetBounds(b)) break;
            const Vec2 current = c->canvasRect().min;
            Vec2 goal = m_contentStart + (data.position - m_pointerStart);
            const Vec2 offset = OffsetFor(b, goal - current);
            // This puts the goal exactly at the end. Elastic movement then subtracts the reduced
            // pull, which has the sign of the correction, and so lands a little past the end
            // again.
            goal += offset;
            for (int a = 0; a < 2; ++a) {
                if (Axis(offset, a) == 0.0f) continue;
                // Past an end: elastic gives way a little, clamped not at all.
                if (movementType == MovementType::Elastic)
                    Axis(goal, a) -= RubberDelta(Axis(offset, a), Axis(b.view.size(), a));
            }
            MoveContent(goal - current);
            break;
        }
        case UiEventType::EndDrag:
            m_dragging = false;
            break;
        case UiEventType::Scroll: {
            Bounds b;
            if (!GetBounds(b)) break;
            const float turn = data.scrollDelta.y * scrollSensitivity;
            // Turning the wheel up shows what is above (or, scrolling sideways only, to the left).
            Vec2 delta = vertical ? Vec2{0.0f, -turn} : Vec2{turn, 0.0f};
            delta += OffsetFor(b, delta);  // the wheel stops at the ends
            MoveContent(delta);
            break;
        }
        default:
            break;
    }
}

void ScrollRect::OnStart() {
    Bounds b;
    if (GetBounds(b)) {
        m_prevView = b.view;
        m_prevContent = content->canvasRect();
        m_prevContentMin = m_prevContent.min;
        m_havePrev = true;
    }
}

void ScrollRect::OnUpdate() {
    const float dt = System<Time>().UnscaledDeltaTime();
    Bounds b;
    if (!GetBounds(b)) return;
    const Vec2 mask = AxisMask();
    // While a drag is on, the pointer alone places the content; springing and gliding wait until
    // it ends.
    if (!m_dragging && dt > 0.0f) {
        const Vec2 offset = OffsetFor(b, {});
        if (offset.x != 0.0f || offset.y != 0.0f || m_velocity.x != 0.0f || m_velocity.y != 0.0f) {
            Vec2 move{};
            for (int a = 0; a < 2; ++a) {
                float& v = Axis(m_velocity, a);
                if (Axis(mask, a) == 0.0f) {
                    v = 0.0f;
                } else if (movementType == MovementType::Elastic && Axis(offset, a) != 0.0f) {
                    // Starting from 0 with the gap as target makes the result this frame's step.
                    // The speed in `v` carries over to the next frame, which keeps the spring
                    // smooth.
                    Axis(move, a) = SmoothDamp(0.0f, Axis(offset, a), v, elasticity, dt);
                    if (std::fabs(v) < kStopSpeed) v = 0.0f;
                } else if (inertia) {
                    // decelerationRate is the share of speed left after one second, so the glide
                    // does not depend on the frame rate: at 0.25, a speed of 800 falls to 400 in
                    // half a second.
                    v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                    if (std::fabs(v) < kStopSpeed) v = 0.0f;
                    Axis(move, a) = v * dt;
                } else {
                    v = 0.0f;
                }
            }
            if (movementType == MovementType::Clamped) {
                // Cuts the step short at the end and drops the speed on that axis, so the glide
                // does not go on pushing against it.
                const Vec2 back = OffsetFor(b, move);
                move += back;
                if (back.x != 0.0f) m_velocity.x = 0.0f;
                if (back.y != 0.0f) m_velocity.y = 0.0f;
            }
            MoveContent(move);
        }
    }
    // Read again after the move, and without the widening that GetBounds applies to small content.
    const UiRect contentNow = content->canvasRect();
    if (m_dragging && inertia && dt > 0.0f && m_havePrev) {
        const Vec2 measured = (contentNow.min - m_prevContentMin) / dt;
        // Blends the measured speed in gradually, so one jerky frame does not decide the glide: at
        // 0.02 seconds a frame, a fifth of the difference is taken.
        const float t = std::min(1.0f, dt * 10.0f);
        m_velocity = {m_velocity.x + (measured.x - m_velocity.x) * t,
                      m_velocity.y + (measured.y - m_velocity.y) * t};
        m_velocity = {m_velocity.x * mask.x, m_velocity.y * mask.y};
    }
    const UiRect viewNow = viewRect()->canvasRect();
    const bool changed = !m_havePrev || viewNow != m_prevView || contentNow != m_prevContent;
    // Stored before onChange is raised, so a move made by a listener shows up as a change in the
    // next update.
    m_prevView = viewNow;
    m_prevContent = contentNow;
    m_prevContentMin = contentNow.min;
    m_havePrev = true;
    if (changed) onChange.Raise(scrollPosition());
}

void ScrollRect::OnEnable() {
    System<Ui>().Register(*this);
}

void ScrollRect::OnDisable() {
    // A drag left marked as running would keep OnUpdate from gliding or springing back after the
    // list is enabled again.
    m_dragging = false;
    StopMovement();
    System<Ui>().Unregister(*this);
}

}  // namespace reef
