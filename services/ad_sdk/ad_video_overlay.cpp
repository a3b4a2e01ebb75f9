/*
 * Plays an advertisement as a film drawn with moving UI objects. Build makes the objects once and
 * keeps references to those that move; OnUpdate advances m_elapsed, and Animate works out the pose
 * from that time, so no positions or speeds are carried between frames. When m_elapsed reaches
 * m_seconds, m_finished is set for good, the reward badge appears and onFinished runs once, while
 * the idle motion goes on.
 */
#include "services/ad_sdk/ad_video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "services/ad_sdk/ad_ui.h"

namespace tidekeep::services {
namespace {

using reef::Color;
using reef::Vec2;

constexpr int kBubbles = 14;
constexpr Color kInk = Color::Hex(0x06223d);
constexpr Color kChrome = Color::Hex(0xffffff);

// Where the film's parts are at the start and the end of their moves, in canvas units.
constexpr Vec2 kHeroFrom{2000, 470};
constexpr Vec2 kHeroTo{520, 470};
constexpr Vec2 kTitleAt{1160, 560};
constexpr Vec2 kPropAt{1480, 650};

float Phase(float t, float from, float to) {
    return reef::math::FractionBetween(from, to, t);
}

// A bubble's own rhythm, from its number: where it rises, how big and how fast.
struct BubbleLook {
    float x, size, speed, start;
};
BubbleLook BubbleFor(int i) {
    const float k = static_cast<float>(i);
    return {60.0f + std::fmod(k * 131.0f, 1680.0f), 18.0f + std::fmod(k * 7.3f, 30.0f),
            90.0f + std::fmod(k * 23.0f, 80.0f), std::fmod(k * 0.37f, 1.0f)};
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Build(reef::Transform& parent, const AdCreative& creative, float seconds,
                                      int sortOrder) {
    using adui::Place;
    reef::GameObject& root = parent.engine().CreateObject("Ad video", &parent);
    root.Add<reef::RectTransform>().FillParent();
    root.Add<reef::Canvas>().sortOrder = sortOrder;
    auto& self = root.Add<AdVideoOverlay>();
    self.m_creative = creative;
    // Animate divides by m_seconds, so a zero or negative length is raised to a tenth of a second.
    self.m_seconds = std::max(seconds, 0.1f);
    reef::Transform& r = root.transform();

    // The film: the advertiser's water over the whole screen, taking every pointer event.
    reef::RectTransform& screen = adui::Fill(r, "Film");
    auto& water = screen.owner().Add<reef::Image>();
    water.color = creative.bottom;
    water.takesPointer = true;
    // The sea floor in the advertiser's colour, its light from above.
    adui::Picture(r, "Sea floor", "background", Color::Lerp(Color::White(), creative.top, 0.35f),
                  {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 0}, {1800, 900}});
    adui::Picture(r, "Light", "fade", creative.top.WithAlpha(0.75f),
                  {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {1800, 700}});
    for (int i = 0; i < kBubbles; ++i) {
        const BubbleLook b = BubbleFor(i);
        reef::Image& bubble = adui::Picture(r, "Bubble", "bubble", Color::White().WithAlpha(0.8f),
                                            {{0, 0}, {0.5f, 0.5f}, {b.x, -40}, {b.size, b.size}});
        // The index in m_bubbles is the bubble's number, which Animate passes to BubbleFor, so the
        // order must stay as made here.
        self.m_bubbles.emplace_back(bubble.owner().Get<reef::RectTransform>());
    }

    reef::Image& hero = adui::Picture(r, "Hero", creative.hero, Color::White(),
                                      {{0, 0}, {0.5f, 0.5f}, kHeroFrom, {320, 320}});
    self.m_hero = hero.owner().Get<reef::RectTransform>();
    reef::Image& prop =
        adui::Picture(r, "Prop", creative.prop, Color::White(), {{0, 0}, {0.5f, 0.5f}, kPropAt, {130, 130}});
    self.m_prop = prop.owner().Get<reef::RectTransform>();

    reef::Text& title = adui::Label(r, "Advertiser", creative.advertiser, 120, Color::White(),
                                    {{0, 0}, {0.5f, 0.5f}, kTitleAt, {1100, 150}});
    title.bold = true;
    title.effect = reef::TextEffect::Outline;
    title.effectColor = kInk.WithAlpha(0.9f);
    self.m_titleText = title;
    self.m_title = title.owner().Get<reef::RectTransform>();
    reef::Text& slogan = adui::Label(r, "Slogan", creative.slogan, 46, creative.accent,
                                     {{0, 0}, {0.5f, 0.5f}, {kTitleAt.x, kTitleAt.y - 130}, {1100, 70}});
    slogan.effect = reef::TextEffect::Shadow;
    slogan.effectColor = kInk.WithAlpha(0.7f);
    self.m_sloganText = slogan;

    // The reward, shown once the film is over.
    reef::Image& badge =
        adui::Picture(r, "Reward", "panel", Color::White(), {{0.5f, 0}, {0.5f, 0.5f}, {0, 215}, {560, 130}});
    reef::Text& badgeText =
        adui::Label(badge.transform(), "Reward label", "奖励已到账！", 52, Color::Hex(0xfff27a),
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 130}});
    badgeText.bold = true;
    badgeText.effect = reef::TextEffect::Shadow;
    self.m_doneBadge = badge.owner().Get<reef::RectTransform>();
    self.m_doneImage = badge;
    self.m_doneText = badgeText;
    badge.owner().SetActiveFlag(false);

