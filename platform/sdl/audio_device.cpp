/*
 * Opens an SDL output device in queue mode and keeps it fed: Pump measures what is still queued,
 * has the render function fill the shortfall in m_buffer and hands that to SDL.
 */
#include "platform/sdl/audio_device.h"

namespace reef::platform {
namespace {
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(float));
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the main thread
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("cannot open the audio device: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice(id));
    // SDL opens a device paused, so without this call the queue would never drain.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m_id);
}

int AudioDevice::queuedFrames() const {
    // SDL counts bytes: 19200 of them, at 8 a frame, are the 2400 frames of a full queue.
    return static_cast<int>(SDL_GetQueuedAudioSize(m_id)) / kBytesPerFrame;
}

void AudioDevice::Pump(const RenderFn& render) {
    if (m_paused || !render) return;
    const int missing = kQueuedFrames - queuedFrames();
    if (missing <= 0) return;
    // With 1000 frames queued, 1400 are missing and 2800 zeroed floats are made; samples that
    // render leaves alone stay silent.
    m_buffer.assign(static_cast<size_t>(missing) * kChannels, 0.0f);
    render(m_buffer.data(), missing, kSampleRate);
    SDL_QueueAudio(m_id, m_buffer.data(), static_cast<Uint32>(m_buffer.size() * sizeof(float)));
}

void AudioDevice::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    // Pump adds nothing while m_paused is set, so the queue stays empty until after resuming.
    if (paused) SDL_ClearQueuedAudio(m_id);
    SDL_PauseAudioDevice(m_id, paused ? 1 : 0);
}

}  // namespace reef::platform
