/*
 * Turns configuration text into the settings the local ad network runs on. FromConfig starts from
 * the defaults, asks the caller's getter for one name after another and hands each text to
 * SetFill, SetPlay or Seconds. These accept the whole text or nothing, so a bad value costs a
 * warning and leaves its field as it was.
 */
#include "services/ad_sdk/local_ad_settings.h"

#include <charconv>
#include <cmath>

#include "engine/app/log.h"

namespace tidekeep::services {
namespace {

constexpr size_t kMaxCode = 32;

// A code as a network might send it: printable ASCII without blanks.
bool IsCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxCode) return false;
    // The comparison with the blank also turns away control characters. Bytes above 127 fail one
    // of the two tests whether char is signed or not.
    for (char c : code)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// "fail:CODE" gives CODE; anything else nothing.
std::optional<std::string> FailCode(std::string_view text) {
    constexpr std::string_view kFail = "fail:";
    // For text shorter than the prefix, substr returns what there is instead of throwing, so "no"
    // simply differs from it. The match is case-sensitive.
    if (text.substr(0, kFail.size()) != kFail) return std::nullopt;
    const std::string_view code = text.substr(kFail.size());
    if (!IsCode(code)) return std::nullopt;
    return std::string(code);
}

std::optional<float> Seconds(std::string_view text, float low, float high) {
    float v = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be the number: "1.5s" stops before the s and is refused. from_chars also
    // reads "nan" and "inf"; NaN has to be caught here because it would pass both range
    // comparisons below.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    if (v < low || v > high) return std::nullopt;
    return v;
}

}  // namespace

bool LocalAdSettings::SetFill(std::string_view text) {
    if (text == "always") {
        fill = Fill::Always;
    } else if (text == "never") {
        fill = Fill::Never;
    } else if (auto code = FailCode(text)) {
        fill = Fill::Fail;
        failCode = *code;
    } else {
        return false;
    }
    return true;
}

bool LocalAdSettings::SetPlay(std::string_view text) {
    if (text == "ok") {
        playFails = false;
    } else if (auto code = FailCode(text)) {
        playFails = true;
        playFailCode = *code;
    } else {
        return false;
    }
    return true;
}

std::string LocalAdSettings::FillText() const {
    switch (fill) {
        case Fill::Always:
            return "always";
        case Fill::Never:
            return "never";
        case Fill::Fail:
            return "fail:" + failCode;
    }
    // Reached only if fill holds a value outside its enumerators.
    return "always";
}

LocalAdSettings LocalAdSettings::FromConfig(
    const std::function<std::optional<std::string>(std::string_view)>& get, reef::Log& log) {
    LocalAdSettings s;
    if (auto v = get("ad_fill"); v && !s.SetFill(*v))
        log.Warn("ad_fill: \"{}\" is not always, never or fail:CODE; loads always fill", *v);
    if (auto v = get("ad_play"); v && !s.SetPlay(*v))
        log.Warn("ad_play: \"{}\" is not ok or fail:CODE; videos play", *v);
    struct Span {
        const char* name;
        float LocalAdSettings::*field;
        float low, high;
    };
    // Both limits are themselves allowed. For ad_retry_seconds "0.1" is taken, while "0" lies
    // below the range, is logged and leaves retrySeconds at 5.
    const Span spans[] = {
        {"ad_load_seconds", &LocalAdSettings::loadSeconds, 0.0f, 60.0f},
        {"ad_retry_seconds", &LocalAdSettings::retrySeconds, 0.1f, 600.0f},
        {"ad_video_seconds", &LocalAdSettings::videoSeconds, 1.0f, 120.0f},
        {"ad_init_seconds", &LocalAdSettings::initSeconds, 0.0f, 60.0f},
        {"ad_banner_refresh_seconds", &LocalAdSettings::bannerRefreshSeconds, 1.0f, 3600.0f}};
    for (const Span& span : spans) {
        const auto v = get(span.name);
        if (!v) continue;
        if (auto seconds = Seconds(*v, span.low, span.high)) {
            s.*span.field = *seconds;
        } else {
            log.Warn("{}: \"{}\" is not a number of seconds from {} to {}; it stays {}", span.name, *v,
                     span.low, span.high, s.*span.field);
        }
    }
    return s;
}

}  // namespace tidekeep::services
