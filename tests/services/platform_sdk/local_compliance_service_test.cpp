// The local age-compliance service: the identity check at an account's first start-up (its birth year
// kept, or the PlatformBirthYear setting instead), 500 and 1030 by the minors' rules, 1050 when a minor's
// hour runs out during play, 9002 when the identity check is closed; every result in the frame loop.
#include <gtest/gtest.h>

#include "services/platform_sdk/account_store.h"
#include "tests/services/platform_sdk/sdk_fixture.h"

namespace tidekeep::platform_sdk {
namespace {

using namespace std::chrono;
using testing::China;
using testing::PanelText;
using testing::Press;

// A Friday and a Tuesday of the calendar shipped with the game (neither a holiday).
constexpr year_month_day kFriday = 2026y / November / 13;
constexpr year_month_day kTuesday = 2026y / November / 17;

class Compliance : public testing::SdkFixture {
  protected:
    void SetUp() override {
        SdkFixture::SetUp();
        StartCompliance();
        clock->Set(China(kTuesday, 15, 0));
        account = sdk->store()->SignIn(1, clock->Now()).objectId;
    }
    LocalComplianceService& service() { return sdk->localCompliance(); }
    std::string account;
};

TEST_F(Compliance, TheFirstStartUpAsksForTheBirthYearAndKeepsIt) {
    sdk->compliance().Startup(account);
    const panel::Panel& check = service().identityPanel();
    ASSERT_TRUE(panel::IsOpen(check));
    EXPECT_EQ(PanelText(check, "Title"), "实名认证");
    EXPECT_EQ(PanelText(check, "Year"), "2000");
    Press(check, "Minus10");
    Press(check, "Minus1");
    EXPECT_EQ(PanelText(check, "Year"), "1989");
    Press(check, "Confirm");
    h.Step();
    EXPECT_FALSE(panel::IsOpen(service().identityPanel()));
    EXPECT_EQ(Codes(), (std::vector<int>{compliance::kPlayAllowed}));
    EXPECT_TRUE(heard[0].inTick);
    EXPECT_EQ(sdk->store()->BirthYear(account), 1989);

    sdk->compliance().Startup(account);
    EXPECT_FALSE(panel::IsOpen(service().identityPanel())) << "the second start-up does not ask again";
    h.Step();
    EXPECT_EQ(Codes(), (std::vector<int>{500, 500}));
}

TEST_F(Compliance, AMinorOnATuesdayAfternoonGets1030) {
    sdk->compliance().Startup(account);
    for (int i = 0; i < 3; ++i) Press(service().identityPanel(), "Plus1");   // 2003: 23 years before 2026
    for (int i = 0; i < 1; ++i) Press(service().identityPanel(), "Plus10");  // 2013: a minor
    Press(service().identityPanel(), "Confirm");
    h.Step();
    EXPECT_EQ(Codes(), (std::vector<int>{compliance::kOutsideAllowedHours}));
}

TEST_F(Compliance, ClosingTheIdentityCheckReports9002) {
    sdk->compliance().Startup(account);
    Press(service().identityPanel(), "Close");
    EXPECT_TRUE(heard.empty()) << "results come in frame step 6";
    h.Step();
    EXPECT_EQ(Codes(), (std::vector<int>{compliance::kIdentityCheckClosed}));
    EXPECT_FALSE(sdk->store()->BirthYear(account));
    EXPECT_FALSE(panel::IsOpen(service().identityPanel()));
}

TEST_F(Compliance, TheBirthYearSettingStandsForTheIdentityCheck) {
    Set("PlatformBirthYear", 2012);
    sdk->compliance().Startup(account);
    EXPECT_FALSE(panel::IsOpen(service().identityPanel()));
    h.Step();
    EXPECT_EQ(Codes(), (std::vector<int>{compliance::kOutsideAllowedHours}));
    Set("PlatformBirthYear", 3000);  // not a year anyone is born in yet: the check asks
    sdk->compliance().Startup(account);
    EXPECT_TRUE(panel::IsOpen(service().identityPanel()));
}

TEST_F(Compliance, AMinorsHourRunsOutDuringPlay) {
    Set("PlatformBirthYear", 2012);
    clock->Set(China(kFriday, 20, 59, 58));
    sdk->compliance().Startup(account);
    h.Step();
    ASSERT_EQ(Codes(), (std::vector<int>{compliance::kPlayAllowed}));
    sdk->compliance().EnterGame();
    h.StepSeconds(1.0);
    clock->Set(China(kFriday, 20, 59, 59));
    h.StepSeconds(1.0);
    EXPECT_EQ(Codes().size(), 1u) << "still inside the hour";
    clock->Set(China(kFriday, 21, 0, 0));
    h.StepSeconds(1.2);  // the next check, then its result in the frame after
    EXPECT_EQ(Codes(), (std::vector<int>{500, compliance::kPlayTimeRanOut}));
    clock->Advance(seconds(60));
    h.StepSeconds(3.0);
    EXPECT_EQ(Codes().size(), 2u) << "1050 is reported once";
}

TEST_F(Compliance, AnAdultsTimeDoesNotRunOut) {
    Set("PlatformBirthYear", 1990);
    clock->Set(China(kFriday, 20, 59));
    sdk->compliance().Startup(account);
    sdk->compliance().EnterGame();
    clock->Set(China(kFriday, 23, 0));
    h.StepSeconds(3.0);
    EXPECT_EQ(Codes(), (std::vector<int>{500}));
}

TEST_F(Compliance, AStartUpBeforeInitOrForAnUnknownAccountChecksNothing) {
    Make();
    sdk->compliance().Startup(account);
    EXPECT_FALSE(panel::IsOpen(sdk->localCompliance().identityPanel()));
    StartCompliance();
    sdk->compliance().Startup("no-such-account");
    h.Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(h.log().Contains(reef::LogLevel::Error, "no-such-account"));
}

}  // namespace
}  // namespace tidekeep::platform_sdk
