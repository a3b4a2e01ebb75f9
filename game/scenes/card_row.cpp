#include "game/scenes/card_row.h"

#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/click_placement.h"
#include "game/battle/gm.h"
#include "game/battle/unit_button_component.h"
#include "game/presentation/pointer_picture.h"
#include "game/presentation/rising_text.h"
#include "game/scenes/art_kit.h"
#include "game/scenes/ui_kit.h"

namespace tidekeep {
namespace {

using reef::Color;
using reef::UiEventType;
using reef::Vec2;
using ui::Place;

// ================================================================================================
// Tuning: the cards, the ghost, the cursor and the warnings, in one place.
// ================================================================================================

/// Each card's unit as the player sees it: its name on the card and its picture (also the drag ghost's
/// and the cursor's).
struct CardLook {
    const char* unitName;
    const char* title;
    const char* picture;
};
constexpr CardLook kCardLooks[] = {
    {"villager", "转换装置", "converter"}, {"warrior", "渔网", "net"},   {"giant", "雷电法网", "thunder_net"},
    {"defender", "α射线塔", "ray_tower"},  {"cannon", "大炮", "cannon"}, {"bomb", "炸药", "bomb"},
    {"unicorn", "独角兽", "unicorn"},
};

/// The row stands on the sand at the bottom centre of the screen, under the field where units fight
/// (logical pixels: the gap between cards and the row's height above the bottom edge).
constexpr float kCardGap = 10.0f;
constexpr float kRowBottom = 6.0f;

/// Inside a card (logical pixels from its centre): the name along the top, the picture under it on the
/// left and the cost strip on its right (the coin and gold, the mana drop and mana); the lock on the
/// picture's corner in the unavailable look. The texts are 32 pixels or more, 14 or more on a phone.
struct CardLayout {
    Place picture, title, costStrip, coin, gold, manaIcon, mana, lock;
    float titleSize, costSize;
};
constexpr CardLayout kCardLayout{{{0.5f, 0.5f}, {0.5f, 0.5f}, {-42, -16}, {70, 70}},
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 38}, {154, 40}},
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {36, -16}, {88, 46}},
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {-26, 0}, {30, 30}},
                                 {{0.5f, 0.5f}, {0, 0.5f}, {-10, 0}, {58, 40}},
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {24, 24}},
                                 {{0.5f, 0.5f}, {0, 0.5f}, {44, 0}, {24, 40}},
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {-16, -36}, {40, 40}},
                                 32.0f,
                                 32.0f};
/// Every unit's mana cost is 0 (units are paid in gold only): the mana cost is kept on its label but not
/// shown, so that the gold cost can be large enough to read.
constexpr bool kShowManaCost = false;
constexpr Color kGold = Color::Hex(0xFFD34D);
constexpr Color kMana = Color::Hex(0x7FD8FF);
constexpr Color kOutline = Color::Hex(0x0B2A4A, 0.9f);
constexpr Color kCostStrip = Color::Hex(0x14345A, 0.88f);
/// The unavailable look darkens the whole card under a lock.
constexpr Color kVeil = Color::Hex(0x06131F, 0.58f);

/// The drag ghost: the unit's picture under the finger, half transparent, on a dashed frame (scale and
/// frame size in world units), over everything on the field.
struct GhostTuning {
    float scale;
    float frameSize;
    float alpha;
    int sortOrder;
};
constexpr GhostTuning kGhost{1.5f, 0.95f, 0.55f, 950};
/// The cursor's picture draws over the ghost.
constexpr int kCursorOrder = 1000;

/// The warnings when the player cannot pay: a short text by the pointer that rises and fades (logical
/// pixels, seconds), over the head-up display and under the game-over screen.
struct WarningTuning {
    const char* name;
    const char* text;
};
constexpr WarningTuning kGoldWarning{"GoldWarning", "金币不足!"};
constexpr WarningTuning kManaWarning{"ManaWarning", "能源不足!"};
constexpr Color kWarningColor = Color::Hex(0xFF6B5A);
constexpr float kWarningFontSize = 44.0f;
constexpr Vec2 kWarningBox{360.0f, 64.0f};
constexpr float kWarningRise = 80.0f;
constexpr float kWarningSeconds = 0.9f;
constexpr int kWarningCanvasOrder = 5;
constexpr const char* kWarningSound = "sfx_warning";

