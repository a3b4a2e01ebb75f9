#include "game/scenes/battle_controls.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/battle/battle_hud.h"
#include "game/battle/gm.h"
#include "game/battle/pause_panel.h"
#include "game/presentation/slider_knob.h"
#include "game/scenes/ui_kit.h"
#include "game/world/castle.h"
#include "game/world/wave_spawner.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::Vec2;
using ui::Place;

// ================================================================================================
// Tuning: where the controls sit and how they look (logical pixels of the 1800 x 900 screen; a phone
// shows it at about 800 x 400, so no text is under 32 pixels and no button under 96).
// ================================================================================================

constexpr Color kPanel = Color::Hex(0x0E3558, 0.82f);
constexpr Color kHealth = Color::Hex(0x5BE37D);
constexpr Color kOutline = Color::Hex(0x0B2A4A, 0.9f);
constexpr Color kButton = Color::Hex(0x1F5C8F);
constexpr Color kResume = Color::Hex(0x2FBF71);
constexpr Color kRestart = Color::Hex(0x3A7BD5);
constexpr Color kDim = Color::Hex(0x02111F, 0.62f);
constexpr Color kPausePanel = Color::Hex(0x123F66, 0.96f);
constexpr float kTextSize = 40.0f;

/// The castle's panel at the top right: the heart, and the bar with the health in figures on it.
constexpr Place kCastlePanel{{1, 1}, {1, 1}, {-24, -20}, {430, 84}};
constexpr Place kCastleHeart{{1, 1}, {0.5f, 0.5f}, {-414, -62}, {52, 52}};
constexpr Place kCastleBar{{1, 1}, {1, 0.5f}, {-42, -62}, {330, 48}};
constexpr float kCastleFigures = 34.0f;

/// The speed and pause buttons, left of the castle's panel.
constexpr Place kPauseButton{{1, 1}, {1, 1}, {-466, -14}, {96, 96}};
constexpr Place kSpeedButton{{1, 1}, {1, 1}, {-574, -14}, {96, 96}};
constexpr Place kPauseIcon{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64}};

/// The wave and the kills, at the top centre (the tooltip drops in below them); room for five figures of
/// kills, which a long battle reaches.
constexpr Place kWavePanel{{0.5f, 1}, {0.5f, 1}, {-10, -20}, {440, 84}};
constexpr Place kWaveLabel{{0, 0.5f}, {0, 0.5f}, {24, 0}, {190, 70}};
constexpr Place kKillsIcon{{0, 0.5f}, {0.5f, 0.5f}, {250, 0}, {54, 54}};
constexpr Place kKillsLabel{{0, 0.5f}, {0, 0.5f}, {284, 0}, {150, 70}};

/// The pause panel in the middle of the screen, over a dim that takes every press.
constexpr int kPauseCanvasOrder = 12;
constexpr Place kPanelBox{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}};
constexpr Place kTitle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {600, 90}};
struct VolumeRow {
    const char* name;
    const char* label;
    float y;
};
constexpr VolumeRow kMusicRow{"Music", "音乐", 90};
constexpr VolumeRow kEffectsRow{"Effects", "音效", -20};
constexpr float kRowLabelX = -290, kSliderX = 10, kValueX = 290;
constexpr Vec2 kSliderSize{400, 48};
constexpr Vec2 kKnobSize{64, 64};
constexpr Place kResumeButton{{0.5f, 0.5f}, {0.5f, 0.5f}, {-170, -180}, {300, 100}};
constexpr Place kRestartButton{{0.5f, 0.5f}, {0.5f, 0.5f}, {170, -180}, {300, 100}};
constexpr const char* kEffectsSample = "sfx_click";

reef::Text& Figures(reef::Transform& parent, const std::string& name, float size, const Place& place,
                    reef::TextAlignH align = reef::TextAlignH::Center) {
    reef::Text& t = ui::Label(parent, name, "", size, Color::White(), place, align);
    t.bold = true;
    t.effect = reef::TextEffect::Outline;
    t.effectColor = kOutline;
    return t;
}

/// A volume row: its name, a slider a finger drags (0..100) with a knob, and the value in figures.
reef::Slider& VolumeSlider(reef::Engine& engine, reef::Transform& panel, const VolumeRow& row,
                           reef::Text*& value) {
    ui::Label(panel, std::string(row.name) + "Label", row.label, kTextSize, Color::White(),
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {kRowLabelX, row.y}, {140, 70}});
    reef::Slider& slider =
        ui::Bar(engine, panel, std::string(row.name) + "Slider",
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {kSliderX, row.y}, kSliderSize}, kHealth, 100);
    slider.interactive = true;
    slider.owner().Get<reef::Image>()->takesPointer = true;
    reef::Image& knob = ui::Picture(engine, slider.transform(), "Knob", "bubble", Color::White(),
                                    {{1, 0.5f}, {0.5f, 0.5f}, {0, 0}, kKnobSize});
    auto& follow = slider.owner().Add<SliderKnob>();
    follow.slider = &slider;
    follow.knob = knob.owner().Get<reef::RectTransform>();
    value = &Figures(panel, std::string(row.name) + "Value", kTextSize,
                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {kValueX, row.y}, {110, 70}});
    return slider;
}

