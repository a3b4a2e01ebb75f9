// reef::platform::AudioDevice: the SDL audio device at 48 kHz, stereo, float, fed from the main thread
// with SDL_QueueAudio. Each frame Pump tops the queue up to a few ticks' worth of sound from a render
// function (the engine's AudioSystem), so no audio thread ever touches engine state; the latency is
// what is queued, about 50 ms.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reef::platform {

class AudioDevice {
  public:
    /// Fills `out` with `frames` stereo frames (interleaved left/right floats) at `sampleRate`.
    using RenderFn = std::function<void(float* out, int frames, int sampleRate)>;

    /// Sample frames per second of the device.
    static constexpr int kSampleRate = 48000;
    /// How much sound Pump keeps queued, in sample frames (three ticks at 60 per second).
    static constexpr int kQueuedFrames = 3 * kSampleRate / 60;

    /// Opens the default output device (SDL_INIT_AUDIO must have succeeded). Null, with `error` set,
    /// when there is none.
    static std::unique_ptr<AudioDevice> Open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Tops the queue up to kQueuedFrames from `render`. Does nothing while paused. Main thread.
    void Pump(const RenderFn& render);
    /// Stops the sound at once (drops what is queued) or lets it play again.
    void SetPaused(bool paused);
    bool paused() const { return m_paused; }
    /// Sample frames waiting in the device's queue.
    int queuedFrames() const;

  private:
    explicit AudioDevice(SDL_AudioDeviceID id) : m_id(id) {}

    SDL_AudioDeviceID m_id;
    bool m_paused = false;
    std::vector<float> m_buffer;
};

}  // namespace reef::platform
