// AdBannerStrip: the local ad network's banner, a strip across the top or the bottom of the screen with
// the advertiser's picture, name and slogan, an "广告" tag and a close button. A press on the strip
// opens the advertiser's page (onClick); the close button hides it (onClose). Its canvas takes the
// pointer only over the strip itself.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "services/ad_sdk/ad_creative.h"
#include "services/ad_sdk/ad_sdk.h"

namespace reef {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace reef

namespace tidekeep::services {

class AdBannerStrip final : public reef::Component {
  public:
    /// The strip's height in canvas units (the width is the screen's).
    static constexpr float kHeight = 116.0f;

    /// Builds a hidden strip as a canvas of `sortOrder` under `parent`.
    static AdBannerStrip& Build(reef::Transform& parent, const AdCreative& creative, int sortOrder);

    std::function<void()> onClick;
    std::function<void()> onClose;

    /// Shows the strip at `position`.
    void Show(BannerPosition position);
    void Hide();
    bool shown() const;
    BannerPosition position() const { return m_position; }
    /// Puts another advertisement on the strip.
    void SetCreative(const AdCreative& creative);
    const AdCreative& creative() const { return m_creative; }

    /// The strip (pressing it is a click) and its close button.
    reef::Ref<reef::Button> stripButton;
    reef::Ref<reef::Button> closeButton;

  private:
    AdCreative m_creative;
    BannerPosition m_position = BannerPosition::Bottom;
    reef::Ref<reef::RectTransform> m_strip;
    reef::Ref<reef::Image> m_back;
    reef::Ref<reef::Image> m_icon;
    reef::Ref<reef::Text> m_name;
    reef::Ref<reef::Text> m_slogan;
};

}  // namespace tidekeep::services
