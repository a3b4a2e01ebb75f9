// A battle with its card row for the placement tests: the pointer driven the way a player drives it (to a
// card, pressed, dragged across the field, released; tapped; Escape), what played, and whether the camera
// shakes. The battle waits for its first mana, so no income changes the gold a test sets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/render_world.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/group_behaviour.h"
#include "game/battle/unit_button_component.h"
#include "tests/game/battle_fixture.h"

namespace tidekeep::testing {

class CardFixture : public BattleFixture {
  protected:
    /// The card indices, in catalogue order.
    enum Card : int32_t { kVillager, kWarrior, kGiant, kDefender, kCannon, kBomb, kUnicorn };

    void SetUp() override {
        BattleFixture::SetUp();
        tuning.startMana = 0;
        Build();
        h.engine().audio().SetRecorder(heard);
        h.Step();  // the cards have taken their catalogue entries
    }

    UnitButtonComponent& card(int32_t i) {
        return *refs.cards.at(static_cast<size_t>(i))->Get<UnitButtonComponent>();
    }
    /// The middle of card `i` on the screen.
    reef::Vec2 CardAt(int32_t i) {
        return refs.cards.at(static_cast<size_t>(i))->Get<reef::RectTransform>()->canvasRect().center();
    }
    /// Where the world point `w` is on the screen.
    reef::Vec2 Screen(reef::Vec2 w) {
        const reef::Vec3 s = h.engine().render().mainCamera()->WorldToScreen({w.x, w.y, 0});
        return {s.x, s.y};
    }
    /// Where the pointer is in the world.
    reef::Vec2 PointerInWorld() {
        const reef::Vec2 p = h.engine().input().pointerPosition();
        return h.engine().render().mainCamera()->ScreenToWorld({p.x, p.y, 0}).xy();
    }

    void Move(reef::Vec2 screen) { h.engine().input().Push(reef::InputEvent::PointerMove(screen)); }
    void Down(reef::Vec2 screen, int button = 0) {
        h.engine().input().Push(reef::InputEvent::PointerDown(screen, button));
    }
    void Up(reef::Vec2 screen, int button = 0) {
        h.engine().input().Push(reef::InputEvent::PointerUp(screen, button));
    }

    /// Presses card `i` and drags it to the world point `to`, one step a frame, without letting go.
    void DragCardTo(int32_t i, reef::Vec2 to) {
        const reef::Vec2 from = CardAt(i);
        Move(from);
        Down(from);
        h.Step();
        Move(from + reef::Vec2{0, 40});  // past the drag threshold: the drag begins
        h.Step();
        Move(Screen(to));
        h.Step();
    }
    /// Lets go of a drag where the pointer is.
    void Release() {
        Up(h.engine().input().pointerPosition());
        h.Step();
    }
    /// A press and release at `screen`, one frame each.
    void Tap(reef::Vec2 screen, int button = 0) {
        Move(screen);
        Down(screen, button);
        h.Step();
        Up(screen, button);
        h.Step();
    }
    void Key(reef::Key key) {
        h.engine().input().Push(reef::InputEvent::KeyDown(key));
        h.Step();
        h.engine().input().Push(reef::InputEvent::KeyUp(key));
        h.Step();
    }

    /// Live groups priced as `unitName`.
    int Groups(const std::string& unitName) {
        int n = 0;
        for (GroupBehaviour* g : h.world().FindAll<GroupBehaviour>()) n += g->UnitName() == unitName ? 1 : 0;
        return n;
    }
    bool Shaking() { return refs.camera->Get<reef::CameraShake>()->shaking(); }
    int PlaceSounds() { return heard->Count(reef::AudioEventKind::PlayOnce, "sfx_place"); }

    std::shared_ptr<reef::RecordingAudio> heard = std::make_shared<reef::RecordingAudio>();
};

}  // namespace tidekeep::testing
