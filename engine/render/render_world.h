// reef::RenderWorld: what the platform draws (sprites, lines, particles, the main camera).
#pragma once

namespace reef {

class Engine;

class RenderWorld {
public:
    explicit RenderWorld(Engine& engine) : m_engine(engine) {}
    /// After the frame's updates: particles advance.
    void Update(float dt) { (void)dt; }

private:
    Engine& m_engine;
};

}  // namespace reef
