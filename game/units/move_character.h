// MoveCharacter: lets the player pick a placed group up with the pointer and carry it elsewhere. Carrying
// costs gold: 1 at once and 1 more every GM::startTimeBtwRessourceDecrease seconds, but it never takes
// the last 25. With no gold nothing is picked up (the gold warning shows) and a carried group stops.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/units/i_interaction.h"

namespace reef {
class SpriteRenderer;
}

namespace tidekeep {

class MoveCharacter : public reef::Component, public IInteraction {
  public:
    /// The group is being carried.
    bool isSelected = false;
    /// A group is being carried (the last change of any instance).
    static inline bool MovingAUnit = false;
    /// Seconds to the next gold charge while carried; kept between carries.
    float timeBtwRessourceDecrease = 0.0f;
    /// The princess's group: it picks a new wander point when dropped.
    bool isPrincess = false;
    /// What IsFriendly answers.
    bool _isFriendly = false;
    /// The ring drawn under the group.
    reef::Ref<reef::SpriteRenderer> _circleSprite;
    /// Not read.
    reef::Color _defaultColor{0.3f, 0.3f, 0.8f, 1.0f};
    reef::Color _highlightColor = reef::Color::White();
    reef::Color _moveColor = reef::Color::White();
    /// The ring's looks: 0 idle, 1 hovered or just dropped (empty, or at least two).
    std::vector<const reef::Sprite*> _sprites;

    /// Gold that carrying never takes.
    static constexpr int32_t kKeptGold = 25;

    /// Sets isSelected and MovingAUnit.
    void SetSelected(bool selected);
    bool IsFriendly() const override { return _isFriendly; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown() override;
    /// A group that goes (its last unit died, or it was removed) while carried is carried no more.
    void OnDisable() override;

  private:
    void ShowRing(size_t look);
};

}  // namespace tidekeep
