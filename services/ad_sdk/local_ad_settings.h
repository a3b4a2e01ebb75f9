// LocalAdSettings: how the local ad network behaves, so that tests and players can try every path of
// the game's advertising: whether loads fill (always, never, or fail with a given error code), how long
// loads and videos take, and whether videos fail to play. Read at start from the configuration values
// named in FromConfig (the environment's TIDEKEEP_AD_FILL and so on, or the data folder's services.conf).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace reef {
class Log;
}

namespace tidekeep::services {

struct LocalAdSettings {
    enum class Fill {
        Always,  // every load brings an advertisement
        Never,   // the network has none: every load fails with kNoFillCode
        Fail,    // every load fails with failCode
    };

    /// The error code of a load that found no advertisement.
    static constexpr const char* kNoFillCode = "3001";
    /// The error code of a show without a loaded video.
    static constexpr const char* kNotReadyCode = "4001";

    Fill fill = Fill::Always;
    /// The error code of failed loads under Fill::Fail: any text without blanks, as a network may send
    /// (the game reads codes as decimal numbers; other text is how it meets a code that is not one).
    std::string failCode = "3002";
    /// Seconds of unscaled time a load takes, 0 to 60.
    float loadSeconds = 1.5f;
    /// Seconds after a failed load before automatic loading tries again, 0.1 to 600.
    float retrySeconds = 5.0f;
    /// Seconds of a rewarded video, 1 to 120.
    float videoSeconds = 5.0f;
    /// Seconds initialisation takes, 0 to 60.
    float initSeconds = 0.3f;
    /// Seconds between the refreshes of a shown banner, 1 to 3600.
    float bannerRefreshSeconds = 30.0f;
    /// Shown videos fail to play, with playFailCode (and close at once, without reward).
    bool playFails = false;
    std::string playFailCode = "5001";

    /// Reads a fill setting: "always", "never" or "fail:CODE" (CODE: 1 to 32 printable characters
    /// without blanks). Returns false, and leaves the settings alone, for anything else.
    bool SetFill(std::string_view text);
    /// Reads a play setting: "ok" or "fail:CODE". Returns false, and leaves the settings alone, otherwise.
    bool SetPlay(std::string_view text);
    /// The fill setting as SetFill reads it.
    std::string FillText() const;

    /// The settings from configuration values by name: ad_fill, ad_play, ad_load_seconds,
    /// ad_retry_seconds, ad_video_seconds, ad_init_seconds, ad_banner_refresh_seconds. A value that is
    /// missing keeps its default; a bad one is logged (name and what is wrong) and keeps its default.
    static LocalAdSettings FromConfig(const std::function<std::optional<std::string>(std::string_view)>& get,
                                      reef::Log& log);
};

}  // namespace tidekeep::services
