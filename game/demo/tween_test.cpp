/*
 * Counts a number up in a label: a press of W starts a tween that reads the number through one
 * GetNumber overload and writes it through the other.
 */
#include "game/demo/tween_test.h"

#include <string>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace tidekeep {

void TweenTest::OnCreate() {
    Require(TxtTweenUI, "TxtTweenUI");
}

void TweenTest::GetNumber(int32_t value) {
    // From 0 to 100 in 5 seconds averages 20 changes a second, so many frames can repeat a value.
    if (value == Number) return;
    Number = value;
    TxtTweenUI->text = std::to_string(Number);
}

void TweenTest::OnUpdate() {
    if (!engine().input().KeyPressed(reef::Key::W)) return;
    const reef::Ref<TweenTest> self(this);
    engine().tweens().TweenTo([self] { return self->GetNumber(); },
                              [self](int value) { self->GetNumber(value); }, 100, 5.0f,
                              reef::Ref<reef::Object>(this));
}

}  // namespace tidekeep
