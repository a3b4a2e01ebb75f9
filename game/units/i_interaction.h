// IInteraction: a group the cursor may act on; the cursor keeps the friendly ones it touches.
#pragma once

namespace tidekeep {

class IInteraction {
  public:
    virtual ~IInteraction() = default;
    /// Belongs to the player.
    virtual bool IsFriendly() const = 0;
};

}  // namespace tidekeep
