// TweenTest: a number shown in a label, counted up to 100 by a tween each time W goes down. A press while
// a count runs starts another one alongside it, from wherever the number stands.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class Text;
}

namespace tidekeep {

class TweenTest : public reef::Component {
  public:
    /// The label that shows the number (set in the scene).
    reef::Ref<reef::Text> TxtTweenUI;
    int32_t Number = 0;

    /// The number.
    int32_t GetNumber() const { return Number; }
    /// Writes the number: a value other than the current one is stored and shown in the label as a
    /// decimal number; the same value changes nothing.
    void GetNumber(int32_t value);

    /// The scene must give it its label.
    void OnCreate() override;
    /// W went down: a tween of the number from where it stands to 100 over 5 seconds (default easing).
    void OnUpdate() override;
};

}  // namespace tidekeep
