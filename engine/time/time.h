// reef::Time: the frame's clock. Game code reads time here, never from a real clock, so the same dt
// values, seed and input replay the same game.
#pragma once

#include <cstdint>

namespace reef {

class Time {
  public:
    /// Seconds of game time this frame: the frame's dt times the time scale.
    float DeltaTime() const { return m_deltaTime; }
    /// Seconds of real time this frame, whatever the time scale.
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    /// Scaled game time since the engine started, in seconds.
    double Now() const { return m_now; }
    /// Unscaled time since the engine started, in seconds.
    double RealNow() const { return m_realNow; }
    /// Scaled game time since the current scene was loaded, in seconds.
    double SinceSceneLoad() const { return m_now - m_sceneLoadedAt; }
    /// The global time scale (1 normal, 0 frozen). Takes effect from the next frame's delta time.
    float Scale() const { return m_scale; }
    /// Sets the time scale; values that are negative or not finite are taken as 0.
    void SetScale(float scale);
    /// Frames begun since the engine started: 1 during the first Tick.
    uint64_t Frame() const { return m_frame; }

    /// Begins a frame of `dt` real seconds (frame step 2). Called by the engine.
    void Advance(float dt);
    /// Marks the scene load for SinceSceneLoad. Called by the engine.
    void MarkSceneLoaded() { m_sceneLoadedAt = m_now; }
    /// Counts a frame (frame step 1). Called by the engine.
    void BeginFrame() { ++m_frame; }

  private:
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_now = 0.0;
    double m_realNow = 0.0;
    double m_sceneLoadedAt = 0.0;
    float m_scale = 1.0f;
    uint64_t m_frame = 0;
};

}  // namespace reef
