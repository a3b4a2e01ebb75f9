// For tests that play a battle scene through the pointer: the start menu and its first-launch dialogs
// cover the battle until the player leaves them.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "game/frontend/game_start.h"
#include "game/scenes/ad_manager_assembly.h"

namespace tidekeep::testing {

/// Before the scene loads: the platform's identity check is answered for every account (an adult born in
/// 1990), as a tester sets it, so that its panel does not cover the battle once the login is done.
inline void AnswerTheIdentityCheck(reef::Engine& engine) {
    engine.settings().WriteInt("PlatformBirthYear", 1990);
}

/// Before the scene loads: a returning player's stored settings (both dialogs accepted, the tutorial
/// seen), the identity check answered as above, and the ad manager's template from the game's
/// configuration (the menu makes it at once for a returning player).
inline void AsAReturningPlayer(reef::Engine& engine) {
    engine.settings().WriteInt("OldUser", 1);
    engine.settings().WriteInt("JiaoCheng", 1);
    AnswerTheIdentityCheck(engine);
    RegisterAdManagerTemplate(engine);
}

/// Right after the scene loads, before its first frame: the battle view is open from the first frame
/// on, as if the start button had been pressed at once (with AsAReturningPlayer, no dialog comes).
inline void StartInTheBattleView() {
    GameStart* menu = GameStart::Instance.Get();
    ASSERT_NE(menu, nullptr) << "the scene has no start menu";
    menu->InGame();
}

/// Leaves the start menu as a returning player does: no dialog, straight to the battle view. Call it
/// once the menu has had its first frame (its first-launch gate runs then).
inline void OpenTheBattleView() {
    GameStart* menu = GameStart::Instance.Get();
    ASSERT_NE(menu, nullptr) << "the scene has no start menu";
    ASSERT_TRUE(menu->HasStarted()) << "the menu's first-launch gate has not run yet";
    menu->CloseYing();
    menu->CloseYongHu();
    menu->InGame();
}

}  // namespace tidekeep::testing
