// The battle's pause and speed as a player works them, with a finger (the pause and speed buttons, the
// panel's buttons and sliders) and with the keys (Escape, L): nothing of the battle moves while the panel
// is open, the panel's own controls go on working, the lose sequence's slow motion and freeze survive a
// pause and the speed button, the program's return from the background opens the panel, and the volumes
// are heard at once and stored.
#include "game/battle/pause_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/volume_keys.h"
#include "engine/input/input.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/battle_hud.h"
#include "game/battle/battle_trace.h"
#include "game/battle/click_placement.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep::testing {
namespace {

/// Swims left at one world unit a second of game time: something of the battle that moves.
class Swim : public reef::Component {
  public:
    // The step is scaled with game time: 1/60 of a unit a frame at scale 1 and exactly 0 at scale
    // 0. A held fish therefore keeps the very same position, and places can be compared with
    // EXPECT_EQ.
    void OnUpdate() override {
        const reef::Vec3 p = transform().position();
        transform().SetPosition({p.x - engine().time().DeltaTime(), p.y, p.z});
    }
};

class PauseTest : public BattleFixture {
  protected:
    // The constructor runs before SetUp and before a test builds its battle, so the waves are made
    // with this fish. Its "Enemy" tag is what FishPlaces searches for.
    PauseTest() {
        content.enemies = {reef::MakeTemplate("SwimmingFish", [](reef::GameObject& root) {
            root.SetTag("Enemy");
            root.Add<Swim>();
        })};
    }
    void SetUp() override {
        BattleFixture::SetUp();
        // Set before a test builds its battle, so sounds from the start on may already be in the
        // record; compare counts before and after an action instead of expecting a fixed total.
        h.engine().audio().SetRecorder(heard);
    }

    // Looked up on every call, because a restart builds a new scene and a kept reference would
    // still mean the old panel.
    PausePanel& pause() { return *refs.controls.pause; }
    reef::Vec2 Centre(const reef::Component& c) {
        return c.Get<reef::RectTransform>()->canvasRect().center();
    }
    void TapButton(const reef::Ref<reef::Button>& b) { h.Tap(Centre(*b)); }
    // Press and release take a frame each, so two calls in a row are two separate presses and not
    // one long one.
    void Key(reef::Key key) {
        h.engine().input().Push(reef::InputEvent::KeyDown(key));
        h.Step();
        h.engine().input().Push(reef::InputEvent::KeyUp(key));
        h.Step();
    }
    /// Presses slider `s` at `fraction` of its width, drags to `to`, and lets go there (a frame each).
    void DragSlider(reef::Slider& s, float fraction, std::optional<float> to = std::nullopt) {
        const reef::UiRect r = s.Get<reef::RectTransform>()->canvasRect();
        // A fraction of 0 is the left edge and 1 the right. It is not clamped, so -0.5 is a point
        // half a slider's width to the left of the slider.
        const auto at = [&](float f) { return reef::Vec2{r.min.x + r.width() * f, r.center().y}; };
        h.engine().input().Push(reef::InputEvent::PointerMove(at(fraction)));
        h.engine().input().Push(reef::InputEvent::PointerDown(at(fraction)));
        h.Step();
        // Without `to` the release is where the press was and the frame for the move is left out:
        // two frames instead of three.
        const reef::Vec2 end = at(to.value_or(fraction));
        if (to) {
            h.engine().input().Push(reef::InputEvent::PointerMove(end));
            h.Step();
        }
        h.engine().input().Push(reef::InputEvent::PointerUp(end));
        h.Step();
    }
    // Returns copies of the positions, so a snapshot stays as it was while the fish move on. The
    // places stand in the order of the search, with nothing to say which fish each belongs to.
    std::vector<reef::Vec3> FishPlaces() {
        std::vector<reef::Vec3> at;
        for (reef::GameObject* f : h.world().FindAllTagged("Enemy")) at.push_back(f->transform().position());
        return at;
    }
    nlohmann::json Trace() { return nlohmann::json::parse(BattleTraceLine(h.engine(), 0)); }

