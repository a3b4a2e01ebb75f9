#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace reef {

void Canvas::OnEnable() {
    engine().ui().Register(*this);
}

void Canvas::OnDisable() {
    engine().ui().Unregister(*this);
}

Canvas& CreateCanvas(Engine& engine, std::string name, int sortingOrder) {
    GameObject& obj = engine.CreateObject(std::move(name));
    obj.AddComponent<RectTransform>().FillParent();
    Canvas& canvas = obj.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

}  // namespace reef
