// reef::Input: keys and the primary pointer for this frame (frame step 1). Filled in by the input issue.
#pragma once

namespace reef {

class Engine;

class Input {
public:
    explicit Input(Engine& engine) : m_engine(engine) {}
    /// Frame step 1: this frame's events become the key and pointer state.
    void BeginFrame() {}

private:
    Engine& m_engine;
};

}  // namespace reef
