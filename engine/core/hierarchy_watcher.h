// reef::HierarchyWatcher: told of every change to the shape of the hierarchy, so that a system that keeps
// what it worked out from a part of it (the UI's pointer targets) learns when that part may have changed.
// The World tells its one watcher (World::SetHierarchyWatcher) when
//   - a component is attached to an object, or switched on or off (SetEnabled);
//   - an object's active flag changes (before the OnEnable/OnDisable hooks it causes);
//   - an object moves to another parent: before it leaves the old one and after it joins the new one;
//   - an object and its children are destroyed: before their OnDisable hooks and again just before the
//     object leaves its parent.
// Each time with the object that changed; what changed below it goes with it. The watcher only takes
// note: it must not change the world.
#pragma once

namespace reef {

class GameObject;

class HierarchyWatcher {
  public:
    virtual ~HierarchyWatcher() = default;
    virtual void OnHierarchyChanged(const GameObject& obj) = 0;
};

}  // namespace reef
