/*
 * Cross-fades looping tracks between two child audio sources. PlayMusic swaps the active index,
 * loads the incoming channel and starts a MusicCrossFade routine, which raises the active channel
 * and lowers the other frame by frame. Running fades share that index, so they follow the latest
 * switch. Requests have no effect until OnCreate has made the channels.
 */
#include "game/audio/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/engine.h"

namespace tidekeep {

void MusicManager::OnCreate() {
    if (instance) return;  // a live manager already plays; this one stays silent and channel-less
    instance = this;
    for (int i = 0; i < 2; ++i) {
        reef::GameObject& channel =
            engine().CreateObject("MusicSource" + std::to_string(i + 1), &transform());
        auto& source = channel.Add<reef::AudioSource>();
        source.SetLoop(true);
        source.SetPlayOnEnable(false);
        source.SetGroup(reef::AudioGroup::Music);
        musicSources[static_cast<size_t>(i)] = &source;
    }
    // PlayMusic returns at once until this is set, so it must come before the start track.
    m_hasChannels = true;
    PlayMusic(startMusic, false);
}

reef::AudioClipRef MusicManager::CurrentClip() const {
    const auto& active = musicSources[static_cast<size_t>(activeMusicSourceIndex)];
    return active ? active->clip() : reef::AudioClipRef{};
}

void MusicManager::PlayMusic(const reef::AudioClipRef& clip, bool syncMusic) {
    if (!m_hasChannels) return;
    if (clip) {
        if (musicSources[static_cast<size_t>(activeMusicSourceIndex)]->clip() == clip) return;
        // Flips 0 to 1 and 1 to 0; as the index starts at 0, the first track plays on the second
        // channel.
        activeMusicSourceIndex = 1 - activeMusicSourceIndex;
        reef::AudioSource& next = *musicSources[static_cast<size_t>(activeMusicSourceIndex)];
        next.SetVolume(0.0f);
        next.SetClip(clip);
        next.Play();
    } else {
        // The emptied channel becomes the active one, so the old track is faded out as the other
        // channel instead of being cut.
        activeMusicSourceIndex = 1 - activeMusicSourceIndex;
        reef::AudioSource& next = *musicSources[static_cast<size_t>(activeMusicSourceIndex)];
        next.SetClip(nullptr);
        next.Stop();
    }
    musicSources[static_cast<size_t>(activeMusicSourceIndex)]->SetVolume(0.0f);
    StartRoutine(MusicCrossFade(syncMusic));
}

reef::Routine MusicManager::MusicCrossFade(bool /*syncMusic*/) {
    float percent = 0.0f;
    musicSources[static_cast<size_t>(activeMusicSourceIndex)]->SetVolume(0.0f);
    while (percent < 1.0f) {
        // At 3 per second a fade takes about a third of a second: a frame of 1/60 s adds 0.05, so
        // about 20 steps.
        percent += engine().time().DeltaTime() * 3.0f;
        // The active channel is read anew every step: a later change of track takes over the fade.
        reef::AudioSource& active = *musicSources[static_cast<size_t>(activeMusicSourceIndex)];
        reef::AudioSource& other = *musicSources[static_cast<size_t>(1 - activeMusicSourceIndex)];
        active.SetVolume(reef::math::Lerp(0.0f, musicVolume, percent));
        other.SetVolume(reef::math::Lerp(musicVolume, 0.0f, percent));
        co_await reef::NextFrame{};
    }
}

}  // namespace tidekeep
