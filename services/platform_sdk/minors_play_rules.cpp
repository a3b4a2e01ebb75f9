/*
 * Answers whether a player may start at a given instant. The instant is turned into China's date
 * and time of day, the date is checked against the weekday and a set of holidays, and the time
 * against the evening window. Holidays are parsed once from text into day numbers, so a lookup
 * needs no date arithmetic beyond one conversion. The rules keep no state besides that calendar,
 * and the same input gives the same code.
 */
#include "services/platform_sdk/minors_play_rules.h"

#include <charconv>

#include "assets/embedded_assets.h"
#include "services/common/text_lines.h"
#include "services/platform_sdk/platform_sdk.h"

namespace tidekeep::platform_sdk {
namespace {

using namespace std::chrono;

// China Standard Time: UTC+8 the whole year, no daylight saving.
constexpr seconds kChinaOffset = hours(8);
constexpr int kLongestHoliday = 31;

// Each number must fill its part, so "1x" fails as a month, and the date must exist: 2023-02-29
// has the right shape but is refused.
std::optional<year_month_day> ParseDate(std::string_view s) {
    // YYYY-MM-DD exactly.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    int y = 0;
    unsigned m = 0, d = 0;
    auto num = [](std::string_view part, auto& out) {
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && p == part.data() + part.size();
    };
    if (!num(s.substr(0, 4), y) || !num(s.substr(5, 2), m) || !num(s.substr(8, 2), d)) return std::nullopt;
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok()) return std::nullopt;
    return date;
}

// The words are views into `line`, valid as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

// Adds the offset first and then splits the result as if it were UTC, so date and weekday move
// along: Friday 2024-05-03 18:00 UTC becomes Saturday 02:00, second 7200. Flooring drops
// fractions, so 20:59:59.9 still counts as 20:59:59.
ChinaTime ChinaTime::From(WallTime utc) {
    const auto local = floor<seconds>(utc) + kChinaOffset;
    const sys_days day = floor<days>(local);
    ChinaTime t;
    t.date = year_month_day{day};
    t.dayOfWeek = std::chrono::weekday{day};
    t.secondsOfDay = static_cast<int>((local - day).count());
    return t;
}

// The reverse of From: second 72000 (20:00) gives 12:00 UTC on the same date.
WallTime ChinaTime::At(year_month_day date, int secondsOfDay) {
    return sys_days{date} + seconds(secondsOfDay) - kChinaOffset;
}

HolidayCalendar HolidayCalendar::Parse(std::string_view text, std::vector<std::string>* errors) {
    HolidayCalendar calendar;
    int number = 0;
    auto bad = [&](const std::string& why) {
        if (errors) errors->push_back("line " + std::to_string(number) + ": " + why);
    };
    services::ForEachLine(text, [&](std::string_view line, int lineNumber) {
        number = lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) return;
        const auto first = ParseDate(words[0]);
        if (!first) {
            bad("\"" + std::string(words[0].substr(0, 16)) + "\" is not a date YYYY-MM-DD");
            return;
        }
        std::optional<year_month_day> last = words.size() > 1 ? ParseDate(words[1]) : std::nullopt;
        // The second word may be the holiday's name, so failing to parse is no error by itself.
        // One shaped like a date, such as 2024-13-01, is reported instead of being taken for a
        // name, which would leave a one-day holiday.
        if (!last && words.size() > 1 && words[1].size() == 10 && words[1][4] == '-') {
            bad("\"" + std::string(words[1]) + "\" is not a date YYYY-MM-DD");
            return;
        }
        if (!last) last = first;
        const int from = sys_days{*first}.time_since_epoch().count();
        const int to = sys_days{*last}.time_since_epoch().count();
        // Both ends count, so 1 to 31 October differs by 30 and passes, while 1 October to 1
        // November differs by 31 and is refused.
        if (to < from || to - from >= kLongestHoliday) {
            bad("a holiday ends before it begins or lasts longer than 31 days");
            return;
        }
        // Being a set, it holds a day named by two overlapping lines once.
        for (int d = from; d <= to; ++d) calendar.m_days.insert(d);
    });
    return calendar;
}

// Without the file the calendar is empty, which leaves Friday to Sunday as the play days.
HolidayCalendar HolidayCalendar::Shipped(std::vector<std::string>* errors) {
    const auto text = assets::Find("services/holidays.txt");
    if (!text) {
        if (errors) errors->push_back("services/holidays.txt is not among the game's files");
        return {};
    }
    return Parse(*text, errors);
}

bool HolidayCalendar::IsHoliday(year_month_day day) const {
    return day.ok() && m_days.count(sys_days{day}.time_since_epoch().count()) > 0;
}

// Born in 2006, a player is a minor throughout 2024 (18 <= 18) and an adult from 2025.
bool MinorsPlayRules::IsMinor(int birthYear, year thisYear) {
    return static_cast<int>(thisYear) - birthYear <= kAdultAge;
}

bool MinorsPlayRules::IsPlayDay(year_month_day day) const {
    const weekday w{sys_days{day}};
    return w == Friday || w == Saturday || w == Sunday || m_calendar.IsHoliday(day);
}

// Date and time come from one conversion, so they belong to the same China day. On a Friday, 12:00
// UTC is second 72000 and passes; 13:00 UTC is 75600 and does not.
bool MinorsPlayRules::MinorMayPlay(WallTime utc) const {
    const ChinaTime t = ChinaTime::From(utc);
    return IsPlayDay(t.date) && t.secondsOfDay >= kWindowStart && t.secondsOfDay < kWindowEnd;
}

int MinorsPlayRules::StartCode(bool minor, WallTime utc) const {
    return !minor || MinorMayPlay(utc) ? compliance::kPlayAllowed : compliance::kOutsideAllowedHours;
}

}  // namespace tidekeep::platform_sdk
