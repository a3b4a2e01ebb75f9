// The national rules for minors' play time, as the age-compliance service applies them: a player under
// 18 may play only from 20:00 to 21:00 China time (UTC+8, all year) on Fridays, Saturdays, Sundays and
// public holidays. The holidays are data (HolidayCalendar), not code. Pure: no clock, no machine time zone.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "services/platform_sdk/wall_clock.h"

namespace tidekeep::platform_sdk {

/// A moment as a calendar in China shows it.
struct ChinaTime {
    std::chrono::year_month_day date;
    std::chrono::weekday dayOfWeek;
    /// Seconds since midnight, 0 to 86399.
    int secondsOfDay = 0;

    /// China's date and time of day at `utc`, whatever the machine's time zone.
    static ChinaTime From(WallTime utc);
    /// The instant of `date` at `secondsOfDay` China time (for tests and the rules' boundaries).
    static WallTime At(std::chrono::year_month_day date, int secondsOfDay);
};

/// The days that count as public holidays.
class HolidayCalendar {
  public:
    HolidayCalendar() = default;
    /// Reads lines `YYYY-MM-DD [YYYY-MM-DD] name`: one day, or the days from the first to the second (at
    /// most 31); blank lines and '#' comments are skipped. A bad line is skipped and described in
    /// `errors` with its line number.
    static HolidayCalendar Parse(std::string_view text, std::vector<std::string>* errors = nullptr);
    /// The calendar shipped with the game (assets/services/holidays.txt).
    static HolidayCalendar Shipped(std::vector<std::string>* errors = nullptr);

    bool IsHoliday(std::chrono::year_month_day day) const;
    /// Days in the calendar.
    size_t size() const { return m_days.size(); }

  private:
    std::set<int> m_days;  // days since 1970-01-01
};

class MinorsPlayRules {
  public:
    /// Minors' daily window, China time: from 20:00 until (not including) 21:00.
    static constexpr int kWindowStart = 20 * 3600;
    static constexpr int kWindowEnd = 21 * 3600;
    /// The age from which a player is an adult.
    static constexpr int kAdultAge = 18;

    explicit MinorsPlayRules(HolidayCalendar calendar = {}) : m_calendar(std::move(calendar)) {}

    /// Whether a player born in `birthYear` counts as a minor in China's year `thisYear`. Only the year
    /// is known, so one who turns 18 this year still counts as a minor until the next 1 January.
    static bool IsMinor(int birthYear, std::chrono::year thisYear);
    /// Friday, Saturday, Sunday or a holiday of the calendar.
    bool IsPlayDay(std::chrono::year_month_day day) const;
    /// Whether a minor may play at `utc`.
    bool MinorMayPlay(WallTime utc) const;
    /// The code for a player who starts at `utc`: 500 (play may begin) or 1030 (a minor outside the
    /// allowed hours).
    int StartCode(bool minor, WallTime utc) const;

    const HolidayCalendar& calendar() const { return m_calendar; }

  private:
    HolidayCalendar m_calendar;
};

}  // namespace tidekeep::platform_sdk
