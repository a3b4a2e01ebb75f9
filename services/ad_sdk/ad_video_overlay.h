// AdVideoOverlay: the local ad network's rewarded video, a canvas over the whole screen. A short film of
// one advertiser of the undersea town (its creature swims across the water, its name and slogan come
// in, bubbles rise) with a countdown to the reward, a progress bar, a close button that works at any
// time and a button to the advertiser's page. It runs on unscaled time and takes every pointer event,
// so nothing of the game beneath reacts while it shows.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "services/ad_sdk/ad_creative.h"

namespace reef {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep::services {

class AdVideoOverlay final : public reef::Component {
  public:
    /// Builds the overlay for `creative` as a canvas of `sortOrder` under `parent`; the film lasts
    /// `seconds` (unscaled).
    static AdVideoOverlay& Build(reef::Transform& parent, const AdCreative& creative, float seconds,
                                 int sortOrder);

    /// The film reached its end (once).
    std::function<void()> onFinished;
    /// The player pressed the button to the advertiser's page.
    std::function<void()> onClickThrough;
    /// The player pressed the close button.
    std::function<void()> onClose;

    /// The film's length in seconds.
    float seconds() const { return m_seconds; }
    /// Seconds shown so far.
    float elapsed() const { return m_elapsed; }
    /// The film has played to its end.
    bool finished() const { return m_finished; }
    /// Whole seconds left on the countdown (0 once finished).
    int countdown() const;
    const AdCreative& creative() const { return m_creative; }

    /// The buttons, for the player and for tests.
    reef::Ref<reef::Button> closeButton;
    reef::Ref<reef::Button> detailsButton;
    /// The countdown's text.
    reef::Ref<reef::Text> countdownText;

    /// Moves the film on by the frame's unscaled time.
    void OnUpdate() override;

  private:
    void Animate(float t);

    AdCreative m_creative;
    float m_seconds = 5.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
    int m_shownCountdown = -1;

    reef::Ref<reef::RectTransform> m_hero;
    reef::Ref<reef::RectTransform> m_prop;
    reef::Ref<reef::RectTransform> m_title;
    reef::Ref<reef::Text> m_titleText;
    reef::Ref<reef::Text> m_sloganText;
    reef::Ref<reef::Slider> m_progress;
    reef::Ref<reef::RectTransform> m_doneBadge;
    reef::Ref<reef::Image> m_doneImage;
    reef::Ref<reef::Text> m_doneText;
    std::vector<reef::Ref<reef::RectTransform>> m_bubbles;
};

}  // namespace tidekeep::services
