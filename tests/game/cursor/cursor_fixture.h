// A battle for the cursor's tests: the field units' battle (game manager, castle, fire manager, splats)
// with a cursor assembled as the scenes do (a trigger circle, the picture, six sprites, a flame and a
// trail), a recorder of what plays, a bomb template, and ways to point, press and hold at world points.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/cursor/bomb.h"
#include "game/cursor/cursor_follow.h"
#include "game/cursor/fire_starter.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {

/// The enemies' layer in these tests (the battle's own), which bombs hit.
inline constexpr int kTestEnemyLayer = 9;

/// A bomb: a trigger circle of radius 0.3 with a Bomb of radius 2 and damage 5 that hits the enemies'
/// layer; its explosion is a bare object named "Explosion".
inline reef::Template TestBomb() {
    return reef::MakeTemplate("Bomb", [](reef::GameObject& root) {
        auto& c = root.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.3f);
        Bomb& bomb = root.Add<Bomb>();
        bomb._fuseClip = root.engine().clips().Get("fuse");
        bomb.damage = 5.0f;
        bomb.explosionRadius = 2.0f;
        bomb.explosionEffect = Marker("Explosion");
        bomb.enemyLayer = 1u << kTestEnemyLayer;
    });
}

class CursorFixture : public UnitsFixture {
  protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        heard = std::make_shared<reef::RecordingAudio>();
        h.engine().audio().SetRecorder(heard);
        for (const char* name : {"idle", "fire", "flick", "ready", "hold", "flickReady"})
            sprites.push_back(&h.engine().render().sprites().Get(std::string("cursor_") + name));
        cursor = &BuildCursor();
    }

    /// The cursor, at the pointer's world point (no offset), its trigger circle of radius 0.3.
    CursorFollow& BuildCursor() {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Cursor");
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(0.3f);
        auto& picture = obj.Add<reef::SpriteRenderer>();
        reef::GameObject& flame = h.engine().CreateObject("Flame", &obj.transform());
        reef::GameObject& trail = h.engine().CreateObject("Trail", &obj.transform());
        CursorFollow& follow = obj.Add<CursorFollow>();
        follow._idle = sprites[0];
        follow._fire = sprites[1];
        follow._flick = sprites[2];
        follow._ready = sprites[3];
        follow._hold = sprites[4];
        follow._flickReady = sprites[5];
        follow._renderer = &picture;
        follow._igniteClip = h.engine().clips().Get("ignite");
        follow._cursorFireParticles = {&flame};
        follow.water_Trail = &trail;
        return follow;
    }

    /// A fire source: a trigger circle with a FireStarter.
    reef::GameObject& MakeFireSource(reef::Vec2 at, float radius = 0.6f) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("FireSource");
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(radius);
        obj.Add<FireStarter>();
        return obj;
    }
    /// A waiting bomb (of TestBomb) at `at`.
    Bomb& MakeBomb(reef::Vec2 at) {
        reef::Ref<reef::GameObject> obj = h.engine().Instantiate(TestBomb(), {at.x, at.y, 0});
        return *obj->Get<Bomb>();
    }

    reef::Vec2 Screen(reef::Vec2 world) {
        const reef::Vec3 s = h.engine().render().mainCamera()->WorldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
    /// The pointer goes to `world` in the next frame.
    void PointAt(reef::Vec2 world) { h.engine().input().Push(reef::InputEvent::PointerMove(Screen(world))); }
    /// The primary button goes down at `world` in the next frame.
    void PressAt(reef::Vec2 world) {
        PointAt(world);
        h.engine().input().Push(reef::InputEvent::PointerDown(Screen(world)));
    }
    /// The primary button goes up at `world` in the next frame.
    void ReleaseAt(reef::Vec2 world) {
        PointAt(world);
        h.engine().input().Push(reef::InputEvent::PointerUp(Screen(world)));
    }
    /// Points into `source`, lets the contact begin, and stays until the cursor catches fire (with the
    /// mana it needs): 1 frame to move, 1 for the contact, 30 (half a second) in the source.
    void CatchFireIn(reef::GameObject& source) {
        gm().mana = 1;
        PointAt(source.transform().position().xy());
        h.Step(32);
        ASSERT_TRUE(cursor->CursorOnFire());
    }

    const reef::Sprite* Picture() { return cursor->_renderer->sprite(); }
    bool TrailShown() { return cursor->water_Trail->activeFlag(); }
    bool FlameShown() { return cursor->_cursorFireParticles[0]->activeFlag(); }
    int Walls() { return static_cast<int>(h.world().FindAll<FireWall>().size()); }
    int Played(const char* clip) { return heard->Count(reef::AudioEventKind::PlayOnce, clip); }

    std::shared_ptr<reef::RecordingAudio> heard;
    /// idle, fire, flick, ready, hold, flick ready.
    std::vector<const reef::Sprite*> sprites;
    reef::Ref<CursorFollow> cursor;
};

}  // namespace tidekeep::testing
