// reef::RectTransform: where a UI object sits, relative to its parent's rectangle. The anchors are
// fractions of the parent's rectangle (anchorLow, anchorHigh); where they differ the rectangle
// stretches with the parent. extraSize is the size beyond the anchors' span,
// anchorOffset moves the pivot from its anchor point, and the pivot (fractions of the object's own
// rectangle) is the point that sits there and that scale turns about. A child of the canvas with anchors
// 0..1 and no offsets fills the logical screen.
//
// The parent is the nearest ancestor with a RectTransform, or the canvas; an object carrying a Canvas is
// always the whole screen. The Transform's local scale (x, y) scales the rectangle and its children about
// the pivot, so scale tweens work on UI; the Transform's position and rotation are not used by the UI.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace reef {

class RectTransform final : public Component {
  public:
    /// Lower-left anchor, fractions of the parent's rectangle (default the centre).
    Vec2 anchorLow{0.5f, 0.5f};
    /// Upper-right anchor, fractions of the parent's rectangle (default the centre).
    Vec2 anchorHigh{0.5f, 0.5f};
    /// The point of this rectangle that sits at the anchor point, fractions of its size.
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from its anchor point, in the parent's units (pixels at scale 1).
    Vec2 anchorOffset{};
    /// The size beyond the span of the anchors, in pixels at scale 1 (default 100 x 100).
    Vec2 extraSize{100.0f, 100.0f};

    /// Where a rectangle's own units sit in canvas space: canvas = origin + scale * local.
    struct Layout {
        /// The rectangle in its own units (before its scale).
        UiRect local;
        Vec2 origin{};
        Vec2 scale{1.0f, 1.0f};

        /// `local` in canvas space.
        UiRect canvas() const;
    };

    /// Stretches over the whole parent: anchors 0..1, no size delta, no offset.
    void FillParent();
    /// Sets both anchors.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorLow = min;
        anchorHigh = max;
    }

    /// The rectangle on the screen now, in canvas space (logical screen pixels), scale included.
    UiRect canvasRect() const { return layout().canvas(); }
    /// The rectangle's width and height in its own units (before scale): the layout size.
    Vec2 rectSize() const { return layout().local.size(); }
    /// Moves the object by `canvasDelta` pixels on the screen (anchorOffset in the parent's units).
    void MoveInCanvas(Vec2 canvasDelta);

    /// This rectangle's layout through its parent chain.
    Layout layout() const;
    /// This rectangle's layout inside a parent laid out as `parent` (one step of layout()).
    Layout LayoutIn(const Layout& parent) const;
    /// The layout of the logical screen: what a canvas is.
    static Layout ScreenLayout() { return {UiRect::Screen(), {0, 0}, {1, 1}}; }
    /// The layout this rectangle is placed in: the nearest ancestor's, or the screen's.
    Layout ParentLayout() const;
};

class Transform;

/// Makes a UI object named `name` under `parent` (a canvas or another UI object) with a RectTransform.
RectTransform& CreateUiObject(Transform& parent, std::string name);

}  // namespace reef
