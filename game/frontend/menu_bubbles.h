// MenuBubbles: the start menu's background effect: bubbles that rise across the screen behind the
// menu's panels and sway a little as they go, drawn as UI images. They move on real time, so that they
// go on while the battle is held, and in a fixed pattern, so that the battle's random numbers stay the
// battle's.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class RectTransform;
}

namespace tidekeep {

class MenuBubbles final : public reef::Component {
  public:
    /// The bubbles (anchored at the bottom-left corner of the screen, centred on their point). (Scene.)
    std::vector<reef::Ref<reef::RectTransform>> bubbles;
    /// The slowest bubble's rise, pixels per second of real time; the fastest rises twice as fast.
    float riseSpeed = 45.0f;
    /// How far a bubble sways to each side, pixels.
    float sway = 14.0f;
    /// The height the bubbles rise through before they start again at the bottom, pixels.
    float height = 1000.0f;

    /// Where bubble `i` stands after `seconds`: (x, y) in pixels from the screen's bottom-left corner.
    reef::Vec2 PlaceOf(size_t i, double seconds) const;

    void OnUpdate() override;

  private:
    /// Bubble i's fixed spreads (0..1): across the screen, of its speed, of where it starts.
    struct Spreads {
        double across, speed, start;
    };
    static Spreads SpreadsOf(size_t i);
    reef::Vec2 Place(const Spreads& s, size_t i, double seconds) const;

    double m_seconds = 0.0;
    std::vector<Spreads> m_spreads;
};

}  // namespace tidekeep
