// The "ads" scene: a test bench of the game's advertising for developers and curious players. It makes
// the ad manager (as the start menu does, once per process) and offers every path: a rewarded video for
// 100 coins, the network's fill (always, never, failing with a code) and play failures switched on the
// spot, the banner's operations, and a recycling list of every event heard.
#pragma once

#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

inline constexpr std::string_view kAdsScene = "ads";

/// Registers the scene (the "AdMgrGo" template must be in the resources store when it loads).
void RegisterAdsScene(reef::Engine& engine);

}  // namespace tidekeep
