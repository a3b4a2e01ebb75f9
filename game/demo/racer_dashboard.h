// RacerDashboard: the racer scene's speed readout. Every frame it writes the racer's speed, rounded to a
// whole number, into its label ("航速 87"); without a racer it shows nothing after the word.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace reef {
class Text;
}

namespace tidekeep {

class RacerDashboard : public reef::Component {
  public:
    /// The label the speed is written into (set in the scene).
    reef::Ref<reef::Text> speedLabel;

    /// The scene must give it its label.
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace tidekeep