    std::shared_ptr<reef::RecordingAudio> heard = std::make_shared<reef::RecordingAudio>();
};

TEST_F(PauseTest, WhileThePanelIsOpenNothingOfTheBattleMovesAndContinueGoesOn) {
    StartBattle();
    // Waits until there are fish to look at: two empty snapshots would be equal and prove nothing.
    ASSERT_GT(StepUntil([&] { return FishPlaces().size() >= 2; }), 0) << "the first wave swims in";
    h.Step(30);
    TapButton(refs.controls.pauseButton);
    ASSERT_TRUE(pause().IsOpen());
    h.Step();  // the frame of the press ran at the old scale
    const std::vector<reef::Vec3> fish = FishPlaces();
    const double now = h.engine().time().Now();
    const int32_t gold = gm().gold, wave = waves().waveNum;
    const float income = castle().timeBtwRessources;

    // Twenty seconds of real time, in which a fish at normal speed would swim 20 units.
    h.StepSeconds(20.0);
    EXPECT_TRUE(gm().Paused());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    EXPECT_EQ(FishPlaces(), fish) << "no fish swims, none comes, none goes";
    EXPECT_EQ(h.engine().time().Now(), now) << "game time stands";
    EXPECT_EQ(gm().gold, gold) << "no income";
    // The timer is compared as well as the gold, because a timer that crept on during the pause
    // would pay too early after it.
    EXPECT_EQ(castle().timeBtwRessources, income);
    EXPECT_EQ(waves().waveNum, wave) << "no wave begins";
    EXPECT_EQ(Trace()["paused"], nlohmann::json::parse(R"(["pausePanel"])"));
    EXPECT_EQ(Trace()["pausePanel"], true);

    TapButton(refs.controls.resumeButton);
    EXPECT_FALSE(pause().IsOpen()) << "继续 works while the battle is frozen";
    EXPECT_FALSE(gm().Paused());
    h.Step(30);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
    EXPECT_GT(h.engine().time().Now(), now);
    // The first fish alone is compared, since fish may join or leave once the battle runs again.
    EXPECT_NE(FishPlaces().front(), fish.front()) << "the battle goes on";
}

TEST_F(PauseTest, EscapeOpensAndClosesThePanelButCancelsAClickPlacementFirst) {
    tuning.startGold = 500;
    Build();
    h.Step();
    Key(reef::Key::Escape);
    EXPECT_TRUE(pause().IsOpen());
    Key(reef::Key::Escape);
    EXPECT_FALSE(pause().IsOpen());
    EXPECT_FALSE(gm().Paused());

    // Opens a placement without a pointer on the screen; the ASSERT after it makes sure that the
    // next Escape has something to cancel.
    gm().Get<ClickPlacement>()->ClickCard(1);
    ASSERT_TRUE(gm().isPlacingCharacter);
    Key(reef::Key::Escape);
    EXPECT_FALSE(gm().isPlacingCharacter) << "the placement is cancelled";
    EXPECT_FALSE(pause().IsOpen()) << "and the panel stays shut";
    Key(reef::Key::Escape);
    EXPECT_TRUE(pause().IsOpen()) << "the next Escape is the panel's";
}

TEST_F(PauseTest, ComingBackFromTheBackgroundShowsThePanelAndHoldsTheBattle) {
    StartBattle();
    // The event waits in the input queue until the next step, so the panel cannot be open before
    // that.
    h.engine().input().Push(reef::InputEvent::Resume());
    h.Step();
    EXPECT_TRUE(pause().IsOpen());
    EXPECT_TRUE(gm().Paused());
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    // A second return while it is open leaves it open.
    h.engine().input().Push(reef::InputEvent::Resume());
    // Coming back must open the panel and not toggle it: a toggle would close it here and let the
    // battle run with nobody ready.
    h.Step();
    EXPECT_TRUE(pause().IsOpen());
}

TEST_F(PauseTest, TheLoseSequencesTimeScalesSurviveAPauseAndTheSpeedButton) {
    StartBattle();
    // One tap leaves fast forward on for the rest of the test, so the checks below show which wish
    // wins: the pause over the lose sequence, and the lose sequence over the speed button.
    TapButton(refs.controls.speedButton);
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f) << "the speed button";
    EXPECT_EQ(refs.controls.hud->speedLabel->text, "×5");

    // More than the castle has left, so it falls in one blow and the lose sequence begins by way
    // of the castle and not by a direct call to GameOver.
    castle().TakeDamage(castle().health + 100.0f);
    h.Step(5);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.5f) << "the slow motion, not the speed button's";
    Key(reef::Key::Escape);
    ASSERT_TRUE(pause().IsOpen()) << "the slow motion can be paused";
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    // Far longer than the 3 s of real time that the slow motion lasts, so a sequence that ran on
    // behind the panel would have shown its screen.
    h.StepSeconds(10.0);
    EXPECT_FALSE(gm().gameoverCanvas->activeFlag()) << "the lose sequence waits with the battle";

    TapButton(refs.controls.resumeButton);
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.5f) << "the slow motion goes on after the pause";
    // Some frames of slow motion had already run before the pause, so 3.1 s more is enough to pass
    // the 3 s mark.
    h.StepSeconds(3.1);
    ASSERT_TRUE(gm().gameoverCanvas->activeFlag());
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f) << "the freeze";
    h.Step(30);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f) << "frozen behind the game-over screen, speed button on";

    Key(reef::Key::Escape);
    EXPECT_FALSE(pause().IsOpen()) << "the game-over screen is a stop of its own";
    // The same holds for a return from the background, which would open the panel in a running
    // battle.
    h.engine().input().Push(reef::InputEvent::Resume());
    h.Step();
    EXPECT_FALSE(pause().IsOpen());

    gm().GameAgain();
    h.Step(2);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f) << "revived, the speed button still holds";
}

