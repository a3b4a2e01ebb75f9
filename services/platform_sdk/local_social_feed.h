// The local social feed: a panel of the players' posts (assets/services/feed.txt) that opens in the
// orientation asked for, with a button that publishes a post of the player's own. Closing it from the
// game shows the title and text the game passes, for a moment, as the panel goes. Its status codes reach
// the game's callback on the main thread at frame step 6.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/platform_sdk/platform_sdk.h"
#include "services/platform_sdk/sdk_panel.h"

namespace reef {
class Engine;
}

namespace tidekeep::platform_sdk {

/// One post of the feed.
struct FeedPost {
    std::string author;
    std::string when;
    std::string text;
};

class LocalSocialFeed final : public SocialFeed {
  public:
    /// Status codes of the local feed.
    static constexpr int kNotificationsFetched = 30000;  // message: the number of new posts
    static constexpr int kViewOpened = 30100;
    static constexpr int kViewClosed = 30200;
    static constexpr int kPublished = 30300;
    /// How long the closing notice stays (seconds of real time).
    static constexpr double kNoticeSeconds = 2.0;

    LocalSocialFeed(reef::Engine& engine, std::function<bool()> initialised);
    ~LocalSocialFeed() override;

    void SetStatusCallback(CodeHandler onStatus) override;
    void FetchNotifications() override;
    void Open(Orientation orientation) override;
    void Close(const std::string& title, const std::string& text) override;

    /// The feed's view while it is open.
    const panel::Panel& view() const;
    /// The closing notice while it shows.
    const panel::Panel& notice() const;
    /// The orientation the view opened in last.
    Orientation orientation() const;
    /// Publishes the player's post, as the view's button does.
    void Publish();

    /// Reads posts: blocks of `author = ...`, `when = ...`, `text = ...` lines, one blank line apart.
    static std::vector<FeedPost> ParsePosts(std::string_view text);

  private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace tidekeep::platform_sdk
