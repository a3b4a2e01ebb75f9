// The logical screen: every screen position in the engine (pointer, UI canvas) is in these pixels,
// origin at the bottom-left corner, y up like world space. The platform maps window pixels onto it,
// letterboxed.
#pragma once

namespace reef {

/// Width of the logical screen in pixels.
inline constexpr float kScreenWidth = 1800.0f;
/// Height of the logical screen in pixels.
inline constexpr float kScreenHeight = 900.0f;

}  // namespace reef
