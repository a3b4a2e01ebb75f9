// reef::Ui: the UI canvas and pointer routing (frame step 4).
#pragma once

namespace reef {

class Engine;

class Ui {
public:
    explicit Ui(Engine& engine) : m_engine(engine) {}
    /// Frame step 4: pointer events to the UI, else to the topmost world collider.
    void RoutePointer() {}

private:
    Engine& m_engine;
};

}  // namespace reef