// The button stays on until it is tapped again, while L counts only as long as it is down. Either
// one gives scale 5, and the label follows the speed, not the button.
TEST_F(PauseTest, TheSpeedButtonDoesWhatHoldingLDoes) {
    StartBattle();
    EXPECT_EQ(refs.controls.hud->speedLabel->text, "×1");
    TapButton(refs.controls.speedButton);
    EXPECT_TRUE(gm().fastForward);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f);
    EXPECT_EQ(Trace()["speedButton"], true);
    TapButton(refs.controls.speedButton);
    EXPECT_FALSE(gm().fastForward);
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);

    // The button is off by now, so the 5 below can come only from the key.
    h.engine().input().Push(reef::InputEvent::KeyDown(reef::Key::L));
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 5.0f) << "L keeps working";
    EXPECT_EQ(refs.controls.hud->speedLabel->text, "×5") << "the label shows the speed the battle runs at";
    h.engine().input().Push(reef::InputEvent::KeyUp(reef::Key::L));
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

TEST_F(PauseTest, APauseHeldForAnotherReasonOutlastsThePanel) {
    StartBattle();
    gm().HoldPause("video");
    // Opens the panel and closes it again. Closing gives up the panel's own hold and must leave
    // "video" in place.
    Key(reef::Key::Escape);
    Key(reef::Key::Escape);
    EXPECT_FALSE(pause().IsOpen());
    EXPECT_TRUE(gm().Paused()) << "the video still holds the battle";
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 0.0f);
    gm().ReleasePause("video");
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

TEST_F(PauseTest, TheVolumesAreHeardAtOnceAndStoredWhenASliderIsLetGo) {
    // Written before the battle is built, so the panel finds one stored volume and has to fall
    // back on the default for the other.
    h.engine().settings().WriteInt(reef::kMusicVolumeKey, 30);
    StartBattle();
    Key(reef::Key::Escape);
    reef::Slider& music = *refs.controls.musicSlider;
    reef::Slider& effects = *refs.controls.effectsSlider;
    EXPECT_EQ(music.value(), 30.0f) << "the stored music volume";
    EXPECT_EQ(effects.value(), static_cast<float>(reef::kDefaultVolume)) << "none stored: the default";

    // Pressed at a quarter, held: heard at once, not stored yet.
    const reef::UiRect r = music.Get<reef::RectTransform>()->canvasRect();
    const reef::Vec2 quarter{r.min.x + r.width() * 0.25f, r.center().y};
    h.engine().input().Push(reef::InputEvent::PointerMove(quarter));
    h.engine().input().Push(reef::InputEvent::PointerDown(quarter));
    h.Step();
    // Settings and sliders count from 0 to 100 and the audio system from 0 to 1, so a quarter of
    // the slider is 25 in the one and 0.25 in the other.
    EXPECT_FLOAT_EQ(h.engine().audio().musicVolume(), 0.25f);
    // Still the old value: the finger is down, and storing waits for the release.
    EXPECT_EQ(h.engine().settings().ReadInt(reef::kMusicVolumeKey), 30);
    h.engine().input().Push(reef::InputEvent::PointerUp(quarter));
    h.Step();
    EXPECT_EQ(h.engine().settings().ReadInt(reef::kMusicVolumeKey), 25) << "stored when let go";
    EXPECT_EQ(refs.controls.pause->musicValue->text, "25");

    // The effects slider dragged from the middle to the far left: silent effects, a sample at the end.
    const int samples = heard->Count(reef::AudioEventKind::PlayOnce, "sfx_click");
    // The pointer ends half a slider's width beyond the left edge. The drag goes on out there, and
    // the volume stops at 0 instead of falling below it.
    DragSlider(effects, 0.5f, -0.5f);
    EXPECT_FLOAT_EQ(h.engine().audio().effectsVolume(), 0.0f);
    EXPECT_EQ(h.engine().settings().ReadInt(reef::kEffectsVolumeKey), 0);
    // One sample for the whole gesture, although the value changed both at the press and during
    // the drag.
    EXPECT_EQ(heard->Count(reef::AudioEventKind::PlayOnce, "sfx_click"), samples + 1);

    // A new battle reads them back.
    TapButton(refs.controls.restartButton);
    h.Step();
    Key(reef::Key::Escape);
    // Fetched through `refs` again, because `music` and `effects` above mean the sliders of the
    // battle that the restart replaced.
    EXPECT_EQ(refs.controls.musicSlider->value(), 25.0f);
    EXPECT_EQ(refs.controls.effectsSlider->value(), 0.0f);
}

