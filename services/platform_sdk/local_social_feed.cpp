/*
 * Keeps the feed's posts and its two panels, the view and the closing notice, in one shared State.
 * Button handlers, queued status messages and the notice's timer hold it by weak pointer, so those
 * that run after the feed is gone do nothing. Opening the view draws posts from the front of the
 * list and marks the whole list as seen; fetching reports how many posts lie beyond that mark.
 * Status codes go through the main-thread queue, so the game's callback does not run inside the
 * call that caused them.
 */
#include "services/platform_sdk/local_social_feed.h"

#include "assets/embedded_assets.h"
#include "engine/engine.h"
#include "services/common/text_lines.h"

namespace tidekeep::platform_sdk {
namespace {

// The posts the view shows at most.
constexpr size_t kShownPosts = 4;

}  // namespace

// It must be owned by a shared_ptr before Status or Open runs: until then weak_from_this gives an
// empty pointer, and the message would be dropped.
struct LocalSocialFeed::State : std::enable_shared_from_this<State> {
    reef::Engine& engine;
    std::function<bool()> initialised;
    CodeHandler onStatus;
    std::vector<FeedPost> posts;
    size_t seen = 0;  // posts the player has been told about
    panel::Panel view;
    panel::Panel notice;
    Orientation orientation = Orientation::Landscape;

    State(reef::Engine& e, std::function<bool()> i) : engine(e), initialised(std::move(i)) {}

    // The new post goes to the front, so it heads the list at the next Open. Raising `seen` along
    // with the size keeps the player's own post out of the new ones: 5 posts with 3 seen become 6
    // with 4, still 2 new.
    void Publish() {
        posts.insert(posts.begin(), FeedPost{"我", "刚刚", "我正在守护深海城堡，快来一起挑战！"});
        ++seen;
        Status(kPublished, "发布成功");
    }

