/*
 * Builds one Sight per call by walking the live scene and copying out plain values. LookAt starts
 * from an empty Sight, works out the camera mapping, then hands the same object to one helper per
 * area: buttons, video, battle, cursor and field. A helper that finds nothing to look at returns
 * early, so its part keeps the defaults declared in the struct. Battle and cursor figures come
 * through the game's Instance handles, the rest through world searches. The previous look serves
 * only to turn two enemy positions into a velocity. The Sight queries at the end work on the
 * filled lists alone, without the engine.
 */
#include "game/autoplay/sight.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/battle/gm.h"
#include "game/battle/pause_panel.h"
#include "game/cursor/bomb.h"
#include "game/cursor/bomb_factory.h"
#include "game/cursor/cursor_follow.h"
#include "game/cursor/fire_starter.h"
#include "game/cursor/fire_wall.h"
#include "game/cursor/flickable.h"
#include "game/frontend/game_start.h"
#include "game/units/broken_canon.h"
#include "game/units/move_character.h"
#include "game/units/ressource_spot.h"
#include "game/units/unit_behaviour.h"
#include "game/units/villager.h"
#include "game/world/castle.h"
#include "game/world/wave_spawner.h"
#include "services/ad_sdk/ad_video_overlay.h"

namespace tidekeep::autoplay {
namespace {

/// How close (world units) a villager stands to what it works at: its trigger circle and the spot's.
constexpr float kWorkReach = 0.7f;

// Packs the slot into the high 32 bits and the generation into the low 32, so slot 3 with
// generation 2 gives 3 * 2^32 + 2. The cast comes before the shift because shifting a 32-bit value
// by 32 is undefined.
uint64_t IdOf(const reef::Object& o) {
    return (static_cast<uint64_t>(o.HandleSlot()) << 32) | o.HandleGeneration();
}

reef::Vec2 At(const reef::Component& c) {
    return c.transform().position().xy();
}

/// The label of a button: the first text in it.
const reef::Text* LabelOf(const reef::Transform& t) {
    // The search is depth first: an object's own text wins over its children's, and one child's
    // whole subtree is searched before the next sibling.
    if (const auto* text = t.owner().Get<reef::Text>()) return text;
    for (const reef::Transform* child : t.children())
        if (const reef::Text* text = LabelOf(*child)) return text;
    return nullptr;
}

// Climbs the parents from `t`. A transform counts as within itself, and a null `t` gives false.
bool IsWithin(const reef::Transform* t, const reef::Transform& root) {
    for (; t; t = t->parent())
        if (t == &root) return true;
    return false;
}

/// Buttons a finger could press now: shown, taking clicks, labelled, and on top at their centre.
void SeeButtons(reef::Engine& engine, Sight& s) {
    for (reef::Button* b : engine.world().FindAll<reef::Button>()) {
        if (!b->enabled() || !b->owner().activeInTree() || !b->interactive()) continue;
        const auto* rect = b->owner().Get<reef::RectTransform>();
        const reef::Text* label = LabelOf(b->transform());
        if (!rect || !label || label->text.empty()) continue;
        const reef::Vec2 c = rect->canvasRect().center();
        // The topmost graphic at the centre may be the button's own or one of its children, such
        // as the label. A panel lying over the button is hit instead, and the button is then left
        // out.
        const reef::Graphic* hit = engine.ui().Raycast(c);
        if (!hit || !IsWithin(&hit->transform(), b->transform())) continue;
        s.buttons.push_back({label->text, c});
    }
}

void SeeVideo(reef::Engine& engine, Sight& s) {
    for (services::AdVideoOverlay* v : engine.world().FindAll<services::AdVideoOverlay>()) {
        if (!v->owner().activeInTree()) continue;
        s.videoShown = true;
        // Until the video has finished, videoClose stays empty while videoShown is true; Decide
        // reads that pair as "keep watching".
        if (!v->finished() || !v->closeButton) continue;
        if (const auto* rect = v->closeButton->owner().Get<reef::RectTransform>())
            s.videoClose = rect->canvasRect().center();
    }
}

void SeeBattle(Sight& s) {
    GM* gm = GM::Instance.Get();
    if (!gm) return;
    s.battle = true;
    s.battleId = IdOf(*gm);
    const GameStart* menu = GameStart::Instance.Get();
    // The view also counts as open when there is no GameStart or it has no StartUI.
    s.battleView = !menu || !menu->StartUI || !menu->StartUI->activeInTree();
    s.started = gm->startedGame;
    s.over = gm->gameOver;
    s.revived = gm->isagain;
    s.gameOverShown = gm->gameoverCanvas && gm->gameoverCanvas->activeInTree();
    s.gold = gm->gold;
    s.mana = gm->mana;
    s.placing = gm->isPlacingCharacter;
    s.carrying = MoveCharacter::MovingAUnit;
    if (const WaveSpawner* w = WaveSpawner::Instance.Get()) s.wave = w->waveNum;
    if (const Castle* c = Castle::Instance.Get()) {
        s.castleHealth = c->health;
        // Without a health bar the current health stands in for the full one, so the castle reads
        // as unhurt and BuyUnicorn holds back.
        s.castleFullHealth = c->healthbar ? c->healthbar->maximum() : c->health;
        s.castleAt = At(*c);
    }
    // The two lists are matched by index, and the loop stops at the shorter one. A hidden card is
    // skipped but still uses up its index, so SeenCard::index can have gaps.
    for (size_t i = 0; i < gm->UnitsButton.size() && i < gm->charactersToPlace.size(); ++i) {
        const reef::GameObject* card = gm->UnitsButton[i].Get();
        if (!card || !card->activeInTree()) continue;
        const auto* rect = card->Get<reef::RectTransform>();
        const Unit* unit = FindUnit(gm->GameUnits, gm->charactersToPlace[i].unitName);
        if (!rect || !unit) continue;
        s.cards.push_back({static_cast<int>(i), unit->Name, unit->GoldCost, rect->canvasRect().center()});
    }
}

void SeeCursor(Sight& s) {
    const CursorFollow* c = CursorFollow::Instance.Get();
    if (!c || !c->owner().activeInTree()) return;
    s.cursor = true;
    s.cursorOnFire = c->CursorOnFire();
    s.fuel = c->_currentFireValue;
    s.cursorAt = At(*c);
}

void SeeField(reef::Engine& engine, Sight& s, const Sight* previous,
              const std::map<uint64_t, reef::Vec2>& before) {
    reef::World& world = engine.world();
    for (const FireStarter* f : world.FindAll<FireStarter>()) s.fireSources.push_back(At(*f));
    // Seconds between the two looks, at 60 frames a second: 6 frames apart gives 0.1 s, so a fish
    // that moved 0.2 units is heading at 2 units per second. It stays 0 when there is no earlier
    // look or the frame has not advanced, which keeps the division below from running.
    const float dt =
        previous && s.frame > previous->frame ? static_cast<float>(s.frame - previous->frame) / 60.0f : 0.0f;
    for (const UnitBehaviour* u : world.FindAll<UnitBehaviour>()) {
        if (!u->isEnemy || u->state() == UnitBehaviour::State::Dead) continue;
        SeenEnemy e;
        e.id = IdOf(*u);
        e.at = At(*u);
        e.health = u->health;
        e.flickable = u->Get<Flickable>() != nullptr;
        // Dead fish were skipped above, so this covers every remaining state but Active.
        e.doomed = u->state() != UnitBehaviour::State::Active;
        if (const auto it = before.find(e.id); it != before.end() && dt > 0.0f)
            e.velocity = (e.at - it->second) / dt;
        s.enemies.push_back(e);
    }
    for (const RessourceSpot* r : world.FindAll<RessourceSpot>())
        s.workplaces.push_back({SeenWorkplace::Kind::Spot, At(*r), false});
    for (const BrokenCanon* b : world.FindAll<BrokenCanon>())
        s.workplaces.push_back({SeenWorkplace::Kind::BrokenCannon, At(*b), false});
    for (const BombFactory* f : world.FindAll<BombFactory>())
        s.workplaces.push_back({SeenWorkplace::Kind::BombFactory, At(*f), false});
    // The workplaces must all be listed by now, because the loop below marks them as worked. The
    // villager list is used again further down to sort out the friendly groups.
    const std::vector<Villager*> villagers = world.FindAll<Villager>();
    for (const Villager* v : villagers) {
        // A press on its group's ring picks it up.
        const reef::Transform* t = &v->transform();
        while (t && !t->owner().Get<MoveCharacter>()) t = t->parent();
        SeenVillager seen{t ? t->position().xy() : At(*v), false};
        // Reach is measured from the villager itself, not from the group's position stored in
        // `seen`. There is no early exit, so one villager can mark several workplaces that lie
        // close together.
        for (SeenWorkplace& w : s.workplaces) {
            if (reef::Vec2::Distance(At(*v), w.at) > kWorkReach) continue;
            w.worked = true;
            seen.working = true;
        }
        s.villagers.push_back(seen);
    }
    for (const MoveCharacter* m : world.FindAll<MoveCharacter>()) {
        // Groups holding a villager are already in s.villagers, which NearFriend checks
        // separately.
        const bool carriesAVillager = std::any_of(villagers.begin(), villagers.end(), [m](const Villager* v) {
            return IsWithin(&v->transform(), m->transform());
        });
        if (!carriesAVillager) s.friends.push_back(At(*m));
    }
    for (const Bomb* b : world.FindAll<Bomb>())
        if (!b->_isLit) s.bombs.push_back(At(*b));
    for (const FireWall* w : world.FindAll<FireWall>()) s.fireWalls.push_back(At(*w));
}

}  // namespace

// The pointer leads into `buttons`, so it lasts only as long as that list is left unchanged. With
// duplicate labels the first one found wins.
const SeenButton* Sight::Button(std::string_view label) const {
    for (const SeenButton& b : buttons)
        if (b.label == label) return &b;
    return nullptr;
}

const SeenCard* Sight::Card(std::string_view name) const {
    for (const SeenCard& c : cards)
        if (c.name == name) return &c;
    return nullptr;
}

bool Sight::OverUi(reef::Vec2 p, float margin) const {
    const reef::Vec2 m{margin, margin};
    // Each area grows by the margin on all four sides: with a margin of 12, one spanning 100 to
    // 200 counts from 88 to 212.
    return std::any_of(uiAreas.begin(), uiAreas.end(), [&](const reef::UiRect& r) {
        return reef::UiRect{r.min - m, r.max + m}.Contains(p);
    });
}

Sight LookAt(reef::Engine& engine, uint64_t frame, const Sight* previous) {
    Sight s;
    s.frame = frame;
    if (const reef::Camera* cam = engine.render().mainCamera()) {
        const reef::Vec3 o = cam->WorldToScreen({0, 0, 0});
        // Projecting the world origin and a point one unit along x gives the scale: 900 and 990 on
        // the screen mean 90 pixels per unit. ToScreen uses that one figure for y as well.
        const reef::Vec3 x = cam->WorldToScreen({1, 0, 0});
        s.screenOrigin = o.xy();
        s.pixelsPerUnit = x.x - o.x;
    }
    SeeButtons(engine, s);
    // Only the part inside the clip rectangle counts, so scrolled-off or masked graphics do not
    // block presses on the field.
    for (const reef::UiDrawItem& item : engine.ui().DrawList())
        if (item.graphic->takesPointer) s.uiAreas.push_back(item.rect.Intersect(item.clip));
    SeeVideo(engine, s);
    if (const auto* pause = engine.FindFirst<PausePanel>()) s.pausePanel = pause->IsOpen();
    SeeBattle(s);
    SeeCursor(s);
    std::map<uint64_t, reef::Vec2> before;
    // Keyed by id, so a fish that was not in the last look finds no entry and keeps a zero
    // velocity.
    if (previous)
        for (const SeenEnemy& e : previous->enemies) before[e.id] = e.at;
    SeeField(engine, s, previous, before);
    return s;
}

}  // namespace tidekeep::autoplay
