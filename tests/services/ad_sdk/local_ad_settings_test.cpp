// LocalAdSettings: the fill and play settings a player or a test writes, the lengths, and what a bad
// value does (a log line naming the setting; the default stays). The network's answer to each fill.
#include "services/ad_sdk/local_ad_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "services/ad_sdk/ad_network.h"
#include "tests/support/harness.h"

namespace tidekeep::services {
namespace {

// Feeds texts to LocalAdSettings one at a time through SetFill and SetPlay, then as a whole set
// through FromConfig with a lookup over a map, and lastly passes settings to AnswerLoad to see the
// answer they lead to. Each row here pairs a text with SetFill's return value and the fill and
// failCode expected afterwards, so a refused text is judged by the defaults it leaves behind. Only
// the FromConfig test needs a Harness, for its log.
struct FillCase {
    const char* text;
    bool valid;
    LocalAdSettings::Fill fill;
    const char* code;
};

TEST(LocalAdSettings, FillSettings) {
    // After "fail:" a code need not be a number, as "abc" passes, but an empty one, one with a
    // space and one of 33 characters are refused. Case matters too: "Always" is not "always".
    const FillCase cases[] = {
        {"always", true, LocalAdSettings::Fill::Always, "3002"},
        {"never", true, LocalAdSettings::Fill::Never, "3002"},
        {"fail:2001", true, LocalAdSettings::Fill::Fail, "2001"},
        {"fail:abc", true, LocalAdSettings::Fill::Fail, "abc"},
        {"fail:", false, LocalAdSettings::Fill::Always, "3002"},
        {"fail:two words", false, LocalAdSettings::Fill::Always, "3002"},
        {"fail:123456789012345678901234567890123", false, LocalAdSettings::Fill::Always, "3002"},
        {"Always", false, LocalAdSettings::Fill::Always, "3002"},
        {"", false, LocalAdSettings::Fill::Always, "3002"},
    };
    for (const FillCase& c : cases) {
        // A fresh object for each row, or a refused text would be compared with what the row
        // before it had set.
        LocalAdSettings s;
        EXPECT_EQ(s.SetFill(c.text), c.valid) << c.text;
        EXPECT_EQ(s.fill, c.fill) << c.text;
        EXPECT_EQ(s.failCode, c.code) << c.text;
        if (c.valid) {
            EXPECT_EQ(s.FillText(), std::string(c.text)) << "written back as read";
        }
    }
}

TEST(LocalAdSettings, PlaySettings) {
    LocalAdSettings s;
    EXPECT_TRUE(s.SetPlay("fail:77"));
    EXPECT_TRUE(s.playFails);
    EXPECT_EQ(s.playFailCode, "77");
    // Tried while playFails is true, since a reset to the default false would otherwise look the
    // same as no change.
    EXPECT_FALSE(s.SetPlay("sometimes"));
    EXPECT_TRUE(s.playFails) << "a bad value changes nothing";
    EXPECT_TRUE(s.SetPlay("ok"));
    EXPECT_FALSE(s.playFails);
}

TEST(LocalAdSettings, FromConfigReadsGoodValuesAndLogsBadOnes) {
    reef::testing::Harness h;
    const std::map<std::string, std::string, std::less<>> values{{"ad_fill", "fail:42"},
                                                                 {"ad_play", "maybe"},
                                                                 {"ad_load_seconds", "0.25"},
                                                                 {"ad_video_seconds", "0.5"},
                                                                 {"ad_retry_seconds", "3e1"},
                                                                 {"ad_init_seconds", "soon"},
                                                                 {"ad_banner_refresh_seconds", "12"}};
    // The map's std::less<> lets find take the string_view as it is; an absent name comes back as
    // nullopt.
    auto get = [&](std::string_view name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const LocalAdSettings s = LocalAdSettings::FromConfig(get, h.engine().log());
    EXPECT_EQ(s.fill, LocalAdSettings::Fill::Fail);
    EXPECT_EQ(s.failCode, "42");
    EXPECT_FALSE(s.playFails);
    EXPECT_FLOAT_EQ(s.loadSeconds, 0.25f);
    // The lower bound belongs to the setting: 0.25 passes for ad_load_seconds, yet 0.5 is refused
    // for ad_video_seconds although it parses.
    EXPECT_FLOAT_EQ(s.videoSeconds, 5.0f) << "half a second is too short for a video";
    EXPECT_FLOAT_EQ(s.retrySeconds, 30.0f);
    EXPECT_FLOAT_EQ(s.initSeconds, LocalAdSettings{}.initSeconds);
    EXPECT_FLOAT_EQ(s.bannerRefreshSeconds, 12.0f);
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "ad_play"));
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "ad_video_seconds"));
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Warn, "ad_init_seconds"));
    EXPECT_FALSE(h.log().Contains("ad_load_seconds"));
}

TEST(AdNetwork, EachFillGetsItsAnswer) {
    LocalAdSettings s;
    const AdLoadAnswer always = AnswerLoad(s, 3);
    EXPECT_TRUE(always.filled);
    EXPECT_EQ(always.creative, CreativeFor(3));
    s.fill = LocalAdSettings::Fill::Never;
    EXPECT_FALSE(AnswerLoad(s, 3).filled);
    EXPECT_EQ(AnswerLoad(s, 3).errorCode, LocalAdSettings::kNoFillCode);
    ASSERT_TRUE(s.SetFill("fail:x9"));
    EXPECT_EQ(AnswerLoad(s, 0).errorCode, "x9");
    EXPECT_NE(CreativeFor(0).advertiser, CreativeFor(1).advertiser) << "loads one after the other differ";
    // Creative indexes wrap around, so the index equal to the count gives the first creative
    // again.
    EXPECT_EQ(CreativeFor(CreativeCount()), CreativeFor(0));
}

}  // namespace
}  // namespace tidekeep::services
