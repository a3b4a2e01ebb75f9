// The start menu over the battle: the menu overlay (title, the four upgrades on the left, the start
// button and the others on the right, bubbles behind), the three tutorial pages, the privacy-policy and
// user-agreement dialogs, the leaderboard panel, the message popup, the battle view's gold-bonus button,
// and GameStart holding them together; the game-over screen's revive asks it for a rewarded video. The
// battle's common assembly (battle_assembly.h) builds it into every battle scene, with the platform
// login, so that every lost battle's score goes up for the signed-in account.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace reef {
class Engine;
class GameObject;
class Text;
}  // namespace reef

namespace tidekeep {

struct BattleRefs;
class GameLogin;
class GameStart;
class UILoopScroll;

/// Handles to what was built, for tests.
struct MenuRefs {
    reef::Ref<GameStart> menu;
    reef::Ref<GameLogin> login;
    /// The menu overlay's buttons.
    reef::Ref<reef::GameObject> startButton, tutorialButton, rankButton, privacyButton, agreementButton,
        quitButton;
    /// The four upgrades' video buttons, in reward-index order.
    std::vector<reef::Ref<reef::GameObject>> upgradeButtons;
    /// The battle view's gold bonus (reward 4).
    reef::Ref<reef::GameObject> goldButton;
    /// The tutorial pages' buttons: next on pages 1 and 2, the last page's.
    reef::Ref<reef::GameObject> nextOne, nextTwo, lastPage;
    /// The dialogs' confirm and cancel buttons.
    reef::Ref<reef::GameObject> privacySure, privacyCancel, agreementSure, agreementCancel;
    /// The leaderboard panel's close button.
    reef::Ref<reef::GameObject> rankClose;
};

/// Builds the start menu over `battle` (which must be built): its canvases, GameStart with every field
/// set, the battle view's gold-bonus button (hidden until the battle view opens) and the revive of the
/// game-over screen through a rewarded video.
MenuRefs BuildMenu(reef::Engine& engine, const BattleRefs& battle);

/// Makes `obj` part of the battle view of `menu`: hidden under the menu, shown when the battle view opens
/// (the cursor tool). Without a menu (battle tests) `obj` stays as it is.
void ShowInBattleView(const MenuRefs& menu, reef::GameObject& obj);

}  // namespace tidekeep
