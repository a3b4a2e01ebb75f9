// CursorFollow: the player's tool. A picture follows the pointer over the field (the system pointer is
// hidden over the battle) and the primary button works what its trigger overlaps: staying half a second
// in a fire source with mana sets it burning with a fuel that burns away (faster when it moves fast);
// held while burning, it lays a trail of fire walls that cost fuel; pressed while cold, it flicks every
// flickable unit under it up and to the left; pressed while burning, it lights every bomb under it. Six
// pictures say which of these is possible. Every frame runs five steps in a fixed order: ignite, fire
// walls, flick, bombs, picture. Over menus, dialogs and the cards the system pointer shows instead, and
// the button there belongs to them. On a touch screen the cursor sits under the finger, and a tap acts on
// what lies under it.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/tween/ease.h"

namespace reef {
class AudioSource;
class Camera;
class SpriteRenderer;
}  // namespace reef

namespace tidekeep {

class Bomb;
class Flickable;
class IInteraction;

class CursorFollow : public reef::Component {
  public:
    /// The cursor of the scene (the last one created).
    static inline reef::Ref<CursorFollow> Instance;

    // --- fields, as the scene sets them ------------------------------------------------------------
    /// Offset of the picture from the pointer's world point (x, y); the cursor's z is _offset.z - 1.
    reef::Vec3 _offset{};
    /// Nothing is possible.
    const reef::Sprite* _idle = nullptr;
    /// The cursor burns.
    const reef::Sprite* _fire = nullptr;
    /// A flick is locked out (just after one).
    const reef::Sprite* _flick = nullptr;
    /// Inside a fire source, or over a friendly movable unit.
    const reef::Sprite* _ready = nullptr;
    /// A placed unit is being carried.
    const reef::Sprite* _hold = nullptr;
    /// Over a flickable unit.
    const reef::Sprite* _flickReady = nullptr;
    /// Shows the current picture.
    reef::Ref<reef::SpriteRenderer> _renderer;
    /// Seconds of lock-out after a flick.
    float _flickDuration = 0.3f;
    /// Game time before which no new flick happens.
    double _flickLockedUntil = 0.0;
    /// The main camera (found at creation): turns the pointer into a world point.
    reef::Ref<reef::Camera> _cam;
    /// The picture chosen this frame; the picture step copies it to the renderer.
    const reef::Sprite* _activeSprite = nullptr;
    /// Seconds in a fire source before the cursor catches fire.
    float _fireIgniteTime = 0.5f;
    /// Fuel burnt per second at rest.
    float _fireLossSpeed = 0.1f;
    /// Cursor speed (world units per second) at which fuel burns fastest.
    float _maxMovementLossSpeed = 60.0f;
    /// Factor on _fireLossSpeed at or above _maxMovementLossSpeed.
    float _maxSpeedLossMultiplier = 5.0f;
    /// Played when the cursor catches fire.
    reef::AudioClipRef _igniteClip;
    /// The first is the flame shown on the burning cursor (at least one; the others are not used).
    std::vector<reef::Ref<reef::GameObject>> _cursorFireParticles;
    /// The cursor overlaps a fire source.
    bool _inFire = false;
    /// Fuel, 0 to 1.
    float _currentFireValue = 0.0f;
    /// Where the cursor was when the fuel last burnt by speed: the base of the speed measurement.
    reef::Vec3 _previousCursorPos{};
    /// The cursor burns (fuel above 0 as of the last ignite step).
    bool _isOnFire = false;
    /// Where the cursor was put this frame.
    reef::Vec3 _currentMousePosition{};
    /// Game time when the cursor last entered a fire source, or last caught fire.
    double _timeInFire = 0.0;
    /// Ignition is allowed: cleared on catching fire, set again on leaving a fire source.
    bool _canIgnite = true;
    /// Friendly movable units under the cursor.
    std::vector<reef::Ref<IInteraction>> _interactions;
    /// Bombs under the cursor.
    std::vector<reef::Ref<Bomb>> _bombs;
    /// Spacing of fire walls in world units.
    float _distanceBetweenWalls = 0.5f;
    /// Where the last fire wall was laid.
    reef::Vec2 _lastPlacedFireWall{};
    /// Fuel one fire wall costs.
    float _fireFieldCost = 0.02f;
    /// How far up and left (world units) flicked units are thrown.
    float _flickDistance = 4.0f;
    /// Factor on each flicked unit's offset from the cursor, so that a crowd spreads out.
    float _flickSpread = 2.0f;
    /// Handed to the flick as its speed: the jump's length in seconds.
    float _flickSpeed = 7.0f;
    /// Handed to the flick as its easing.
    reef::Ease _flickEase = reef::Ease::Linear;
    /// Flickable units under the cursor.
    std::vector<reef::Ref<Flickable>> _flickables;
    /// The trail, shown exactly while the burning picture is.
    reef::Ref<reef::GameObject> water_Trail;
    /// A steady fire sound, its loudest volume, and a factor for the fire's look that goes from 1 at
    /// rest to _maxVelocityFireMultiplier at _maxMovementLossSpeed. Held for the scene; not read.
    reef::Ref<reef::AudioSource> _constantFireSource;
    float _maxFireVolume = 0.4f;
    float _velocityFireMultiplier = 1.0f;
    float _maxVelocityFireMultiplier = 4.0f;

    /// Fuel the burn by time and speed forgives as rounding, so that 600 frames of 1/60 s at rest burn a
    /// full charge (ten seconds, as at 0.1 a second) and not one frame more.
    static constexpr float kFuelSlack = 1e-5f;
    /// How far (world units) the cursor may move in the frame of a press for the press to act at once; a
    /// press that lands farther away (a tap) acts in the next frame, on what the cursor touches there.
    static constexpr float kTapSlack = 1e-3f;

    // --- operations --------------------------------------------------------------------------------
    /// The cursor burns (read by the fire manager).
    bool CursorOnFire() const { return _isOnFire; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnTriggerEnter(reef::Collider2D& other) override;
    void OnTriggerExit(reef::Collider2D& other) override;

  private:
    bool _anyFlickables() const { return !_flickables.empty(); }
    bool _anyInteractions() const { return !_interactions.empty(); }
    /// Chooses the picture (copied to the renderer by the picture step) and whether the trail shows.
    void SetCursor(const reef::Sprite* sprite, int type);

    void HandleIgnite();
    void HandleFireWall();
    void HandleFlick();
    void HandleBombs();
    void HandleCursor();
    /// The system pointer shows over menus and dialogs, the cursor's picture over the battle.
    void ShowPointerOverUi();
    void ShowFlame(bool show);

    bool m_pressed = false;        // a press the flick and the bombs act on this frame, not over the UI
    bool m_held = false;           // the primary button is held, the pointer not over the UI
    bool m_pressHeldOver = false;  // a press that landed away from the cursor, for the next frame
};

}  // namespace tidekeep
