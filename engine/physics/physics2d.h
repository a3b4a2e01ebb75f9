// reef::Physics2D: trigger colliders on Box2D (frame step 3).
#pragma once

namespace reef {

class Engine;

class Physics2D {
public:
    explicit Physics2D(Engine& engine) : m_engine(engine) {}
    /// Frame step 3: bodies follow their transforms, one step, then the contact callbacks.
    void Step(float dt) { (void)dt; }

private:
    Engine& m_engine;
};

}  // namespace reef
