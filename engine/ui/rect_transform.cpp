#include "engine/ui/rect_transform.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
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
    anchorLow = {0, 0};
    anchorHigh = {1, 1};
    anchorOffset = {};
    extraSize = {};
}

RectTransform::Layout RectTransform::LayoutIn(const Layout& parent) const {
    const UiRect& p = parent.local;
    const Vec2 lowAnchor = p.min + Mul(anchorLow, p.size());
    const Vec2 highAnchor = p.min + Mul(anchorHigh, p.size());
    const Vec2 size = highAnchor - lowAnchor + extraSize;
    const Vec2 pivotPoint = lowAnchor + Mul(highAnchor - lowAnchor, pivot) + anchorOffset;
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
        GameObject& g = t->owner();
        if (g.Get<Canvas>()) return ScreenLayout();
        if (const RectTransform* rt = g.Get<RectTransform>()) return rt->layout();
    }
    return ScreenLayout();
}

RectTransform::Layout RectTransform::layout() const {
    if (Get<Canvas>()) return ScreenLayout();
    return LayoutIn(ParentLayout());
}

void RectTransform::MoveInCanvas(Vec2 canvasDelta) {
    const Vec2 s = ParentLayout().scale;
    // A parent scaled to nothing cannot be moved within; leave the position alone.
    if (s.x != 0.0f) anchorOffset.x += canvasDelta.x / s.x;
    if (s.y != 0.0f) anchorOffset.y += canvasDelta.y / s.y;
}

RectTransform& CreateUiObject(Transform& parent, std::string name) {
    GameObject& obj = parent.owner().world().CreateObject(std::move(name), &parent);
    return obj.Add<RectTransform>();
}

}  // namespace reef
