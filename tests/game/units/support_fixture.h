// The support units' tests: the field units' battle with makers of resource spots (a trigger circle, a
// RessourceSpot and its bar) and villagers (a trigger circle and a Villager) assembled as templates do.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio.h"
#include "engine/ui/slider.h"
#include "game/units/ressource_spot.h"
#include "game/units/villager.h"
#include "tests/game/units/units_fixture.h"

namespace tidekeep::testing {

// Adds resource spots, villagers and a sound recorder to the field units' battle. Each maker
// assembles its object inside a build scope and returns the main component for the test to drive.
// The recorder is attached during set-up, so harvest sounds can be counted from a test's first
// frame.
class SupportFixture : public UnitsFixture {
  protected:
    void SetUp() override {
        UnitsFixture::SetUp();
        h.engine().audio().SetRecorder(heard);
    }

    RessourceSpot& MakeSpot(reef::Vec2 at, int32_t startHp, int32_t gold, int32_t mana, float radius = 0.4f) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject("Spot");
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(radius);
        reef::GameObject& bar = h.engine().CreateObject("Bar", &obj.transform());
        auto& slider = bar.Add<reef::Slider>();
        // The bar starts switched off; the spot tests depend on this when they check that the
        // first tick shows it.
        bar.SetActiveFlag(false);
        RessourceSpot& spot = obj.Add<RessourceSpot>();
        spot.startHp = startHp;
        spot.goldGainPerHit = gold;
        spot.manaGainPerHit = mana;
        spot.hpSlider = &slider;
        // The clip's name must match the one Harvests counts, or no harvest would be found.
        spot.gatherSound = h.engine().clips().Get("sfx_harvest");
        return spot;
    }

    Villager& MakeVillager(const std::string& name, reef::Vec2 at, float radius = 0.35f) {
        reef::World::BuildScope assemble(h.world());
        reef::GameObject& obj = h.engine().CreateObject(name);
        obj.transform().SetPosition({at.x, at.y, 0});
        auto& c = obj.Add<reef::CircleCollider2D>();
        c.FireTrigger(true);
        c.SetRadius(radius);
        return obj.Add<Villager>();
    }

    // Gives the total since the recorder was attached, not the number since the last call.
    int Harvests() { return heard->Count(reef::AudioEventKind::PlayOnce, "sfx_harvest"); }

    // Kept here as well as handed to the audio system, so that the tests can read what was played.
    std::shared_ptr<reef::RecordingAudio> heard = std::make_shared<reef::RecordingAudio>();
};

}  // namespace tidekeep::testing
