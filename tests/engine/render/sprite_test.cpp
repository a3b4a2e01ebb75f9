// The sprite catalogue: an unknown name gets a stand-in, and once the catalogue is complete one warning
// naming it.
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/log.h"

namespace reef {
namespace {

// Fills a catalogue with one known sprite, then asks it for unknown names before and after
// reporting is switched on, counting the warnings that a log capture receives.
TEST(SpriteCatalog, AnUnknownNameIsReportedOnceAndKeepsItsStandIn) {
    auto capture = std::make_shared<LogCapture>();
    Log log("test", false);
    log.AddCapture(capture);
    SpriteCatalog catalog;
    Sprite castle;
    castle.name = "castle_0";
    castle.width = 200;
    catalog.Define(castle);

    const Sprite& early = catalog.Get("not_yet_drawn");
    EXPECT_EQ(early.name, "not_yet_drawn");
    EXPECT_TRUE(capture->Lines().empty()) << "before the catalogue is complete nothing is reported";

    catalog.ReportUnknownNamesTo(log);
    EXPECT_EQ(catalog.Get("castle_0").width, 200);
    const Sprite& first = catalog.Get("castel_0");
    const Sprite& again = catalog.Get("castel_0");
    EXPECT_EQ(&first, &again) << "the same stand-in every time";
    EXPECT_EQ(first.width, Sprite{}.width) << "today's nominal stand-in";
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warn);
    EXPECT_TRUE(capture->Contains("\"castel_0\""));
    catalog.Get("not_yet_drawn");
    EXPECT_EQ(capture->Lines().size(), 1u) << "a name that already has its stand-in is not reported again";
}

}  // namespace
}  // namespace reef
