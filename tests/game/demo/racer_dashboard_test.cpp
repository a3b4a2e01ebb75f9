// RacerDashboard: the label shows the racer's speed rounded to a whole number, or the word alone when
// there is no racer.
#include "game/demo/racer_dashboard.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/demo/racer_controller.h"
#include "tests/support/assemble.h"
#include "tests/support/harness.h"

namespace tidekeep::testing {
namespace {

TEST(RacerDashboard, ShowsTheRacersSpeedRounded) {
    reef::testing::Harness h;
    RacerController::instance.Reset();
    reef::GameObject& hud = h.engine().CreateObject("Hud");
    auto& label = hud.Add<reef::Text>();
    reef::testing::AddWith<RacerDashboard>(hud, [&](RacerDashboard& d) { d.speedLabel = label; });
    h.Step(1);
    EXPECT_EQ(label.text, "航速");

    reef::GameObject& sub = h.engine().CreateObject("Racer");
    auto& hum = sub.Add<reef::AudioSource>();
    auto& racer =
        reef::testing::AddWith<RacerController>(sub, [&](RacerController& r) { r.audioSource = hum; });
    racer.speed = 87.49f;
    h.Step(1);
    EXPECT_EQ(label.text, "航速 87");
    racer.speed = 87.5f;
    h.Step(1);
    EXPECT_EQ(label.text, "航速 88");
}

}  // namespace
}  // namespace tidekeep::testing
