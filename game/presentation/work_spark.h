// WorkSpark: shows that a unit is at work. Each time the unit does a unit of work (its `workDone` count
// moves on: a villager's harvest tick), a small spark beside it pops up and fades out over `seconds` of
// game time (so a paused battle holds it); between ticks it is hidden. No random numbers: a battle plays the
// same with and without it.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class WorkSpark final : public reef::Component {
  public:
    /// The spark's picture (set in the scene; hidden while no work shows).
    reef::Ref<reef::SpriteRenderer> spark;
    /// How many units of work the unit has done (set in the scene); empty: none ever.
    std::function<int()> workDone;
    /// How long a spark shows, seconds of game time.
    float seconds = 0.6f;
    /// The spark's size as it begins, a fraction of its own (it grows to its own by a third of its time).
    float popFrom = 0.5f;

    /// A spark is showing.
    bool showing() const { return m_left > 0.0f; }
    /// The spark's opacity and size (a fraction of its own) `t` seconds into a spark.
    float AlphaAt(float t) const;
    float SizeAt(float t) const;

    void OnStart() override;
    void OnUpdate() override;

  private:
    void Apply(float t);

    int m_seen = 0;
    float m_left = 0.0f;
    float m_ownScale = 1.0f;
};

}  // namespace tidekeep
