// IResourceBase: something a villager can work on. Each call is one unit of harvesting work (a resource
// spot pays, a broken cannon mends, a bomb factory builds).
#pragma once

namespace tidekeep {

class IResourceBase {
  public:
    virtual ~IResourceBase() = default;
    /// One unit of work, done by a villager standing at the resource.
    virtual void HandleResourceTick() = 0;
};

}  // namespace tidekeep
