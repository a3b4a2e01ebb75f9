#include "game/cursor/cursor_follow.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/audio/sound_manager.h"
#include "game/battle/gm.h"
#include "game/cursor/bomb.h"
#include "game/cursor/fire_manager.h"
#include "game/cursor/fire_starter.h"
#include "game/cursor/flickable.h"
#include "game/units/i_interaction.h"
#include "game/units/move_character.h"
#include "game/units/unit_behaviour.h"

namespace tidekeep {
namespace {

/// Removes the first entry of `list` that is `item`.
template <class T>
void RemoveOne(std::vector<reef::Ref<T>>& list, T* item) {
    const auto it =
        std::find_if(list.begin(), list.end(), [item](const reef::Ref<T>& r) { return r == item; });
    if (it != list.end()) list.erase(it);
}

bool HasMana() {
    return GM::Instance && GM::Instance->mana >= 1;
}

}  // namespace

void CursorFollow::OnCreate() {
    Require(_idle, "_idle");
    Require(_fire, "_fire");
    Require(_flick, "_flick");
    Require(_ready, "_ready");
    Require(_hold, "_hold");
    Require(_flickReady, "_flickReady");
    Require(_renderer, "_renderer");
    Require(_igniteClip, "_igniteClip");
    Require(_cursorFireParticles, "_cursorFireParticles");
    Require(water_Trail, "water_Trail");
    // Cameras join the render world when they are enabled, after the scene's creation steps: the main
    // camera is found by its tag here.
    if (reef::GameObject* camObj = engine().FindTagged("MainCamera")) _cam = camObj->Get<reef::Camera>();
    if (!_cam) _cam = engine().render().mainCamera();
    RequireThat(static_cast<bool>(_cam), "_cam", "needs a main camera (an object tagged \"MainCamera\")");

    Instance = this;
    SetCursor(_idle, 0);
}

void CursorFollow::OnStart() {
    engine().app().SetSystemPointerVisible(false);
}

void CursorFollow::OnDisable() {
    // Without the cursor the player needs the system pointer back.
    engine().app().SetSystemPointerVisible(true);
}

void CursorFollow::OnUpdate() {
    // Over a menu, a dialog or the cards the pointer is the system's (ShowPointerOverUi): a press or a
    // held button there works the control, not the tool on the field behind it.
    const reef::Input& input = engine().input();
    const bool overUi = engine().ui().IsPointerOverUi();
    const bool pressed = input.PointerPressed(0) && !overUi;
    m_held = input.PointerHeld(0) && !overUi;
    const reef::Vec3 before = transform().position();
    HandleIgnite();
    // What the cursor touches is known from the physics step, which saw it where it stood before this
    // frame's move. A press that lands away from it (a tap on a touch screen: the finger comes down
    // somewhere new) acts in the next frame, on what lies under the finger.
    const bool landedAway = reef::Vec3::Distance(before, transform().position()) > kTapSlack;
    m_pressed = (pressed && !landedAway) || m_pressHeldOver;
    m_pressHeldOver = pressed && landedAway;
    HandleFireWall();
    HandleFlick();
    HandleBombs();
    HandleCursor();
    ShowPointerOverUi();
}

void CursorFollow::SetCursor(const reef::Sprite* sprite, int type) {
    _activeSprite = sprite;
    water_Trail->SetActiveFlag(type != 0);
}

void CursorFollow::ShowFlame(bool show) {
    if (reef::GameObject* flame = _cursorFireParticles.front().Get()) flame->SetActiveFlag(show);
}

void CursorFollow::HandleIgnite() {
    const double now = engine().time().Now();
    const float dt = engine().time().DeltaTime();

    const reef::Vec3 p0 = transform().position();
    const reef::Vec2 screen = engine().input().pointerPosition();
    const reef::Vec3 w = _cam->ScreenToWorld({screen.x, screen.y, 0.0f});
    _currentMousePosition = {w.x + _offset.x, w.y + _offset.y, _offset.z - 1.0f};
    transform().SetPosition(_currentMousePosition);

    if (_canIgnite && _inFire && HasMana() && now >= _timeInFire + _fireIgniteTime) {
        _timeInFire = now;
        _currentFireValue = 1.0f;
        if (SoundManager::Instance) SoundManager::Instance->PlaySound(_igniteClip, 1.0f);
        _canIgnite = false;
        SetCursor(_fire, 0);
    }

    // A frame without time (the battle frozen after a loss) has no speed to burn by: the fuel and the
    // base of the speed measurement wait for the next frame that has time.
    if (dt > 0.0f) {
        if (_isOnFire && !_canIgnite) {
            _currentFireValue = 1.0f;
            _velocityFireMultiplier = 1.0f;
        } else {
            const reef::Vec3 v = (p0 - _previousCursorPos) / dt;
            _previousCursorPos = p0;
            const float t = _maxMovementLossSpeed == 0.0f
                                ? 0.0f
                                : reef::math::ClampUnit(v.Length() / _maxMovementLossSpeed);
            const float m = 1.0f + (_maxSpeedLossMultiplier - 1.0f) * t;
            _currentFireValue = reef::math::StepToward(_currentFireValue, 0.0f, m * _fireLossSpeed * dt);
            if (_currentFireValue < kFuelSlack) _currentFireValue = 0.0f;
            _velocityFireMultiplier = 1.0f + (_maxVelocityFireMultiplier - 1.0f) * t;
        }
    }

    ShowFlame(_isOnFire);
    _isOnFire = _currentFireValue > 0.0f;
}

void CursorFollow::HandleFireWall() {
    if (!_isOnFire) {
        ShowFlame(false);
        return;
    }
    const reef::Vec2 at = _currentMousePosition.xy();
    if (m_held && reef::Vec2::Distance(at, _lastPlacedFireWall) >= _distanceBetweenWalls) {
        ShowFlame(true);
        if (FireManager::Instance) FireManager::Instance->SpawnFirewall(_currentMousePosition);
        _lastPlacedFireWall = at;
        _currentFireValue = std::max(0.0f, _currentFireValue - _fireFieldCost);
    }
}

void CursorFollow::HandleFlick() {
    const double now = engine().time().Now();
    if (!(now >= _flickLockedUntil)) return;
    if (_isOnFire) return;
    if (!m_pressed) return;
    if (!_anyFlickables()) return;

    const reef::Vec3 c = transform().position();
    const reef::Vec3 base{c.x - _flickDistance, c.y + _flickDistance, c.z};
    // The flick may change the list (a unit that leaves the trigger at once): walk a copy.
    const std::vector<reef::Ref<Flickable>> flickables = _flickables;
    for (const reef::Ref<Flickable>& f : flickables) {
        if (!f) continue;
        const reef::Vec3 p = f->transform().position();
        const reef::Vec2 r = engine().random().InsideUnitCircle();
        const reef::Vec3 landPoint{base.x + (p.x - c.x) * _flickSpread + r.x,
                                   base.y + (p.y - c.y) * _flickSpread + r.y,
                                   base.z + (p.z - c.z) * _flickSpread + c.z};
        if (auto* unit = f->owner().Get<UnitBehaviour>())
            unit->GetFlicked(landPoint, _flickEase, _flickSpeed);
    }
    _flickLockedUntil = now + _flickDuration;
}

void CursorFollow::HandleBombs() {
    if (!_isOnFire || !m_pressed) return;
    const std::vector<reef::Ref<Bomb>> bombs = _bombs;
    for (const reef::Ref<Bomb>& bomb : bombs)
        if (bomb) bomb->LightFuse();
}

void CursorFollow::HandleCursor() {
    if (GM::Instance && GM::Instance->isPlacingCharacter) return;
    const double now = engine().time().Now();
    if (now < _flickLockedUntil) {
        SetCursor(_flick, 0);
    } else if (_isOnFire) {
        SetCursor(_fire, 1);
    } else if (MoveCharacter::MovingAUnit) {
        SetCursor(_hold, 0);
    } else if (_anyFlickables()) {
        SetCursor(_flickReady, 0);
    } else if (_inFire || _anyInteractions()) {
        SetCursor(_ready, 0);
    } else {
        SetCursor(_idle, 0);
    }
    _renderer->SetSprite(_activeSprite);
}

void CursorFollow::ShowPointerOverUi() {
    const bool overUi = engine().ui().IsPointerOverUi();  // as the frame's first step found it
    engine().app().SetSystemPointerVisible(overUi);
    _renderer->SetEnabled(!overUi);
}

void CursorFollow::OnTriggerEnter(reef::Collider2D& other) {
    reef::GameObject& obj = other.owner();
    if (obj.Get<FireStarter>()) {
        _inFire = true;
        _timeInFire = engine().time().Now();
        SetCursor(_ready, 0);
    }
    if (auto* bomb = obj.Get<Bomb>()) _bombs.emplace_back(bomb);
    if (auto* interaction = obj.Get<IInteraction>(); interaction && interaction->IsFriendly())
        _interactions.emplace_back(interaction);
    if (auto* flickable = obj.Get<Flickable>()) _flickables.emplace_back(flickable);
}

void CursorFollow::OnTriggerExit(reef::Collider2D& other) {
    reef::GameObject& obj = other.owner();
    if (obj.Get<FireStarter>()) {
        _inFire = false;
        _canIgnite = true;
    }
    if (auto* bomb = obj.Get<Bomb>()) RemoveOne(_bombs, bomb);
    if (auto* interaction = obj.Get<IInteraction>()) RemoveOne(_interactions, interaction);
    if (auto* flickable = obj.Get<Flickable>()) RemoveOne(_flickables, flickable);
}

}  // namespace tidekeep