PausePanel& BuildPausePanel(reef::Engine& engine, GM& gm, BattleControls& out) {
    reef::Canvas& canvas = reef::CreateCanvas(engine.world(), "PausePanel", kPauseCanvasOrder);
    reef::Transform& root = canvas.transform();
    reef::Image& dim =
        ui::Picture(engine, root, "Dim", "", kDim, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1800, 900}});
    dim.takesPointer = true;  // the battle behind takes no presses
    reef::Image& box = ui::Picture(engine, root, "Panel", "panel", kPausePanel, kPanelBox);
    reef::Transform& panel = box.transform();
    reef::Text& title = ui::Label(panel, "Title", "暂停", 64, Color::White(), kTitle);
    title.bold = true;

    // The panel's component lives on the game manager's object, which is never hidden: it must hear
    // Escape and the return from the background while the panel itself is hidden.
    PausePanel& pause = gm.owner().Add<PausePanel>();
    pause.gm = &gm;
    pause.panel = &canvas.owner();
    reef::Text* musicValue = nullptr;
    reef::Text* effectsValue = nullptr;
    reef::Slider& music = VolumeSlider(engine, panel, kMusicRow, musicValue);
    reef::Slider& effects = VolumeSlider(engine, panel, kEffectsRow, effectsValue);
    pause.musicSlider = &music;
    pause.effectsSlider = &effects;
    pause.musicValue = musicValue;
    pause.effectsValue = effectsValue;
    pause.effectsSample = engine.clips().Get(kEffectsSample);
    auto& sample = gm.owner().Add<reef::AudioSource>();
    sample.SetGroup(reef::AudioGroup::Effects);
    sample.SetPlayOnEnable(false);

    const reef::Ref<PausePanel> p(&pause);
    music.onChange.Add([p](float v) {
        if (p) p->SetMusicVolume(static_cast<int>(std::lround(v)));
    });
    effects.onChange.Add([p](float v) {
        if (p) p->SetEffectsVolume(static_cast<int>(std::lround(v)));
    });
    // A volume is stored when the finger lets go of its slider; the effects one plays a sample then.
    music.owner().Add<reef::EventTrigger>().Listen(reef::UiEventType::PointerUp,
                                                   [p](reef::PointerEventData&) {
                                                       if (p) p->StoreVolumes();
                                                   });
    effects.owner().Add<reef::EventTrigger>().Listen(reef::UiEventType::PointerUp,
                                                     [p](reef::PointerEventData&) {
                                                         if (!p) return;
                                                         p->StoreVolumes();
                                                         p->PlayEffectsSample();
                                                     });

    out.resumeButton = &ui::TextButton(engine, panel, "ResumeButton", "继续", kResumeButton, kResume, [p] {
        if (p) p->Close();
    });
    out.restartButton =
        &ui::TextButton(engine, panel, "RestartButton", "重新开始", kRestartButton, kRestart, [p] {
            if (p) p->Restart();
        });
    out.musicSlider = &music;
    out.effectsSlider = &effects;
    canvas.owner().SetActiveFlag(false);
    return pause;
}

}  // namespace

BattleControls BuildBattleControls(reef::Engine& engine, reef::Transform& hud, GM& gm, WaveSpawner& waves,
                                   Castle& castle) {
    BattleControls out;

    // The castle's health: the bar and the figures on it.
    ui::Picture(engine, hud, "CastlePanel", "panel", kPanel, kCastlePanel);
    ui::Picture(engine, hud, "CastleIcon", "heart", Color::White(), kCastleHeart);
    reef::Slider& bar = ui::Bar(engine, hud, "CastleHealth", kCastleBar, kHealth, 1.0f);
    reef::Text& castleFigures = Figures(bar.transform(), "CastleFigures", kCastleFigures,
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 48}});

    // The wave under way and the kills.
    reef::Image& wavePanel = ui::Picture(engine, hud, "WavePanel", "panel", kPanel, kWavePanel);
    reef::Text& wave = Figures(wavePanel.transform(), "WaveLabel", 44, kWaveLabel, reef::TextAlignH::Left);
    ui::Picture(engine, wavePanel.transform(), "KillsIcon", "skull", Color::White(), kKillsIcon);
    reef::Text& kills = Figures(wavePanel.transform(), "KillsLabel", 44, kKillsLabel, reef::TextAlignH::Left);

    PausePanel& pause = BuildPausePanel(engine, gm, out);
    const reef::Ref<PausePanel> p(&pause);

    // The two buttons a finger uses beside the keys (L, Escape).
    reef::Button& pauseButton = ui::TextButton(engine, hud, "PauseButton", "", kPauseButton, kButton, [p] {
        if (p) p->Open();
    });
    ui::Picture(engine, pauseButton.transform(), "Icon", "pause", Color::White(), kPauseIcon);
    BattleHud& state = gm.owner().Add<BattleHud>();
    const reef::Ref<BattleHud> s(&state);
    reef::Button& speedButton = ui::TextButton(engine, hud, "SpeedButton", "×1", kSpeedButton, kButton, [s] {
        if (s) s->ToggleSpeed();
    });
    state.gm = &gm;
    state.waves = &waves;
    state.castle = &castle;
    state.waveLabel = &wave;
    state.killsLabel = &kills;
    state.castleLabel = &castleFigures;
    state.speedLabel = speedButton.owner().FindInChildren<reef::Text>();
    state.speedLabel->fontSize = kTextSize;

    out.hud = &state;
    out.pause = &pause;
    out.pauseButton = &pauseButton;
    out.speedButton = &speedButton;
    out.castleBar = &bar;
    return out;
}

}  // namespace tidekeep