    // The callback is looked up when the queued task runs, not here, so one set in between hears
    // the message, and with none set it is dropped.
    void Status(int code, std::string message) {
        std::weak_ptr<State> weak = weak_from_this();
        engine.mainThread().Post([weak, code, message = std::move(message)] {
            std::shared_ptr<State> s = weak.lock();
            if (!s || !s->onStatus) return;
            // Runs a copy, since the handler may call SetStatusCallback and replace the function
            // that is still running.
            const CodeHandler handler = s->onStatus;
            handler(code, message);
        });
    }
};

// A blank line or the end of the text closes a post, and a post without text is dropped. Repeated
// `text` lines join with a line break, while a repeated `author` or `when` replaces the earlier
// one.
std::vector<FeedPost> LocalSocialFeed::ParsePosts(std::string_view text) {
    std::vector<FeedPost> posts;
    FeedPost post;
    auto flush = [&] {
        if (!post.text.empty()) posts.push_back(post);
        post = {};
    };
    services::ForEachLine(text, [&](std::string_view raw, int) {
        const std::string_view line = services::TrimBlanks(raw);
        if (line.empty()) {
            flush();
            return;
        }
        // A comment line does not end the block, unlike a blank one, so it may stand between the
        // lines of one post.
        const auto kv = line.front() == '#' ? std::nullopt : services::SplitKeyValue(line);
        if (!kv) return;
        const std::string value(kv->second);
        if (kv->first == "author") post.author = value;
        if (kv->first == "when") post.when = value;
        if (kv->first == "text") post.text += (post.text.empty() ? "" : "\n") + value;
    });
    // The last post needs no blank line after it.
    flush();
    return posts;
}

LocalSocialFeed::LocalSocialFeed(reef::Engine& engine, std::function<bool()> initialised)
    : m_state(std::make_shared<State>(engine, std::move(initialised))) {
    if (auto text = assets::Find("services/feed.txt")) m_state->posts = ParsePosts(*text);
}

LocalSocialFeed::~LocalSocialFeed() {
    // The panels sit on objects kept across scene loads, so they would outlast the feed if not
    // closed here. The engine must still be alive.
    panel::Close(m_state->engine, m_state->view);
    panel::Close(m_state->engine, m_state->notice);
}

void LocalSocialFeed::SetStatusCallback(CodeHandler onStatus) {
    m_state->onStatus = std::move(onStatus);
}

void LocalSocialFeed::FetchNotifications() {
    State& s = *m_state;
    if (!s.initialised()) {
        s.engine.log().Warn("social feed: the platform SDK is not initialised; no notifications");
        return;
    }
    // The min keeps the unsigned subtraction from wrapping. Fetching leaves `seen` alone, so the
    // same number comes back until the view is opened.
    const size_t fresh = s.posts.size() - std::min(s.seen, s.posts.size());
    s.Status(kNotificationsFetched, std::to_string(fresh));
}

void LocalSocialFeed::Open(Orientation orientation) {
    State& s = *m_state;
    if (!s.initialised()) {
        s.engine.log().Warn("social feed: the platform SDK is not initialised; the view stays closed");
        return;
    }
    // Opening again replaces the earlier view, without a closed status for it.
    panel::Close(s.engine, s.view);
    s.orientation = orientation;
    const bool landscape = orientation == Orientation::Landscape;
    const reef::Vec2 size = landscape ? reef::Vec2{1300, 760} : reef::Vec2{620, 860};
    std::weak_ptr<State> weak = s.weak_from_this();
    s.view = panel::Open(s.engine, "SocialFeed", "动态", size, [weak] {
        if (std::shared_ptr<State> st = weak.lock()) {
            panel::Close(st->engine, st->view);
            st->Status(kViewClosed, "动态页面已关闭");
        }
    });
    reef::Transform& card = *s.view.card;
    // Rows from under the header down, the publish button below them.
    const float rowHeight = landscape ? 110.0f : 140.0f;
    const float width = size.x - 80;
    // Landscape is 760 high, so rows start at 250 and step by 120; the fourth ends at -220, above
    // the button's top edge at -268. In portrait the fourth ends at -290 and the button starts at
    // -318.
    float top = size.y / 2 - 130;
    for (size_t i = 0; i < s.posts.size() && i < kShownPosts; ++i, top -= rowHeight + 10) {
        const FeedPost& p = s.posts[i];
        const std::string tag = std::to_string(i);
        panel::Block(card, "Post" + tag, {0, top - rowHeight / 2}, {width, rowHeight},
                     panel::kLine.WithAlpha(0.5f));
        panel::Label(card, "Author" + tag, p.author + "  ·  " + p.when, 24, {0, top - 24}, {width - 40, 36},
                     panel::kMuted, reef::TextAlignH::Left);
        panel::Label(card, "Text" + tag, p.text, 28, {0, top - 24 - (rowHeight - 36) / 2 - 8},
                     {width - 40, rowHeight - 52}, panel::kInk, reef::TextAlignH::Left);
    }
    panel::Button(card, "Publish", "发布动态", {0, -size.y / 2 + 70}, {300, 84}, panel::kAccent, [weak] {
        if (std::shared_ptr<State> st = weak.lock()) st->Publish();
    });
    s.seen = s.posts.size();
    s.Status(kViewOpened, landscape ? "横屏打开" : "竖屏打开");
}

void LocalSocialFeed::Close(const std::string& title, const std::string& text) {
    State& s = *m_state;
    if (!panel::IsOpen(s.view)) return;
    panel::Close(s.engine, s.view);
    // The object is destroyed at the end of the frame; emptying the handle now makes a second
    // Close in the same frame return early.
    s.view = {};
    // The parting notice: the title and the text the game passes, then it goes by itself.
    panel::Close(s.engine, s.notice);
    s.notice = panel::Open(s.engine, "SocialFeedNotice", title, {760, 300}, nullptr);
    panel::Label(*s.notice.card, "Text", text, 34, {0, -50}, {680, 120});
    reef::MainThreadQueue& queue = s.engine.mainThread();
    std::weak_ptr<State> weak = s.weak_from_this();
    const reef::Ref<reef::GameObject> shown = s.notice.root;
    // The timer closes the notice it was set for and no later one. With notices at 0 and 1.5
    // seconds, the first timer finds another root at 2.0 and leaves it; the second closes it at
    // 3.5.
    queue.Answer(queue.Reserve(s.engine.time().RealNow() + kNoticeSeconds), [weak, shown] {
        std::shared_ptr<State> st = weak.lock();
        if (st && st->notice.root == shown) {
            panel::Close(st->engine, st->notice);
            st->notice = {};
        }
    });
    s.Status(kViewClosed, "动态页面已关闭");
}

const panel::Panel& LocalSocialFeed::view() const {
    return m_state->view;
}

const panel::Panel& LocalSocialFeed::notice() const {
    return m_state->notice;
}

Orientation LocalSocialFeed::orientation() const {
    return m_state->orientation;
}

void LocalSocialFeed::Publish() {
    m_state->Publish();
}

}  // namespace tidekeep::platform_sdk
