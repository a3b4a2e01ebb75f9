// GroupBehaviour: the root of a unit group the player places from a card. It knows which catalogue entry
// prices it, pays for the group when it has just been placed (or takes it away again with a warning when
// the player cannot pay), and removes the group once its last unit has gone.
//
// GroupTemplate is how the cards hold a group's template: the builder together with the catalogue key its
// GroupBehaviour gets, so that a card can price the group before any copy of it exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace tidekeep {

class GroupBehaviour : public reef::Component {
  public:
    /// The catalogue key of the group, one of the names in GM::GameUnits.
    std::string unitName;
    /// The parent under which the group's units live.
    reef::Ref<reef::Transform> unitsParent;

    const std::string& UnitName() const { return unitName; }

    /// The player holds at least the group's gold and mana costs.
    bool CanAfford() const;
    /// Pays for this group, which has just been placed on the field. When gold is short the gold warning
    /// appears and the group is removed (nothing is charged); else the same with mana; else both costs
    /// are paid. Gold is tested first.
    void TakeCost();

    /// A group that cannot be priced, or has no parent for its units, is an error of its template.
    void OnCreate() override;
    /// Removes the group in the first frame in which `unitsParent` has no children.
    void OnUpdate() override;

  private:
    /// (gold cost, mana cost) of the catalogue entry named `unitName`.
    std::pair<int32_t, int32_t> GetCost() const;
};

/// A unit group's template as the cards hold it. Made by MakeGroupTemplate, which gives the root's
/// GroupBehaviour this `unitName`.
struct GroupTemplate {
    reef::Template tpl;
    std::string unitName;

    /// Whether the player could pay for a copy now (what GroupBehaviour::CanAfford of a copy answers).
    bool CanAfford() const;
    /// Set: a template is held.
    explicit operator bool() const { return static_cast<bool>(tpl); }
};

/// A group template named `templateName`: its root carries a GroupBehaviour priced as `unitName` and a
/// child "Units" that is the group's `unitsParent`; `build` adds the rest (the units go under `units`).
GroupTemplate MakeGroupTemplate(std::string templateName, std::string unitName,
                                std::function<void(reef::GameObject& root, reef::Transform& units)> build);

}  // namespace tidekeep
