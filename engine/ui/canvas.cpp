/*
 * Keeps a canvas registered with the engine's UI while it is enabled, and builds root canvas
 * objects whose rectangle is stretched over the whole parent.
 */
#include "engine/ui/canvas.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace reef {

void Canvas::OnEnable() {
    System<Ui>().Register(*this);
}

void Canvas::OnDisable() {
    System<Ui>().Unregister(*this);
}

Canvas& CreateCanvas(World& world, std::string name, int sortOrder) {
    GameObject& obj = world.CreateObject(std::move(name));
    obj.Add<RectTransform>().FillParent();
    Canvas& canvas = obj.Add<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

}  // namespace reef
