// The clip library: an unknown name gets a silent stand-in, and once the library is complete one warning
// naming it.
#include "engine/audio/clip_library.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/log.h"

namespace reef {
namespace {

TEST(ClipLibrary, AnUnknownNameIsReportedOnceAndKeepsItsSilentStandIn) {
    auto capture = std::make_shared<LogCapture>();
    Log log("test", false);
    log.AddCapture(capture);
    ClipLibrary clips;
    auto place = std::make_shared<AudioClip>();
    place->name = "sfx_place";
    place->sampleRate = 44100;
    place->samples.assign(100, 0.5f);
    clips.Add(place);

    clips.Get("headless_run");
    EXPECT_TRUE(capture->Lines().empty()) << "before the library is complete nothing is reported";

    clips.ReportUnknownNamesTo(log);
    EXPECT_EQ(clips.Get("sfx_place"), place);
    const AudioClipRef first = clips.Get("sfx_plaec");
    EXPECT_EQ(clips.Get("sfx_plaec"), first) << "the same stand-in every time";
    ASSERT_NE(first, nullptr);
    for (float s : first->samples) ASSERT_EQ(s, 0.0f) << "the stand-in is silent";
    ASSERT_EQ(capture->Lines().size(), 1u);
    EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warn);
    EXPECT_TRUE(capture->Contains("\"sfx_plaec\""));
}

}  // namespace
}  // namespace reef
