/*
 * Puts together a vertical recycling list and the templates for its items. The scroll view, its
 * backdrop and the list component share one object, with the content as a child that the list
 * fills with cells. BuildLoopScroll only wires these up, and the caller starts the list
 * afterwards.
 */
#include "game/scenes/loop_scroll_assembly.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/frontend/ui_loop_scroll.h"

namespace tidekeep {

UILoopScroll& BuildLoopScroll(reef::Transform& parent, const std::string& name,
                              const LoopScrollLayout& layout, reef::Template item, reef::Color backdrop) {
    reef::RectTransform& view = reef::CreateUiObject(parent, name);
    view.extraSize = layout.viewSize;
    auto& back = view.owner().Add<reef::Image>();
    back.color = backdrop;
    back.takesPointer = true;  // drags and the wheel anywhere over the list scroll it

    reef::RectTransform& content = reef::CreateUiObject(view.transform(), name + " content");
    // Anchored along the view's top edge, the content is as wide as the view, since its extra
    // width is zero, and with its pivot at the top it grows downwards.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.pivot = {0.5f, 1.0f};
    content.anchorOffset = {};
    content.extraSize = {0.0f, 0.0f};

    auto& scroll = view.owner().Add<reef::ScrollRect>();
    scroll.content = content;
    scroll.horizontal = false;
    scroll.vertical = true;

    auto& list = view.owner().Add<UILoopScroll>();
    list.trans = view.transform();
    list.iconParent = reef::MakeTemplate(name + " cell", [](reef::GameObject& cell) {
        cell.Add<reef::RectTransform>().extraSize = {0.0f, 0.0f};
    });
    list.icon = std::move(item);
    list._iconParentparent = content.transform();
    list.ceilPadding = layout.padding;
    list.ceilLeftRight = layout.margins;
    return list;
}

reef::Template LoopScrollItemTemplate(const std::string& name, reef::Vec2 size,
                                      std::function<void(reef::GameObject&)> build) {
    // `size` and `build` are kept inside the template, because the builder runs after this
    // function has returned.
    return reef::MakeTemplate(name, [size, build = std::move(build)](reef::GameObject& view) {
        view.Add<reef::RectTransform>().extraSize = size;
        // `build` is empty by default, and calling an empty std::function throws.
        if (build) build(view);
    });
}

}  // namespace tidekeep
