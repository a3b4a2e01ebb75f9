// Set-up checks: what a component needs from the scene or template that assembles it. A component calls
// Require, RequireCount and RequireThat in OnCreate, when its whole tree exists; a check that fails throws
// SetupError, which names the object, the component and the field. Instantiate adds the template and the
// scene loader the scene, so that one line says where to look:
//   set-up error: object "Field/WaveSpawner", component WaveSpawner, field "goblinTypes": is empty, needs
//   at least one element (scene "spine")
// A set-up error is the assembly's fault, never the player's: it is not handled in the game. The scene
// load it happens in leaves no half-built scene behind, and the program reports it and stops.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace reef {

class GameObject;

/// A component was not given something it needs by the scene or template that assembled it.
class SetupError : public std::logic_error {
  public:
    SetupError(std::string object, std::string component, std::string field, std::string problem);

    /// The object's path from its root, names joined by '/' ("Field/Castle/CastleSprite").
    const std::string& object() const { return m_object; }
    /// The component's class name, without namespaces ("Castle").
    const std::string& component() const { return m_component; }
    /// The field, as the component declares it ("paopaos").
    const std::string& field() const { return m_field; }
    /// What is wrong with it ("is not set").
    const std::string& problem() const { return m_problem; }
    /// Where the object was being built, innermost first (`template "MinnowBand"`, `scene "skirmish"`).
    const std::vector<std::string>& where() const { return m_where; }
    /// Adds the next enclosing build (Instantiate and the scene loader call this).
    void AddWhere(std::string where);

    /// The whole message on one line.
    const char* what() const noexcept override { return m_message.c_str(); }

  private:
    void Compose();

    std::string m_object, m_component, m_field, m_problem;
    std::vector<std::string> m_where;
    std::string m_message;
};

/// The class name of `type` as it is written in code, namespaces left out ("Castle", "Ref<Slider>").
std::string ReadableTypeName(const std::type_info& type);

/// The path of `obj` from its root: the names of its ancestors and its own, joined by '/'.
std::string ObjectPath(const GameObject& obj);

namespace detail {

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

/// Handles, templates, clips and pointers are set when they test true.
template <class T>
bool IsSet(const T& value) {
    return static_cast<bool>(value);
}

/// The first element of `list` that is not set, or `list.size()`.
template <class T, class A>
size_t FirstUnset(const std::vector<T, A>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!IsSet(list[i])) return i;
    return list.size();
}

std::string UnsetElement(size_t index);

}  // namespace detail

template <class T>
void Component::Require(const T& value, std::string_view field) const {
    if constexpr (detail::IsList<T>::value) {
        if (value.empty()) RequireFailed(field, "is empty, needs at least one element");
        if (const size_t unset = detail::FirstUnset(value); unset != value.size())
            RequireFailed(field, detail::UnsetElement(unset));
    } else {
        if (!detail::IsSet(value)) RequireFailed(field, "is not set");
    }
}

template <class T, class A>
void Component::RequireCount(const std::vector<T, A>& list, size_t count, std::string_view field) const {
    if (list.size() != count)
        RequireFailed(field,
                      "has " + std::to_string(list.size()) + " elements, needs " + std::to_string(count));
    if (const size_t unset = detail::FirstUnset(list); unset != list.size())
        RequireFailed(field, detail::UnsetElement(unset));
}

}  // namespace reef