    // The player's controls, over the film.
    reef::Image& tag =
        adui::Picture(r, "Ad tag", "panel", Color::White(), {{0, 1}, {0, 1}, {28, -26}, {120, 58}});
    adui::Label(tag.transform(), "Ad tag label", "广告", 28, kChrome,
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 58}})
        .bold = true;
    reef::Image& pill =
        adui::Picture(r, "Countdown", "panel", Color::White(), {{1, 1}, {1, 1}, {-124, -26}, {360, 74}});
    reef::Text& countdown = adui::Label(pill.transform(), "Countdown label", "", 30, kChrome,
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {340, 74}});
    countdown.bold = true;
    self.countdownText = countdown;

    reef::Ref<AdVideoOverlay> me(self);
    reef::Image& close =
        adui::Picture(r, "Close", "close_button", Color::White(), {{1, 1}, {1, 1}, {-22, -18}, {88, 88}});
    close.takesPointer = true;
    auto& closeButton = close.owner().Add<reef::Button>();
    // The press is only passed on: the overlay neither hides itself nor looks at m_finished here,
    // so onClose decides what follows.
    closeButton.onClick.Add([me] {
        if (me && me->onClose) me->onClose();
    });
    self.closeButton = closeButton;
    self.detailsButton = adui::LabelButton(r, "Details", "pill", creative.accent, "了解详情 ›", 32, kInk,
                                           {{1, 0}, {1, 0}, {-28, 58}, {270, 80}}, [me] {
                                               if (me && me->onClickThrough) me->onClickThrough();
                                           });
    reef::Image& back = adui::Picture(r, "Progress", "bar_back", Color::White(),
                                      {{0.5f, 0}, {0.5f, 0.5f}, {-140, 98}, {1440, 22}});
    reef::Image& fill = adui::Picture(back.transform(), "Progress fill", "bar_fill", creative.accent,
                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1432, 14}});
    fill.filled = true;
    auto& progress = back.owner().Add<reef::Slider>();
    progress.interactive = false;
    progress.fillImage = fill;
    progress.SetValueQuietly(0.0f);
    self.m_progress = progress;

    // Sets the pose for time 0 now; the title, slogan and prop were built in their final look and
    // would keep it until the first OnUpdate.
    self.Animate(0.0f);
    return self;
}

// Whole seconds left, rounded up: with 15 s in all and 5.2 s elapsed, 9.7999 gives 10. The 1e-4
// keeps a float error just above a whole number from adding a second, and the minimum of 1 leaves
// 0 to mean finished.
int AdVideoOverlay::countdown() const {
    if (m_finished) return 0;
    return std::max(1, static_cast<int>(std::ceil(m_seconds - m_elapsed - 1e-4f)));
}

// Counts unscaled time, so the film keeps its pace when the game's time scale changes. m_finished
// is set before Animate and onFinished, so the badge is switched on in that same frame and a
// handler that calls countdown() gets 0.
void AdVideoOverlay::OnUpdate() {
    if (m_finished) {
        Animate(m_elapsed);
        m_elapsed += engine().time().UnscaledDeltaTime();
        return;
    }
    m_elapsed += engine().time().UnscaledDeltaTime();
    if (m_elapsed >= m_seconds) {
        m_finished = true;
        Animate(m_elapsed);
        if (onFinished) onFinished();
        return;
    }
    Animate(m_elapsed);
}

