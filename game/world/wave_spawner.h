// WaveSpawner: sends the enemies. From the start of the battle an endless sequence of waves: each wave
// announces itself with a fading banner "-关卡 N-" and its own music, switches the attack particles on,
// spawns 2 x N + 1 enemies one after another at the spawn points in a shuffled cycle, then after a lull
// switches to the safe particles and the peace music, and waits before the next wave.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"

namespace reef {
class Image;
class ParticleEmitter;
class Text;
}  // namespace reef

namespace tidekeep {

class FireEffect;
class RessourceSpawner;

class WaveSpawner : public reef::Component {
  public:
    /// Receives one SpawnInteraction call per wave from the second wave on.
    reef::Ref<RessourceSpawner> _resourceSpawner;
    /// The enemy templates; each spawn picks one at random.
    std::vector<reef::Template> goblinTypes;
    std::vector<reef::Ref<reef::Transform>> spawnSpots;
    /// Seconds between the end of a lull and the next wave.
    float waveDelay = 10.0f;
    /// Waves begun.
    int32_t waveNum = 0;
    /// Set at each wave start to 2 x waveNum.
    int32_t spawnCount = 4;
    /// Set at each wave start to 2 / waveNum + 0.5.
    float unitDelay = 3.0f;
    static inline reef::Ref<WaveSpawner> Instance;
    /// The spawn points' positions in shuffled order.
    std::vector<reef::Vec3> _randomizedSpawnPoints;
    /// Spawn points handed out.
    int32_t _currentSpawnPointIndex = 0;
    /// Put out when the sequence starts.
    std::vector<reef::Ref<FireEffect>> fireEffects;
    reef::Ref<reef::ParticleEmitter> partAttack;
    reef::Ref<reef::ParticleEmitter> partSafe;
    /// The banner's text, image and light.
    reef::Ref<reef::Text> waveCount;
    reef::Ref<reef::Image> waveImage;
    reef::Ref<reef::Image> waveLight;
    /// Wave music by wave, the last one repeating.
    std::vector<reef::AudioClipRef> waveMusic;
    /// Lull music by wave, the last one repeating.
    std::vector<reef::AudioClipRef> peaceMusic;

    /// The number of waves begun (gates the castle's income).
    int32_t WaveNum() const { return waveNum; }
    /// Starts a new wave sequence (continuing the wave count) and puts the fire effects out.
    void StartGame();
    /// Stops every sequence of this spawner where it stands (the waves and a running banner).
    void GameOver();
    /// The banner's text for wave `n`: "-关卡 n-".
    static std::string BannerText(int32_t n);

    void OnCreate() override;
    void OnStart() override;

  private:
    /// The next point of the shuffled cycle (none once every spawn point is gone).
    std::optional<reef::Vec3> GetNextSpawnPoint();
    reef::Routine WaveSequence();
    reef::Routine WaveText();
    void SetBannerAlpha(float alpha);
};

}  // namespace tidekeep
