/*
 * Turns work ticks into bombs. HandleResourceTick counts the work and fills the first free
 * placement once the requirement is met, while the frame step keeps that requirement in line with
 * how many placements are occupied. The placements link the two: a bomb put there raises the price
 * of the next, and one that is picked up or gone lowers it again.
 */
#include "game/cursor/bomb_factory.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "game/cursor/bomb.h"

namespace tidekeep {

bool BombFactory::BombPlacement::IsFree() const {
    return !Holding;
}

void BombFactory::OnCreate() {
    Require(_bombPrefab, "_bombPrefab");
    Require(_workSlider, "_workSlider");
    RequireThat(!_spawnPoints.empty(), "_spawnPoints", "is empty, needs at least one placement");
    for (const BombPlacement& p : _spawnPoints)
        RequireThat(static_cast<bool>(p.Point), "_spawnPoints", "has a placement without its Point");

    const float s = _spawnSizeMultiplier;
    transform().SetLocalScale({s, s, s});
    engine().tweens().ScaleTo(transform(), {1, 1, 1}, _spawnScaleSpeed).Ease(reef::Ease::OutBack);
    // The work needed is known from the start, so that a tick before the first frame counts right.
    UpdateWorkPointsRequired();
}

void BombFactory::UpdateWorkPointsRequired() {
    const auto waiting = std::count_if(_spawnPoints.begin(), _spawnPoints.end(),
                                       [](const BombPlacement& p) { return !p.IsFree(); });
    // The floor of 1 keeps the base price when nothing waits and the product is 0. With a base of
    // 10 and a multiplier of 0.5, three waiting bombs give a factor of 1.5, so 15 ticks.
    _workPointsRequired =
        _baseWorkPointsRequired * std::max(1.0f, _timeMultiplier * static_cast<float>(waiting));
}

void BombFactory::OnUpdate() {
    UpdateWorkPointsRequired();
}

void BombFactory::HandleResourceTick() {
    _currentWorkPoints = _currentWorkPoints + 1;
    // A requirement of 0 or less shows a full bar and avoids the division.
    _workSlider->SetValue(
        _workPointsRequired > 0.0f
            ? reef::math::ClampUnit(static_cast<float>(_currentWorkPoints) / _workPointsRequired)
            : 1.0f);
    if (_workPointsRequired > static_cast<float>(_currentWorkPoints)) return;

    const auto free = std::find_if(_spawnPoints.begin(), _spawnPoints.end(),
                                   [](const BombPlacement& p) { return p.IsFree(); });
    // With every placement taken the points are kept, so the first tick after one frees up makes a
    // bomb at once.
    if (free == _spawnPoints.end()) return;

    _currentWorkPoints = 0;
    _bombsMade = _bombsMade + 1;
    const reef::Ref<reef::GameObject> made =
        engine().Instantiate(_bombPrefab, free->Point->position(), reef::Quat::Identity());
    free->Holding = made ? made->Get<Bomb>() : nullptr;
    // Counts bombs made, not bombs still waiting, so picking bombs up does not prolong the
    // factory's life.
    if (_bombsMade >= _bombsBeforeDestroy) engine().Destroy(owner());
}

void BombFactory::PickupBomb(const Bomb& bomb) {
    const auto it = std::find_if(_spawnPoints.begin(), _spawnPoints.end(),
                                 [&bomb](const BombPlacement& p) { return p.Holding == &bomb; });
    if (it != _spawnPoints.end()) it->Holding.Reset();
}

}  // namespace tidekeep