using art::AddSprite;
using art::Art;
using art::Square;

const CardLook& LookOf(const std::string& unitName) {
    for (const CardLook& look : kCardLooks)
        if (unitName == look.unitName) return look;
    throw reef::SetupError("Hud/Cards", "CardRow", "groups",
                           "the group \"" + unitName + "\" has no card look (a name, a picture)");
}

reef::Text& CardLabel(reef::Transform& parent, const std::string& name, const std::string& text, float size,
                      Color color, const Place& place, reef::TextAlignH align = reef::TextAlignH::Center) {
    reef::Text& label = ui::Label(parent, name, text, size, color, place, align);
    label.bold = true;
    label.effect = reef::TextEffect::Outline;
    label.effectColor = kOutline;
    return label;
}

/// One card: the grey card it stands on (its own image, which takes the pointer), the bright look when it
/// can be bought, the picture, the name and the costs, and the dark veil with a lock when it cannot.
UnitButtonComponent& BuildCard(reef::Engine& engine, reef::Transform& row, const std::string& unitName,
                               float x) {
    const CardLook& look = LookOf(unitName);
    const CardLayout& l = kCardLayout;
    reef::Image& base = ui::Picture(engine, row, std::string("Card_") + unitName, "card_off", Color::White(),
                                    {{0.5f, 0}, {0.5f, 0}, {x, kRowBottom}, kCardSize});
    base.takesPointer = true;
    reef::Transform& card = base.transform();
    const Place whole{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kCardSize};

    reef::Image& available = ui::Picture(engine, card, "Available", "card", Color::White(), whole);
    ui::Picture(engine, card, "Picture", look.picture, Color::White(), l.picture);
    CardLabel(card, "Title", look.title, l.titleSize, Color::White(), l.title);
    // The catalogue key, which the card writes on this label, is the game's own name for the unit; the
    // player reads the title.
    reef::Text& key = ui::Label(card, "UnitName", "", l.titleSize, Color::White(), l.title);
    key.owner().SetActiveFlag(false);

    reef::Image& strip = ui::Picture(engine, card, "Cost", "pill", kCostStrip, l.costStrip);
    reef::Transform& cost = strip.transform();
    ui::Picture(engine, cost, "Coin", "coin", Color::White(), l.coin);
    reef::Text& gold = CardLabel(cost, "Gold", "", l.costSize, kGold, l.gold, reef::TextAlignH::Left);
    reef::Image& manaIcon = ui::Picture(engine, cost, "ManaIcon", "mana", Color::White(), l.manaIcon);
    reef::Text& mana = CardLabel(cost, "Mana", "", l.costSize, kMana, l.mana, reef::TextAlignH::Left);
    manaIcon.owner().SetActiveFlag(kShowManaCost);
    mana.owner().SetActiveFlag(kShowManaCost);

    reef::RectTransform& unavailable = ui::Node(card, "Unavailable", whole);
    ui::Picture(engine, unavailable.transform(), "Veil", "card", kVeil, whole);
    ui::Picture(engine, unavailable.transform(), "Lock", "lock", Color::White(), l.lock);

    UnitButtonComponent& button = base.owner().Add<UnitButtonComponent>();
    button.costObject = &strip.owner();
    button.unitName = unitName;
    button.unitNameText = &key;
    button.unitGoldCostText = &gold;
    button.unitManaCostText = &mana;
    button.availableIcon = &available.owner();
    button.unavailableIcon = &unavailable.owner();
    return button;
}

/// The description shows while the pointer rests on the card (on a touch screen, while the finger holds
/// it) and while the card is dragged; passing over other cards during a drag leaves it alone.
void BindCard(UnitButtonComponent& button, ClickPlacement& clicks, int32_t index) {
    auto& trigger = button.owner().Add<reef::EventTrigger>();
    const reef::Ref<UnitButtonComponent> card(&button);
    const auto show = [card](reef::PointerEventData& d) {
        if (card && !d.dragging) card->ShowCost(true);
    };
    const auto hide = [card](reef::PointerEventData& d) {
        if (card && !d.dragging) card->ShowCost(false);
    };
    trigger.Listen(UiEventType::PointerEnter, show);
    trigger.Listen(UiEventType::PointerDown, show);
    trigger.Listen(UiEventType::PointerExit, hide);
    trigger.Listen(UiEventType::PointerUp, hide);
    trigger.Listen(UiEventType::BeginDrag, [card](reef::PointerEventData&) {
        if (card) card->ShowCost(true);
    });
    trigger.Listen(UiEventType::EndDrag, [card](reef::PointerEventData&) {
        if (card) card->ShowCost(false);
    });
    const reef::Ref<ClickPlacement> placement(&clicks);
    trigger.Listen(UiEventType::PointerClick, [placement, index](reef::PointerEventData&) {
        if (placement) placement->ClickCard(index);
    });
}

