/*
 * Builds the banner once as a tree of UI objects, then only restyles, moves or switches it. Build
 * leaves the root inactive and keeps references to the parts that later calls change; Show picks
 * the edge and activates the root, Hide deactivates it, and SetCreative rewrites the kept parts in
 * place. Presses leave through onClick and onClose, which the owner sets on the returned
 * component.
 */
#include "services/ad_sdk/ad_banner_strip.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ad_sdk/ad_ui.h"

namespace tidekeep::services {
namespace {
using reef::Color;
constexpr Color kInk = Color::Hex(0x06223d);
}  // namespace

AdBannerStrip& AdBannerStrip::Build(reef::Transform& parent, const AdCreative& creative, int sortOrder) {
    reef::GameObject& root = parent.engine().CreateObject("Ad banner", &parent);
    root.Add<reef::RectTransform>().FillParent();
    root.Add<reef::Canvas>().sortOrder = sortOrder;
    auto& self = root.Add<AdBannerStrip>();
    reef::Ref<AdBannerStrip> me(self);

    reef::Image& back = adui::Picture(root.transform(), "Strip", "", creative.bottom,
                                      {{0.5f, 0}, {0.5f, 0}, {0, 0}, {1800, kHeight}});
    back.takesPointer = true;
    self.m_back = back;
    self.m_strip = back.owner().Get<reef::RectTransform>();
    auto& press = back.owner().Add<reef::Button>();
    press.highlightedColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    // onClick is looked up at the press, not copied here, so it may be set after Build returns;
    // while it is unset, a press does nothing. The handler tests its Ref first instead of relying
    // on the strip still being there.
    press.onClick.Add([me] {
        if (me && me->onClick) me->onClick();
    });
    self.stripButton = press;
    reef::Transform& s = back.transform();
    adui::Picture(s, "Edge", "", creative.accent, {{0.5f, 1}, {0.5f, 1}, {0, 0}, {1800, 5}});
    adui::Picture(s, "Edge below", "", creative.accent, {{0.5f, 0}, {0.5f, 0}, {0, 0}, {1800, 5}});
    // The icon is 96 wide and centred 110 from the left edge, so it spans 62 to 158; the name and
    // slogan start at 190.
    self.m_icon = adui::Picture(s, "Icon", creative.hero, Color::White(),
                                {{0, 0.5f}, {0.5f, 0.5f}, {110, 0}, {96, 96}});
    reef::Text& name = adui::Label(s, "Name", creative.advertiser, 46, Color::White(),
                                   {{0, 0.5f}, {0, 0.5f}, {190, 18}, {700, 60}}, reef::TextAlignH::Left);
    name.bold = true;
    name.effect = reef::TextEffect::Shadow;
    name.effectColor = kInk.WithAlpha(0.7f);
    self.m_name = name;
    self.m_slogan = adui::Label(s, "Slogan", creative.slogan, 30, creative.accent,
                                {{0, 0.5f}, {0, 0.5f}, {190, -28}, {900, 44}}, reef::TextAlignH::Left);
    reef::Image& tag =
        adui::Picture(s, "Ad tag", "panel", Color::White(), {{1, 0.5f}, {1, 0.5f}, {-130, 0}, {100, 50}});
    adui::Label(tag.transform(), "Ad tag label", "广告", 24, Color::White(),
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}})
        .bold = true;
    reef::Image& close =
        adui::Picture(s, "Close", "close_button", Color::White(), {{1, 0.5f}, {1, 0.5f}, {-24, 0}, {72, 72}});
    close.takesPointer = true;
    auto& closeButton = close.owner().Add<reef::Button>();
    closeButton.onClick.Add([me] {
        if (me && me->onClose) me->onClose();
    });
    self.closeButton = closeButton;
    // Also fills m_creative, which nothing above does; without this creative() would return an
    // empty one.
    self.SetCreative(creative);
    root.SetActiveFlag(false);
    return self;
}

void AdBannerStrip::Show(BannerPosition position) {
    m_position = position;
    if (m_strip) {
        const bool top = position == BannerPosition::Top;
        // Anchors and pivot have to change together: with both at 1 the strip hangs down from the
        // top edge, while a pivot left at 0 would put its 116 units above that edge.
        m_strip->SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
        m_strip->pivot = {0.5f, top ? 1.0f : 0.0f};
    }
    owner().SetActiveFlag(true);
}

void AdBannerStrip::Hide() {
    // m_position and the creative stay as they are, so Show(position()) brings the same strip
    // back.
    owner().SetActiveFlag(false);
}

bool AdBannerStrip::shown() const {
    return owner().activeInTree();
}

void AdBannerStrip::SetCreative(const AdCreative& creative) {
    m_creative = creative;
    if (m_back) m_back->color = creative.bottom;
    if (m_icon) m_icon->sprite = &engine().render().sprites().Get(creative.hero);
    if (m_name) m_name->text = creative.advertiser;
    if (m_slogan) {
        m_slogan->text = creative.slogan;
        m_slogan->color = creative.accent;
    }
}

}  // namespace tidekeep::services
