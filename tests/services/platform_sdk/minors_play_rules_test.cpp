// The minors' play-time rules: 20:00 to 21:00 China time on Fridays, Saturdays, Sundays and the calendar's
// holidays, for minors only, whatever time zone the machine is in; the holiday calendar as data.
#include "services/platform_sdk/minors_play_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <fmt/format.h>

#include "services/platform_sdk/platform_sdk.h"

namespace tidekeep::platform_sdk {
namespace {

using namespace std::chrono;

// Runs a test with the machine's clock in another time zone (UTC-10, no tz database needed).
class MachineZone {
  public:
    explicit MachineZone(const char* zone) {
        // The value is copied before setenv runs, since setenv may overwrite the storage that
        // getenv points to.
        if (const char* tz = std::getenv("TZ")) m_old = tz;
        setenv("TZ", zone, 1);
        // localtime_r need not look at TZ by itself, so tzset makes the C library take up the new
        // zone.
        tzset();
    }
    ~MachineZone() {
        // m_old stays empty when TZ was not set, so the variable is removed again.
        if (m_old.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", m_old.c_str(), 1);
        }
        tzset();
    }

  private:
    std::string m_old;
};

// Seconds since midnight, the unit in which ChinaTime counts a day: HM(20, 59) is 75540.
int HM(int h, int m) {
    return h * 3600 + m * 60;
}

// In POSIX notation HST10 is ten hours behind UTC, so China is 18 hours ahead of this machine:
// 20:00 there is 02:00 here. Rules that read the local clock would refuse the minor inside the
// window.
TEST(MinorsPlayRules, TheWindowOnPlayDaysOnlyForMinorsInAnotherMachineZone) {
    MachineZone zone("HST10");
    // 2026-10-06 is a Tuesday inside the National Day holiday of the calendar below.
    const HolidayCalendar calendar = HolidayCalendar::Parse("2026-10-01 2026-10-07 国庆节\n");
    const MinorsPlayRules rules(calendar);
    // The two Tuesdays differ only in the calendar, so a different answer must come from the
    // holiday range. The asserts check the weekdays first, since a wrong date would make the table
    // meaningless.
    const year_month_day friday = 2026y / October / 9;
    const year_month_day tuesday = 2026y / October / 13;
    const year_month_day holiday = 2026y / October / 6;
    ASSERT_EQ(weekday(sys_days(friday)), Friday);
    ASSERT_EQ(weekday(sys_days(tuesday)), Tuesday);
    ASSERT_EQ(weekday(sys_days(holiday)), Tuesday);

    // The times sit on both edges of the window: 20:00 and 20:59 are in, 21:00 is already out.
    struct Case {
        year_month_day day;
        int time;
        bool minorMayPlay;
    } cases[] = {
        {friday, HM(19, 59), false},  {friday, HM(20, 0), true},    {friday, HM(20, 59), true},
        {friday, HM(21, 0), false},   {tuesday, HM(19, 59), false}, {tuesday, HM(20, 0), false},
        {tuesday, HM(20, 59), false}, {tuesday, HM(21, 0), false},  {holiday, HM(19, 59), false},
        {holiday, HM(20, 0), true},   {holiday, HM(20, 59), true},  {holiday, HM(21, 0), false},
    };
    for (const Case& c : cases) {
        const WallTime at = ChinaTime::At(c.day, c.time);
        const std::string what =
            fmt::format("{}-{:02}-{:02} {:02}:{:02}", static_cast<int>(c.day.year()),
                        static_cast<unsigned>(c.day.month()), static_cast<unsigned>(c.day.day()),
                        c.time / 3600, c.time / 60 % 60);
        EXPECT_EQ(rules.MinorMayPlay(at), c.minorMayPlay) << what;
        EXPECT_EQ(rules.StartCode(true, at),
                  c.minorMayPlay ? compliance::kPlayAllowed : compliance::kOutsideAllowedHours)
            << what;
        EXPECT_EQ(rules.StartCode(false, at), compliance::kPlayAllowed) << "an adult, " << what;

        // The machine's own clock reads another hour: the rules do not use it.
        const std::time_t t = system_clock::to_time_t(at);
        std::tm local{};
        localtime_r(&t, &local);
        EXPECT_NE(local.tm_hour, c.time / 3600) << what;
    }
}

// 16:30 UTC plus eight hours is 00:30 on the next day, so date and weekday must move on too. At
// has to undo From exactly.
TEST(MinorsPlayRules, ChinaTimeIsUtcPlusEight) {
    const WallTime utc = sys_days(2026y / January / 1) + hours(16) + minutes(30);
    const ChinaTime t = ChinaTime::From(utc);
    EXPECT_EQ(t.date, 2026y / January / 2);
    EXPECT_EQ(t.secondsOfDay, HM(0, 30));
    EXPECT_EQ(t.dayOfWeek, Friday);
    EXPECT_EQ(ChinaTime::At(t.date, t.secondsOfDay), utc);
}

TEST(MinorsPlayRules, WeekendsArePlayDaysWithoutTheCalendar) {
    const MinorsPlayRules rules;
    EXPECT_TRUE(rules.IsPlayDay(2026y / December / 26));   // Saturday
    EXPECT_TRUE(rules.IsPlayDay(2026y / December / 27));   // Sunday
    EXPECT_FALSE(rules.IsPlayDay(2026y / December / 28));  // Monday
}

TEST(MinorsPlayRules, WhoIsAMinor) {
    // Only the year is known: turning 18 this year still counts as a minor.
    EXPECT_TRUE(MinorsPlayRules::IsMinor(2010, year(2026)));
    EXPECT_TRUE(MinorsPlayRules::IsMinor(2008, year(2026)));
    // 2026 less 2007 is 19: whatever the birthday, 18 has been reached.
    EXPECT_FALSE(MinorsPlayRules::IsMinor(2007, year(2026)));
    EXPECT_FALSE(MinorsPlayRules::IsMinor(1990, year(2026)));
}

TEST(HolidayCalendar, RangesSingleDaysAndBadLines) {
    std::vector<std::string> errors;
    const HolidayCalendar c = HolidayCalendar::Parse(
        "# comment\n2025-01-01 元旦\n2025-01-28 2025-02-04 春节\n\n2025-02-30 bad\n2025-05-05 2025-05-01 "
        "backwards\n"
        "2025-01-01 2025-03-01 too long\nholiday\n",
        &errors);
    EXPECT_EQ(c.size(), 9u);
    EXPECT_TRUE(c.IsHoliday(2025y / January / 1));
    EXPECT_TRUE(c.IsHoliday(2025y / February / 4));
    EXPECT_FALSE(c.IsHoliday(2025y / February / 5));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0].rfind("line 5:", 0), 0u);
    EXPECT_EQ(errors[3].rfind("line 8:", 0), 0u);
}

TEST(HolidayCalendar, TheShippedCalendarReadsCleanly) {
    std::vector<std::string> errors;
    const HolidayCalendar c = HolidayCalendar::Shipped(&errors);
    // The streamed message is evaluated only when the check fails, and then errors has a first
    // entry to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(c.IsHoliday(2026y / October / 1));
    EXPECT_TRUE(c.IsHoliday(2026y / February / 17));
    EXPECT_TRUE(c.IsHoliday(2027y / January / 1));
    EXPECT_FALSE(c.IsHoliday(2026y / October / 8));
}

}  // namespace
}  // namespace tidekeep::platform_sdk