reef::SpriteRenderer& BuildDragGhost(reef::Engine& engine, reef::Transform& field) {
    const GhostTuning& t = kGhost;
    reef::GameObject& ghost = engine.CreateObject("DragGhost", &field);
    ghost.transform().SetLocalScale({t.scale, t.scale, 1});
    reef::GameObject& frame = engine.CreateObject("Frame", &ghost.transform());
    AddSprite(frame, "ghost", {.size = Square(t.frameSize), .sortOrder = t.sortOrder - 1});
    reef::SpriteRenderer& sr =
        AddSprite(ghost, "ghost", {.sortOrder = t.sortOrder, .color = Color::White().WithAlpha(t.alpha)});
    ghost.SetActiveFlag(false);
    return sr;
}

reef::SpriteRenderer& BuildCursor(reef::Engine& engine, reef::Transform& field) {
    reef::GameObject& cursor = engine.CreateObject("Cursor", &field);
    reef::SpriteRenderer& sr = AddSprite(cursor, "cursor", {.sortOrder = kCursorOrder});
    PointerPicture& picture = cursor.Add<PointerPicture>();
    picture.renderer = &sr;
    picture.plainLook = Art(engine, "cursor");
    return sr;
}

reef::Template WarningTemplate(const WarningTuning& t) {
    return reef::MakeTemplate(t.name, [text = std::string(t.text)](reef::GameObject& root) {
        root.Add<reef::RectTransform>().FillParent();
        root.Add<reef::Canvas>().sortOrder = kWarningCanvasOrder;
        reef::Text& label = CardLabel(root.transform(), "Text", text, kWarningFontSize, kWarningColor,
                                      {{0, 0}, {0.5f, 0.5f}, {0, 0}, kWarningBox});
        RisingText& rising = root.Add<RisingText>();
        rising.label = &label;
        rising.rise = kWarningRise;
        rising.seconds = kWarningSeconds;
        auto& sound = root.Add<reef::AudioSource>();
        sound.SetGroup(reef::AudioGroup::Effects);
        sound.SetClip(root.engine().clips().Get(kWarningSound));
    });
}

}  // namespace

CardRow BuildCardRow(reef::Engine& engine, reef::Transform& hud, reef::Transform& field, GM& gm,
                     const std::vector<GroupTemplate>& groups) {
    CardRow row;
    reef::RectTransform& strip = ui::Node(hud, "Cards", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0}});
    ClickPlacement& clicks = gm.owner().Add<ClickPlacement>();
    clicks.gm = &gm;

    const float step = kCardSize.x + kCardGap;
    const float first = -step * static_cast<float>(groups.size() - 1) * 0.5f;
    for (size_t i = 0; i < groups.size(); ++i) {
        const GroupTemplate& group = groups[i];
        UnitButtonComponent& card =
            BuildCard(engine, strip.transform(), group.unitName, first + step * static_cast<float>(i));
        BindCard(card, clicks, static_cast<int32_t>(i));
        gm.UnitsButton.push_back(&card.owner());
        gm.charactersToPlace.push_back(group);
        gm.cursorGraphics.push_back(Art(engine, LookOf(group.unitName).picture));
        row.cards.push_back(&card.owner());
    }

    reef::SpriteRenderer& ghost = BuildDragGhost(engine, field);
    reef::SpriteRenderer& cursor = BuildCursor(engine, field);
    gm.DragSprite = &ghost;
    gm.mainCursor = &cursor;
    gm.defaultCursor = Art(engine, "cursor");
    gm.goldWarning = WarningTemplate(kGoldWarning);
    gm.manaWarning = WarningTemplate(kManaWarning);
    row.dragGhost = &ghost;
    row.cursor = &cursor;
    return row;
}

}  // namespace tidekeep
