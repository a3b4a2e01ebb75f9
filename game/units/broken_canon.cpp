/*
 * Counts repair ticks down to zero, mirrors the count on the slider, then swaps this object for
 * the working cannon.
 */
#include "game/units/broken_canon.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/ui/slider.h"

namespace tidekeep {

void BrokenCanon::OnCreate() {
    Require(_canonPrefab, "_canonPrefab");
    Require(_repairSlider, "_repairSlider");
    _currentRepairRemaining = _repairPointsRequired;
    const float s = _spawnSizeMultiplier;
    transform().SetLocalScale({s, s, s});
    engine().tweens().ScaleTo(transform(), {1, 1, 1}, _spawnScaleSpeed).Ease(reef::Ease::OutBack);
}

void BrokenCanon::HandleResourceTick() {
    if (_repaired) return;
    _currentRepairRemaining -= 1;
    // The fraction runs from the required count down to zero: with 10 required and 7 remaining it
    // is 0.3.
    _repairSlider->SetValue(reef::math::FractionBetween(static_cast<float>(_repairPointsRequired), 0.0f,
                                                        static_cast<float>(_currentRepairRemaining)));
    if (_currentRepairRemaining <= 0) {
        // Set before the swap, so that a further tick can't make a second cannon.
        _repaired = true;
        engine().Instantiate(_canonPrefab, transform().position(), reef::Quat::Identity());
        engine().Destroy(owner());
    }
}

}  // namespace tidekeep
