// ShowCanvases: draws its canvases (and lets them take the pointer) exactly while its own object is
// active, without hiding the canvases' objects: what runs on them (the cards' looks, the wave banner,
// the tooltip) goes on as before, only unseen. The start menu switches the battle's head-up display on
// this way when the battle view opens.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class Canvas;
}

namespace tidekeep {

class ShowCanvases final : public reef::Component {
  public:
    /// The canvases shown with this object. (Scene.)
    std::vector<reef::Ref<reef::Canvas>> canvases;

    /// Hides the canvases while this object starts hidden.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(bool on);
};

}  // namespace tidekeep
