// Scene assembly of a recycling scroll list (UILoopScroll): the scroll view with its content and the
// empty cell template, and the list's fields, from a few sizes. The leaderboard panel and the tests
// build their lists with it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/template.h"

namespace reef {
class GameObject;
class Transform;
}  // namespace reef

namespace tidekeep {

class UILoopScroll;

/// The sizes of a list, in units of its canvas.
struct LoopScrollLayout {
    /// The scroll view (its rect; the view's width decides the columns).
    reef::Vec2 viewSize{400, 300};
    /// Gap between cells: x between columns, y between rows.
    reef::Vec2 padding{0, 10};
    /// Margins: x on the left, y on the right.
    reef::Vec2 margins{0, 0};
};

/// A list of `layout`'s size under `parent` (a canvas or a UI object; the caller places the returned
/// list's RectTransform): a vertical scroll view that springs back at its ends, with a backdrop that
/// takes the pointer (`backdrop` colour, transparent by default), its content anchored at the top, and
/// the UILoopScroll on the scroll view's object with trans, iconParent, _iconParentparent, ceilPadding
/// and ceilLeftRight set. `item` is the item view's template; its RectTransform's size is the cell size.
/// Init and initScroll are the owner's to call.
UILoopScroll& BuildLoopScroll(reef::Transform& parent, const std::string& name,
                              const LoopScrollLayout& layout, reef::Template item,
                              reef::Color backdrop = reef::Color{0, 0, 0, 0});

/// A template named `name` of an item view of `size` (a RectTransform at its parent's centre), whose
/// `build` adds what the view shows.
reef::Template LoopScrollItemTemplate(const std::string& name, reef::Vec2 size,
                                      std::function<void(reef::GameObject&)> build = {});

}  // namespace tidekeep