void AdVideoOverlay::Animate(float t) {
    // The creature swims in from the right and hovers, bobbing, by the name.
    if (m_hero) {
        const float in = reef::Evaluate(reef::Ease::OutCubic, Phase(t, 0.0f, 1.6f));
        const float bob = std::sin(t * 2.6f) * 18.0f;
        // Halfway through the eased move, x is 2000 - 1480 * 0.5 = 1260. The bob is added to y
        // from the start, while the hero still swims in.
        m_hero->anchorOffset = {kHeroFrom.x + (kHeroTo.x - kHeroFrom.x) * in, kHeroTo.y + bob};
        const float breathe = 1.0f + 0.04f * std::sin(t * 5.2f);
        m_hero->transform().SetLocalScale({breathe, breathe, 1});
    }
    if (m_title) {
        // A label is laid out in its scaled rectangle: it grows from two thirds, never from nothing.
        const float in = Phase(t, 0.5f, 1.1f);
        // OutBack runs past 1 before it settles, so the title swells a little over full size and
        // then falls back to it.
        const float pop = 0.65f + 0.35f * reef::Evaluate(reef::Ease::OutBack, in);
        m_title->transform().SetLocalScale({pop, pop, 1});
        if (m_titleText) m_titleText->color.a = std::min(1.0f, in * 2.0f);
    }
    if (m_sloganText) m_sloganText->color.a = Phase(t, 1.2f, 1.8f);
    if (m_prop) {
        const float rise = reef::Evaluate(reef::Ease::OutQuad, Phase(t, 1.6f, 2.3f));
        // Climbs from 530 to 650 as rise goes from 0 to 1, with a sway of 8 either way. The scale
        // is rise too, so the prop grows out of nothing.
        m_prop->anchorOffset = {kPropAt.x, kPropAt.y - 120.0f + 120.0f * rise + std::sin(t * 3.1f) * 8.0f};
        m_prop->transform().SetLocalScale({rise, rise, 1});
    }
    for (size_t i = 0; i < m_bubbles.size(); ++i) {
        if (!m_bubbles[i]) continue;
        const BubbleLook b = BubbleFor(static_cast<int>(i));
        const float travel = 1000.0f;
        // Climbs 1000 units, then starts again 40 below the bottom edge. For bubble 3, at 5 s 110
        // + 795 = 905 gives y 865; at 6 s 1064 wraps to 64 and gives 24.
        const float y = std::fmod(b.start * travel + t * b.speed, travel) - 40.0f;
        m_bubbles[i]->anchorOffset = {b.x + std::sin(t * 1.7f + static_cast<float>(i)) * 12.0f, y};
    }
    if (m_progress) m_progress->SetValueQuietly(std::min(t / m_seconds, 1.0f));
    if (m_finished && m_doneBadge) {
        if (!m_doneBadge->owner().activeFlag()) m_doneBadge->owner().SetActiveFlag(true);
        // Time is counted from the film's end: in 0.4 s the badge grows from 0.8 to full size and
        // rises from 195 to 215, the height Build gave it.
        const float in = reef::Evaluate(reef::Ease::OutBack, Phase(t - m_seconds, 0.0f, 0.4f));
        const float scale = 0.8f + 0.2f * in;
        m_doneBadge->transform().SetLocalScale({scale, scale, 1});
        m_doneBadge->anchorOffset.y = 195.0f + 20.0f * in;
        const float alpha = Phase(t - m_seconds, 0.0f, 0.25f);
        if (m_doneImage) m_doneImage->color.a = alpha;
        if (m_doneText) m_doneText->color.a = alpha;
    }
    const int left = countdown();
    // Writes the text only when the number changes, not on each frame. The finished text comes
    // through the same test, since countdown() drops to 0 only once m_finished is set.
    if (countdownText && left != m_shownCountdown) {
        m_shownCountdown = left;
        countdownText->text = m_finished ? "奖励已获得 ✓" : std::to_string(left) + " 秒后获得奖励";
    }
}

}  // namespace tidekeep::services
