/*
 * Maps keys to names and back through one table indexed by the enum's value. KeyName reads it
 * directly and KeyFromName searches it, so a name that is written can be read again, except for
 * None.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace reef {
namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None", "A",     "B",         "C",          "D",        "E",         "F",       "G",        "H",
    "I",    "J",     "K",         "L",          "M",        "N",         "O",       "P",        "Q",
    "R",    "S",     "T",         "U",          "V",        "W",         "X",       "Y",        "Z",
    "0",    "1",     "2",         "3",          "4",        "5",         "6",       "7",        "8",
    "9",    "Space", "Return",    "Escape",     "Tab",      "Backspace", "Delete",  "Up",       "Down",
    "Left", "Right", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",
    "F2",   "F3",    "F4",        "F5",         "F6",       "F7",        "F8",      "F9",       "F10",
    "F11",  "F12",
};
// Too few names would leave the last entries empty, which this catches; two swapped names in the
// middle would still pass.
static_assert(kNames[kKeyCount - 1] == "F12", "every key needs its name, in the order of the enum");

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<Key> KeyFromName(std::string_view name) {
    // Starts at 1 so that "None" is not found as a key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace reef