TEST_F(PauseTest, ClosingThePanelStoresTheVolumes) {
    StartBattle();
    Key(reef::Key::Escape);
    // Called directly, so no slider is let go and closing the panel is left as the one thing that
    // can store the value.
    pause().SetMusicVolume(140);  // past the top: kept at 100
    EXPECT_FALSE(h.engine().settings().TryReadInt(reef::kMusicVolumeKey));
    TapButton(refs.controls.resumeButton);
    EXPECT_EQ(h.engine().settings().ReadInt(reef::kMusicVolumeKey), 100);
    // Closing stores both volumes, so the effects slider's default is written too although nobody
    // touched it.
    EXPECT_EQ(h.engine().settings().ReadInt(reef::kEffectsVolumeKey), reef::kDefaultVolume);
}

TEST_F(PauseTest, RestartStartsANewBattleWithoutTheRunModifiers) {
    StartBattle();
    ConfigNumber::StartAddGold = 100;
    ConfigNumber::StartAddHp = 5;
    Key(reef::Key::Escape);
    // Compared after the tap, so that one tap must cause exactly one load.
    const uint64_t loads = h.engine().SceneLoadCount();
    const reef::Ref<GM> old = GM::Instance;
    TapButton(refs.controls.restartButton);
    EXPECT_EQ(h.engine().SceneLoadCount(), loads + 1);
    EXPECT_FALSE(old) << "a new battle";
    EXPECT_EQ(ConfigNumber::StartAddGold, 0);
    EXPECT_EQ(ConfigNumber::StartAddHp, 0);
    EXPECT_FALSE(pause().IsOpen());
    // The open panel was holding the old battle when the button was tapped; the new one must begin
    // with no holder, or it would stand still from the start.
    EXPECT_FALSE(gm().Paused());
    h.Step();
    EXPECT_FLOAT_EQ(h.engine().time().Scale(), 1.0f);
}

TEST_F(PauseTest, TheHeadUpDisplayShowsTheWaveTheKillsAndTheCastle) {
    StartBattle();
    h.Step();
    const BattleHud& hud = *refs.controls.hud;
    EXPECT_EQ(hud.waveLabel->text, "第 1 波");
    gm().KillEnemy();
    gm().KillEnemy();
    // 30 - 2.5 = 27.5, a fraction on purpose: the label rounds up and shows 28.
    castle().TakeDamage(2.5f);
    h.Step();
    EXPECT_EQ(hud.killsLabel->text, "2");
    EXPECT_EQ(hud.castleLabel->text, "28/30");
    ASSERT_GT(StepUntil([&] { return waves().waveNum == 2; }), 0);
    h.Step();
    EXPECT_EQ(hud.waveLabel->text, "第 2 波");
    // The trace repeats the labels' own texts, so these values are strings such as "2" and not
    // numbers.
    const nlohmann::json line = Trace()["hud"];
    EXPECT_EQ(line["wave"], "第 2 波");
    EXPECT_EQ(line["kills"], "2");
    EXPECT_EQ(line["castle"], "28/30");
    EXPECT_EQ(line["speed"], "×1");
}

// The texts come from static functions, so the edge cases need neither a battle nor a scene.
TEST(BattleHudTexts, ReadAsAPlayerReadsThem) {
    struct Case {
        float health, maximum;
        const char* shows;
    };
    // Health is rounded up, 27.5 to 28 and 0.2 to 1, so a castle that still stands does not read
    // 0. Negative health and not-a-number both show 0, and 1e30, which no 32-bit integer can hold,
    // stops at 1000000000.
    const Case cases[] = {
        {30, 30, "30/30"}, {27.5f, 30, "28/30"},        {0.2f, 30, "1/30"},           {0, 30, "0/30"},
        {-7, 30, "0/30"},  {std::nanf(""), 20, "0/20"}, {1e30f, 20, "1000000000/20"},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleHud::CastleText(c.health, c.maximum), c.shows) << c.health;
    // Wave 0 is the time before the first wave and reads the same as wave 1; from there on the
    // number is shown as it is, as 12 is below.
    EXPECT_EQ(BattleHud::WaveText(0), "第 1 波") << "before the first wave, the one that is coming";
    EXPECT_EQ(BattleHud::WaveText(12), "第 12 波");
    EXPECT_EQ(BattleHud::SpeedText(true), "×5");
    EXPECT_EQ(BattleHud::SpeedText(false), "×1");
}

}  // namespace
}  // namespace tidekeep::testing
