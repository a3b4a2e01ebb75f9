// reef::Canvas: the root of a UI tree. Its space is the logical screen (1800 x 900 pixels, origin
// bottom-left); everything under it is drawn after the world, in hierarchy order (later siblings on top).
// Canvases draw in ascending sortOrder, then in creation order, and the topmost takes the pointer
// first. A Canvas under another canvas is a tree of its own: its parent does not draw it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace reef {

class World;

class Canvas final : public Component {
  public:
    /// Higher draws later, on top of lower ones; equal orders go by creation.
    int sortOrder = 0;

    /// Registers with the engine's UI. Called by the engine.
    void OnEnable() override;
    /// Leaves the engine's UI. Called by the engine.
    void OnDisable() override;

  private:
    friend class Ui;
    uint64_t m_serial = 0;  // first registration order, given by the Ui
};

/// Makes a root object named `name` in `world` with a Canvas (of `sortOrder`) and a RectTransform.
Canvas& CreateCanvas(World& world, std::string name, int sortOrder = 0);

}  // namespace reef
