#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace reef {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

UiRect RectTransform::Layout::canvas() const {
    const Vec2 a = origin + Mul(scale, local.min);
    const Vec2 b = origin + Mul(scale, local.max);
    // A negative scale mirrors; the rectangle on the screen is the same either way round.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    const UiRect& p = parent.local;
    const Vec2 lowAnchor = p.min + Mul(anchorMin, p.size());
    const Vec2 highAnchor = p.min + Mul(anchorMax, p.size());
    const Vec2 size = highAnchor - lowAnchor + sizeDelta;
    const Vec2 pivotPoint = lowAnchor + Mul(highAnchor - lowAnchor, pivot) + anchoredPosition;
    const Vec2 low = pivotPoint - Mul(size, pivot);

    const Vec3 s = transform().localScale();
    const Vec2 k{s.x, s.y};
    Layout out;
    out.local = UiRect::FromMinSize(low, size);
    // Scaling about the pivot: a point x of this rectangle's units lands where the parent would put
    // pivot + k * (x - pivot).
    out.scale = Mul(parent.scale, k);
    out.origin = parent.origin + Mul(parent.scale, Mul(pivotPoint, Vec2{1.0f - k.x, 1.0f - k.y}));
    return out;
}

RectTransform::Layout RectTransform::ParentLayout() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        GameObject& g = t->gameObject();
        if (g.GetComponent<Canvas>()) return ScreenLayout();
        if (const RectTransform* rt = g.GetComponent<RectTransform>()) return rt->layout();
    }
    return ScreenLayout();
}

RectTransform::Layout RectTransform::layout() const {
    if (GetComponent<Canvas>()) return ScreenLayout();
    return LayoutIn(ParentLayout());
}

void RectTransform::MoveInCanvas(Vec2 canvasDelta) {
    const Vec2 s = ParentLayout().scale;
    // A parent scaled to nothing cannot be moved within; leave the position alone.
    if (s.x != 0.0f) anchoredPosition.x += canvasDelta.x / s.x;
    if (s.y != 0.0f) anchoredPosition.y += canvasDelta.y / s.y;
}

RectTransform& CreateUiObject(Transform& parent, std::string name) {
    GameObject& obj = parent.engine().CreateObject(std::move(name), &parent);
    return obj.AddComponent<RectTransform>();
}

}  // namespace reef
