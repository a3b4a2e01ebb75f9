// Assembling in a test the way scenes and templates do: the OnCreate of what is added runs once its
// fields are set, so that the components' set-up checks see what the test gave them.
#pragma once

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace reef::testing {

/// Adds a T to `obj`, lets `setFields` fill it in, then runs its OnCreate.
template <class T, class Fn>
T& AddWith(GameObject& obj, Fn&& setFields) {
    World::BuildScope scope(obj.world());
    T& component = obj.Add<T>();
    std::forward<Fn>(setFields)(component);
    return component;
}

/// Runs `build` as one assembly: the OnCreate of every component it adds runs when it returns.
template <class Fn>
decltype(auto) Assemble(World& world, Fn&& build) {
    World::BuildScope scope(world);
    return std::forward<Fn>(build)();
}

}  // namespace reef::testing
