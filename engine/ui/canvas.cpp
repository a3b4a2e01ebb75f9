#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace reef {

void Canvas::OnEnable() {
    engine().ui().Register(*this);
}

void Canvas::OnDisable() {
    engine().ui().Unregister(*this);
}

Canvas& CreateCanvas(Engine& engine, std::string name, int sortOrder) {
    GameObject& obj = engine.CreateObject(std::move(name));
    obj.Add<RectTransform>().FillParent();
    Canvas& canvas = obj.Add<Canvas>();
    canvas.sortOrder = sortOrder;
    return canvas;
}

}  // namespace reef
