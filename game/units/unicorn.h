// Unicorn: heals the castle or the princess by touching them, once per contact. Delete removes it; its
// template decides when (see UnicornRun).
#pragma once

#include "engine/core/component.h"

namespace tidekeep {

class Unicorn : public reef::Component {
  public:
    /// Health one contact gives back.
    static constexpr float kHealAmount = 1.5f;

    /// Heals `go` by kHealAmount if it is the castle (tag "Castle") or the princess (tag "Princess").
    void Heal(reef::GameObject& go);
    /// Destroys the unicorn's object.
    void Delete();

    void OnTriggerEnter(reef::Collider2D& other) override;
};

}  // namespace tidekeep
