// reef::AudioSystem: audio sources and the mixer they play through.
#pragma once

namespace reef {

class Engine;

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine) : m_engine(engine) {}
    /// End of frame: hands this frame's playback changes to the mixer.
    void Update() {}

private:
    Engine& m_engine;
};

}  // namespace reef
