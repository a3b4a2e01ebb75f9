// reef::Key: the keyboard keys the engine knows, and their names. The names are what the input log
// writes and reads ("L", "Space", "Escape") and what the platform maps its key codes onto.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace reef {

// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Return, Escape, Tab, Backspace, Delete,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  // not a key: the number of entries above
};
// clang-format on

/// Number of entries of Key, None included.
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// The key's name as the input log writes it: "A", "7", "Space", "LeftShift"; "None" for None.
std::string_view KeyName(Key key);
/// The key named `name` (case does not matter: "space" is Space); empty for an unknown name or "None".
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace reef
