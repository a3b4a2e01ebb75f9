// Pointer routing: UI before world colliders, the topmost target, enter and exit, press, click and
// drag with its threshold, scroll bubbling, draw order and clipping, and a frozen time scale.
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/support/harness.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

// A UI handler that writes "label.Kind" for every event kind it was told to want.
class UiRecorder : public Component, public IUiEventHandler {
  public:
    UiRecorder(Journal* journal, std::string label, std::set<UiEventType> wanted)
        : m_journal(journal), m_label(std::move(label)), m_wanted(std::move(wanted)) {}
    bool WantsUiEvent(UiEventType type) const override { return m_wanted.count(type) > 0; }
    void OnUiEvent(UiEventType type, PointerEventData& data) override {
        m_journal->push_back(m_label + "." + std::string(UiEventTypeName(type)));
        last = data;
    }
    PointerEventData last;

  private:
    Journal* m_journal;
    std::string m_label;
    std::set<UiEventType> m_wanted;
};

// A world object's hooks.
class WorldRecorder : public Component {
  public:
    WorldRecorder(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    void OnPointerEnter() override { m_journal->push_back(m_label + ".enter"); }
    void OnPointerExit() override { m_journal->push_back(m_label + ".exit"); }
    void OnPointerDown() override { m_journal->push_back(m_label + ".down"); }

  private:
    Journal* m_journal;
    std::string m_label;
};

const std::set<UiEventType> kEverything = {
    UiEventType::PointerEnter, UiEventType::PointerExit,  UiEventType::PointerDown,
    UiEventType::PointerUp,    UiEventType::PointerClick, UiEventType::BeginDrag,
    UiEventType::Drag,         UiEventType::EndDrag,      UiEventType::Scroll};

class Routing : public ::testing::Test {
  protected:
    Routing() : canvas(CreateCanvas(h.world(), "canvas")) {
        GameObject& cam = h.engine().CreateObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        cam.Add<Camera>();  // 90 screen pixels per world unit, screen centre at the origin
    }

    // A raycast-target image of `size` centred at screen point `at`, under `parent` (default the canvas).
    Image& AddImage(const std::string& name, Vec2 at, Vec2 size, Transform* parent = nullptr) {
        RectTransform& rt = CreateUiObject(parent ? *parent : canvas.transform(), name);
        const UiRect parentRect = rt.ParentLayout().canvas();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.anchorOffset = at - parentRect.min;
        rt.extraSize = size;
        return rt.owner().Add<Image>();
    }
    // A world object with a circle collider of `radius` at world point `at`.
    GameObject& AddWorldObject(const std::string& name, Vec2 at, float radius) {
        GameObject& g = h.engine().CreateObject(name);
        g.transform().SetPosition({at.x, at.y, 0});
        g.Add<CircleCollider2D>().SetRadius(radius);
        g.Add<WorldRecorder>(&journal, name);
        return g;
    }
    void Push(const InputEvent& e) { h.engine().input().Push(e); }
    /// Pushes the events and runs one frame.
    void Frame(std::initializer_list<InputEvent> events) {
        for (const InputEvent& e : events) Push(e);
        h.Step();
    }
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }

    Journal journal;  // outlives the engine
    testing::Harness h;
    Canvas& canvas;
};

constexpr Vec2 kCentre{900, 450};  // world (0, 0)

TEST_F(Routing, AUiElementOverAWorldColliderTakesThePointer) {
    AddWorldObject("rock", {0, 0}, 1.0f);
    Image& panel = AddImage("panel", kCentre, {300, 300});
    panel.owner().Add<UiRecorder>(&journal, "panel", kEverything);

    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"panel.PointerEnter", "panel.PointerDown"}));
    EXPECT_TRUE(h.engine().ui().IsPointerOverUi());

    // The panel goes away under a still pointer: the rock below gets the pointer.
    Frame({InputEvent::PointerUp(kCentre)});
    Take();
    panel.owner().SetActiveFlag(false);
    h.Step();
    EXPECT_EQ(Take(), (Journal{"rock.enter"}));
    EXPECT_FALSE(h.engine().ui().IsPointerOverUi());
    Frame({InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"rock.down"}));

    // And the panel coming back takes it again.
    Frame({InputEvent::PointerUp(kCentre)});
    panel.owner().SetActiveFlag(true);
    h.Step();
    EXPECT_EQ(Take(), (Journal{"rock.exit", "panel.PointerEnter"}));
}

TEST_F(Routing, WithoutUiTheTopmostColliderGetsEnterDownAndExit) {
    // Three overlapping colliders: the highest sorting order wins, then the one made later.
    GameObject& low = AddWorldObject("low", {0, 0}, 2.0f);
    low.Add<SpriteRenderer>().SetSortOrder(1);
    GameObject& high = AddWorldObject("high", {0, 0}, 2.0f);
    high.Add<SpriteRenderer>().SetSortOrder(5);
    GameObject& highLater = AddWorldObject("highLater", {1.5f, 0}, 1.0f);
    highLater.Add<SpriteRenderer>().SetSortOrder(5);
    AddWorldObject("bare", {0, 0}, 2.0f);  // no sprite: counts as order 0

    Frame({InputEvent::PointerMove(kCentre)});
    EXPECT_EQ(Take(), (Journal{"high.enter"}));
    Frame({InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"high.down"})) << "only the topmost, only once";
    Frame({InputEvent::PointerUp(kCentre)});
    EXPECT_TRUE(Take().empty()) << "world colliders get no up";

    const Vec2 overBoth = kCentre + Vec2{1.2f * 90, 0};  // inside "high" and "highLater"
    Frame({InputEvent::PointerMove(overBoth)});
    EXPECT_EQ(Take(), (Journal{"high.exit", "highLater.enter"}));
    Frame({InputEvent::PointerMove({10, 10})});
    EXPECT_EQ(Take(), (Journal{"highLater.exit"}));
    Frame({InputEvent::PointerDown({10, 10})});
    EXPECT_TRUE(Take().empty());
}

// A sprite lying underfoot (a ring on the ground below a unit) does not rank its object: an object with
// only that counts as one without a sprite, and one with a picture of its own as well counts by that.
TEST_F(Routing, ASpriteUnderfootDoesNotRankItsObject) {
    const Vec2 left = kCentre - Vec2{4 * 90, 0}, right = kCentre + Vec2{4 * 90, 0};
    // Left: a ring drawn high does not lift its object over one at order 1.
    AddWorldObject("low", {-4, 0}, 1.0f).Add<SpriteRenderer>().SetSortOrder(1);
    SpriteRenderer& high = AddWorldObject("ringedHigh", {-4, 0}, 1.0f).Add<SpriteRenderer>();
    high.SetSortOrder(50);
    high.SetUnderfoot(true);
    // Middle: a ring drawn deep does not sink its object below a bare one made earlier.
    AddWorldObject("bare", {0, 0}, 1.0f);
    SpriteRenderer& deep = AddWorldObject("ringedDeep", {0, 0}, 1.0f).Add<SpriteRenderer>();
    deep.SetSortOrder(-720);
    deep.SetUnderfoot(true);
    // Right: a ring first and a picture at order 3 after it rank the object at 3.
    AddWorldObject("plain", {4, 0}, 1.0f).Add<SpriteRenderer>().SetSortOrder(2);
    GameObject& both = AddWorldObject("ringAndPicture", {4, 0}, 1.0f);
    SpriteRenderer& ring = both.Add<SpriteRenderer>();
    ring.SetSortOrder(-720);
    ring.SetUnderfoot(true);
    both.Add<SpriteRenderer>().SetSortOrder(3);

    Frame({InputEvent::PointerMove(left), InputEvent::PointerDown(left)});
    EXPECT_EQ(Take(), (Journal{"low.enter", "low.down"}));
    Frame({InputEvent::PointerUp(left), InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"low.exit", "ringedDeep.enter", "ringedDeep.down"}));
    Frame({InputEvent::PointerUp(kCentre), InputEvent::PointerMove(right), InputEvent::PointerDown(right)});
    EXPECT_EQ(Take(), (Journal{"ringedDeep.exit", "ringAndPicture.enter", "ringAndPicture.down"}));
}

// A collider on a layer the pointer does not find (a tool that rides under the pointer) takes nothing
// from what lies beneath it, however high it is drawn; switched back on, it is found again.
TEST_F(Routing, CollidersOnLayersThePointerSkipsAreLookedThrough) {
    GameObject& tool = AddWorldObject("tool", {0, 0}, 2.0f);
    tool.SetLayer(13);
    tool.Add<SpriteRenderer>().SetSortOrder(100);
    AddWorldObject("rock", {0, 0}, 1.0f);
    h.engine().ui().SetWorldPointerLayers(~LayerBit(13));
    EXPECT_EQ(h.engine().ui().worldPointerLayers(), ~LayerBit(13));

    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"rock.enter", "rock.down"}));
    Frame({InputEvent::PointerUp(kCentre), InputEvent::PointerMove({10, 10})});
    EXPECT_EQ(Take(), (Journal{"rock.exit"}));

    h.engine().ui().SetWorldPointerLayers(kAllLayers);
    Frame({InputEvent::PointerMove(kCentre)});
    EXPECT_EQ(Take(), (Journal{"tool.enter"}));
}

TEST_F(Routing, DisabledComponentsOfAColliderGetNoHooks) {
    GameObject& rock = AddWorldObject("rock", {0, 0}, 1.0f);
    rock.Add<WorldRecorder>(&journal, "off").SetEnabled(false);
    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"rock.enter", "rock.down"}));
}

TEST_F(Routing, DragBeginsOnlyPastTheThresholdAndEventsComeInOrder) {
    Image& card = AddImage("card", kCentre, {200, 200});
    UiRecorder& rec = card.owner().Add<UiRecorder>(&journal, "card", kEverything);

    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_EQ(Take(), (Journal{"card.PointerEnter", "card.PointerDown"}));
    Frame({InputEvent::PointerMove(kCentre + Vec2{5, 5})});
    Frame(
        {InputEvent::PointerMove(kCentre + Vec2{8, 6})});  // exactly 10 px away: not more than the threshold
    EXPECT_TRUE(Take().empty()) << "no drag below the threshold";

    Frame({InputEvent::PointerMove(kCentre + Vec2{11, 0})});
    EXPECT_EQ(Take(), (Journal{"card.BeginDrag", "card.Drag"}));
    EXPECT_TRUE(rec.last.dragging);
    EXPECT_EQ(rec.last.pressPosition, kCentre);
    EXPECT_EQ(rec.last.delta, Vec2(3, -6));

    Frame({InputEvent::PointerMove(kCentre + Vec2{40, 0}), InputEvent::PointerMove(kCentre + Vec2{60, 10})});
    EXPECT_EQ(Take(), (Journal{"card.Drag", "card.Drag"}));
    EXPECT_EQ(rec.last.position, kCentre + Vec2(60, 10));

    Frame({InputEvent::PointerUp(kCentre + Vec2{60, 10})});
    EXPECT_EQ(Take(), (Journal{"card.PointerUp", "card.EndDrag"})) << "a drag is not a click";

    // The same press without moving is a click.
    Frame({InputEvent::PointerDown(kCentre), InputEvent::PointerUp(kCentre)});
    EXPECT_EQ(Take(), (Journal{"card.PointerDown", "card.PointerUp", "card.PointerClick"}));
}

TEST_F(Routing, TheDragGoesOnToTheObjectBeingDraggedEvenOffIt) {
    Image& card = AddImage("card", {100, 100}, {100, 100});
    card.owner().Add<UiRecorder>(&journal, "card",
                                 std::set{UiEventType::BeginDrag, UiEventType::Drag, UiEventType::EndDrag});
    AddWorldObject("field", {0, 0}, 1.0f);
    Frame({InputEvent::PointerDown({100, 100})});
    Frame({InputEvent::PointerMove({500, 300})});
    Frame({InputEvent::PointerMove(kCentre)});  // over the field now
    Frame({InputEvent::PointerUp(kCentre)});
    // Over the field the hover changes first, then the drag moves on: the card keeps the drag.
    EXPECT_EQ(Take(), (Journal{"card.BeginDrag", "card.Drag", "field.enter", "card.Drag", "card.EndDrag"}));
}

TEST_F(Routing, ReleasingElsewhereIsNoClickAndTheUpGoesToThePressedObject) {
    Image& a = AddImage("a", {300, 300}, {100, 100});
    a.owner().Add<UiRecorder>(&journal, "a", std::set{UiEventType::PointerUp, UiEventType::PointerClick});
    Image& b = AddImage("b", {600, 300}, {100, 100});
    b.owner().Add<UiRecorder>(&journal, "b", std::set{UiEventType::PointerUp, UiEventType::PointerClick});
    Frame({InputEvent::PointerDown({300, 300})});
    Frame({InputEvent::PointerUp({600, 300})});
    EXPECT_EQ(Take(), (Journal{"a.PointerUp"}));
}

TEST_F(Routing, EventsBubbleToTheNearestParentThatWantsThem) {
    Image& panel = AddImage("panel", kCentre, {400, 400});
    panel.owner().Add<UiRecorder>(&journal, "panel",
                                  std::set{UiEventType::Scroll, UiEventType::PointerClick});
    Image& icon = AddImage("icon", kCentre, {50, 50}, &panel.transform());
    icon.owner().Add<UiRecorder>(&journal, "icon", std::set{UiEventType::PointerClick});
    Frame({InputEvent::PointerMove(kCentre), InputEvent::Wheel(2)});
    EXPECT_EQ(Take(), (Journal{"panel.Scroll"}));
    Frame({InputEvent::PointerDown(kCentre), InputEvent::PointerUp(kCentre)});
    EXPECT_EQ(Take(), (Journal{"icon.PointerClick"})) << "the nearest handler takes it, the parent does not";
}

TEST_F(Routing, EnterAndExitFollowThePointerThroughParentsAndChildren) {
    Image& panel = AddImage("panel", kCentre, {400, 200});
    panel.owner().Add<UiRecorder>(&journal, "panel", kEverything);
    Image& left = AddImage("left", kCentre - Vec2{100, 0}, {100, 100}, &panel.transform());
    left.owner().Add<UiRecorder>(&journal, "left", kEverything);
    Image& right = AddImage("right", kCentre + Vec2{100, 0}, {100, 100}, &panel.transform());
    right.owner().Add<UiRecorder>(&journal, "right", kEverything);

    Frame({InputEvent::PointerMove(kCentre - Vec2{100, 0})});
    EXPECT_EQ(Take(), (Journal{"left.PointerEnter", "panel.PointerEnter"}));
    Frame({InputEvent::PointerMove(kCentre)});
    EXPECT_EQ(Take(), (Journal{"left.PointerExit"})) << "still over the panel";
    Frame({InputEvent::PointerMove(kCentre + Vec2{100, 0})});
    EXPECT_EQ(Take(), (Journal{"right.PointerEnter"}));
    Frame({InputEvent::PointerMove({10, 10})});
    EXPECT_EQ(Take(), (Journal{"right.PointerExit", "panel.PointerExit"}));
}

TEST_F(Routing, TopmostIsTheHigherCanvasThenTheLaterSiblingThenTheChild) {
    Image& under = AddImage("under", kCentre, {100, 100});
    Image& over = AddImage("over", kCentre, {100, 100});
    EXPECT_EQ(h.engine().ui().Raycast(kCentre), &over);
    Image& child = AddImage("child", kCentre, {20, 20}, &under.transform());
    EXPECT_EQ(h.engine().ui().Raycast(kCentre), &over)
        << "a child is drawn with its parent, below later siblings";
    over.takesPointer = false;
    EXPECT_EQ(h.engine().ui().Raycast(kCentre), &child);

    Canvas& top = CreateCanvas(h.world(), "dialog", 10);
    RectTransform& cover = CreateUiObject(top.transform(), "cover");
    cover.FillParent();
    Image& dim = cover.owner().Add<Image>();
    EXPECT_EQ(h.engine().ui().Raycast(kCentre), &dim);
    top.sortOrder = -1;
    EXPECT_EQ(h.engine().ui().Raycast(kCentre), &child);
    // A label does not take the pointer unless asked to.
    Text& label = AddImage("label-holder", kCentre, {100, 100}).owner().Add<Text>();
    EXPECT_NE(h.engine().ui().Raycast(kCentre), &label);

    const std::vector<Canvas*> order = h.engine().ui().Canvases();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &top);
    EXPECT_EQ(order[1], &canvas);
}

TEST_F(Routing, TheDrawListIsInHierarchyOrderAndTheViewportClips) {
    Image& back = AddImage("back", kCentre, {600, 600});
    RectTransform& viewRt = CreateUiObject(canvas.transform(), "view");
    viewRt.extraSize = {200, 200};  // 800..1000 x 350..550
    viewRt.owner().Add<Image>();
    RectTransform& contentRt = CreateUiObject(viewRt.transform(), "content");
    contentRt.SetAnchors({0, 1}, {1, 1});
    contentRt.pivot = {0.5f, 1};
    contentRt.extraSize = {0, 1000};
    ScrollRect& scroll = viewRt.owner().Add<ScrollRect>();
    scroll.content = &contentRt;
    Image& inside = AddImage("inside", {900, 500}, {50, 50}, &contentRt.transform());
    Image& below = AddImage("below", {900, 200}, {50, 50}, &contentRt.transform());  // outside the view
    Image& last = AddImage("last", {100, 100}, {50, 50});

    const std::vector<UiDrawItem> items = h.engine().ui().DrawList();
    std::vector<const Graphic*> graphics;
    for (const UiDrawItem& item : items) graphics.push_back(item.graphic);
    EXPECT_EQ(graphics,
              (std::vector<const Graphic*>{&back, viewRt.owner().Get<Image>(), &inside, &below, &last}));
    EXPECT_EQ(items[0].clip, UiRect::Screen());
    EXPECT_EQ(items[2].clip, viewRt.canvasRect());
    EXPECT_EQ(items[3].clip, viewRt.canvasRect());
    EXPECT_EQ(items[4].clip, UiRect::Screen());

    // The clipped-off item cannot be hit: what is below it on the screen is.
    EXPECT_EQ(h.engine().ui().Raycast({900, 200}), &back);
    EXPECT_EQ(h.engine().ui().Raycast({900, 500}), &inside);
}

TEST_F(Routing, AButtonInsideAScrollViewLosesItsPressWhenADragBegins) {
    RectTransform& viewRt = CreateUiObject(canvas.transform(), "view");
    viewRt.extraSize = {400, 400};
    viewRt.owner().Add<Image>();
    ScrollRect& scroll = viewRt.owner().Add<ScrollRect>();
    RectTransform& contentRt = CreateUiObject(viewRt.transform(), "content");
    contentRt.extraSize = {400, 1200};
    scroll.content = &contentRt;
    scroll.horizontal = false;
    Image& face = AddImage("button", kCentre, {200, 80}, &contentRt.transform());
    Button& button = face.owner().Add<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });

    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(face.tint, button.pressedColor);
    Frame({InputEvent::PointerMove(kCentre + Vec2{0, 30})});
    EXPECT_FALSE(button.pressed()) << "the scroll view took the drag";
    EXPECT_TRUE(scroll.dragging());
    Frame({InputEvent::PointerUp(kCentre + Vec2{0, 30})});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll.dragging());

    h.Step(120);  // let it settle
    const Vec2 at = face.rectTransform()->canvasRect().center();
    Frame({InputEvent::PointerMove(at), InputEvent::PointerDown(at), InputEvent::PointerUp(at)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face.tint, button.highlightedColor) << "hovered after the click";
}

TEST_F(Routing, ButtonsWorkWhileTheTimeScaleIsZero) {
    Image& face = AddImage("button", kCentre, {200, 80});
    Button& button = face.owner().Add<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    h.engine().time().SetScale(0.0f);
    h.Step();
    Frame({InputEvent::PointerMove(kCentre), InputEvent::PointerDown(kCentre)});
    Frame({InputEvent::PointerUp(kCentre)});
    EXPECT_EQ(clicks, 1);

    button.SetInteractive(false);
    EXPECT_EQ(face.tint, button.disabledColor);
    Frame({InputEvent::PointerDown(kCentre), InputEvent::PointerUp(kCentre)});
    EXPECT_EQ(clicks, 1) << "not while not interactive";
}

TEST_F(Routing, AnEventTriggerCallsTheListenersOfItsEntries) {
    Image& card = AddImage("card", kCentre, {100, 100});
    EventTrigger& trigger = card.owner().Add<EventTrigger>();
    std::vector<Vec2> begins, drags, ends;
    trigger.Listen(UiEventType::BeginDrag, [&](PointerEventData& d) { begins.push_back(d.position); });
    trigger.Listen(UiEventType::Drag, [&](PointerEventData& d) { drags.push_back(d.position); });
    trigger.Listen(UiEventType::EndDrag, [&](PointerEventData& d) { ends.push_back(d.position); });
    EXPECT_EQ(trigger.triggers.size(), 3u);
    EXPECT_FALSE(trigger.WantsUiEvent(UiEventType::PointerClick));

    Frame({InputEvent::PointerDown(kCentre)});
    Frame({InputEvent::PointerMove({1000, 450})});
    Frame({InputEvent::PointerMove({1200, 300})});
    Frame({InputEvent::PointerUp({1250, 300})});
    EXPECT_EQ(begins, (std::vector<Vec2>{{1000, 450}}));
    EXPECT_EQ(drags, (std::vector<Vec2>{{1000, 450}, {1200, 300}, {1250, 300}}));
    EXPECT_EQ(ends, (std::vector<Vec2>{{1250, 300}}));
}

// --- the kept pointer targets ------------------------------------------------------------------------
// Raycasts read a kept list of the pointer targets. Each case asks once (so that the list is made),
// changes one thing the answer hangs on, and asks again: the answer must be the one stated, and the one a
// fresh walk of the trees gives (the draw list's last pointer target holding the point).

std::string FreshTopAt(const Ui& ui, Vec2 at) {
    std::string top = "nothing";
    for (const UiDrawItem& item : ui.DrawList())
        if (item.graphic->takesPointer && item.clip.Contains(at) && item.rect.Contains(at))
            top = item.graphic->owner().name();
    return top;
}

constexpr Vec2 kQ{1500, 450};   // the scroll view's centre
constexpr Vec2 kQi{1650, 450};  // the clipped-off image's centre

// On the main canvas: "back" (600 x 600 at the centre), "panel" (300 x 300 at the centre) holding
// "button" (100 x 100 at the centre) holding a "label" that does not take the pointer, a scroll "view"
// (200 x 200 at kQ, no graphic of its own) that clips "inside" (100 x 100 at kQi) off, "spare" (100 x 100
// at 300, 300) and "hidden" (100 x 100 at the centre, hidden). Below it the "dialog" canvas (sortOrder -1)
// with a "cover" over the whole screen. At the centre the button is on top; at kQi the cover.
class KeptTargets : public Routing {
  public:
    using Routing::canvas;
    using Routing::h;

    KeptTargets()
        : back(AddImage("back", kCentre, {600, 600})),
          panel(AddImage("panel", kCentre, {300, 300})),
          button(AddImage("button", kCentre, {100, 100}, &panel.transform())),
          label(MakeLabel()),
          view(CreateUiObject(canvas.transform(), "view")),
          scroll(view.owner().Add<ScrollRect>()),
          inside(CreateUiObject(view.transform(), "inside")),
          spare(AddImage("spare", {300, 300}, {100, 100})),
          hidden(AddImage("hidden", kCentre, {100, 100})),
          dialog(CreateCanvas(h.world(), "dialog", -1)) {
        hidden.owner().SetActiveFlag(false);
        view.SetAnchors({0, 0}, {0, 0});
        view.anchorOffset = kQ;
        view.extraSize = {200, 200};
        inside.anchorOffset = kQi - kQ;  // from the view's centre
        inside.extraSize = {100, 100};
        inside.owner().Add<Image>();
        RectTransform& cover = CreateUiObject(dialog.transform(), "cover");
        cover.FillParent();
        cover.owner().Add<Image>();
    }
    std::string TopAt(Vec2 at) {
        const Graphic* hit = h.engine().ui().Raycast(at);
        return hit ? hit->owner().name() : "nothing";
    }
    /// A UI object at the centre with an image, under `parent` (the canvas when null).
    Image& AddAtCentre(const std::string& name, Transform* parent = nullptr) {
        return AddImage(name, kCentre, {10, 10}, parent);
    }

    Image& back;
    Image& panel;
    Image& button;
    Text& label;
    RectTransform& view;
    ScrollRect& scroll;
    RectTransform& inside;
    Image& spare;
    Image& hidden;
    Canvas& dialog;

  private:
    Text& MakeLabel() {
        RectTransform& rt = CreateUiObject(button.transform(), "label");
        rt.FillParent();
        return rt.owner().Add<Text>();
    }
};

// Asks the UI what is under the centre as its object is switched off (so while it is being destroyed).
class AsksOnTheWayOut : public Component {
  public:
    explicit AsksOnTheWayOut(std::string* seen) : m_seen(seen) {}
    void OnDisable() override {
        const Graphic* hit = System<Ui>().Raycast(kCentre);
        *m_seen = hit ? hit->owner().name() : "nothing";
    }

  private:
    std::string* m_seen;
};

struct StaleCase {
    const char* name;
    Vec2 at;
    const char* before;
    std::function<void(KeptTargets&)> change;
    const char* after;
};
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptTargetsChange : public KeptTargets, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(KeptTargetsChange, TheNextRaycastAnswersAsAFreshWalk) {
    const StaleCase& c = GetParam();
    ASSERT_EQ(TopAt(c.at), c.before);
    ASSERT_EQ(TopAt(c.at), FreshTopAt(h.engine().ui(), c.at));
    c.change(*this);
    EXPECT_EQ(TopAt(c.at), c.after);
    EXPECT_EQ(TopAt(c.at), FreshTopAt(h.engine().ui(), c.at));
}

RectTransform& Rt(Component& c) {
    return *c.owner().Get<RectTransform>();
}

const StaleCase kStaleCases[] = {
    // Showing and hiding, switching on and off.
    {"TheTopTargetHidden", kCentre, "button", [](KeptTargets& k) { k.button.owner().SetActiveFlag(false); },
     "panel"},
    {"ItsParentHidden", kCentre, "button", [](KeptTargets& k) { k.panel.owner().SetActiveFlag(false); },
     "back"},
    {"AHiddenOneShown", kCentre, "button", [](KeptTargets& k) { k.hidden.owner().SetActiveFlag(true); },
     "hidden"},
    {"ItsGraphicSwitchedOff", kCentre, "button", [](KeptTargets& k) { k.button.SetEnabled(false); }, "panel"},
    {"TheCanvasSwitchedOff", kCentre, "button", [](KeptTargets& k) { k.canvas.SetEnabled(false); }, "cover"},
    // Made, destroyed, moved in the hierarchy.
    {"ANewTargetOverIt", kCentre, "button",
     [](KeptTargets& k) { k.AddAtCentre("new", &k.button.transform()); }, "new"},
    {"ItsParentDestroyed", kCentre, "button",
     [](KeptTargets& k) {
         k.h.engine().Destroy(k.panel.owner());
         k.h.Step();
     },
     "back"},
    {"ItsParentDestroyedWhileAHookAsks", kCentre, "button",
     [](KeptTargets& k) {
         std::string seen;
         k.panel.owner().Add<AsksOnTheWayOut>(&seen);
         k.h.engine().Destroy(k.panel.owner());
         k.h.Step();
         EXPECT_EQ(seen, "button") << "while it goes, it is still there";
     },
     "back"},
    {"AnEarlierSiblingMovedToTheEnd", kCentre, "button",
     [](KeptTargets& k) {
         k.back.transform().SetParent(nullptr, false);
         k.back.transform().SetParent(&k.canvas.transform(), false);
     },
     "back"},
    {"ItsParentTakenOffTheCanvas", kCentre, "button",
     [](KeptTargets& k) { k.panel.transform().SetParent(nullptr, false); }, "back"},
    {"AnObjectMadeOffTheCanvasPutOnIt", kCentre, "button",
     [](KeptTargets& k) {
         GameObject& stray = k.h.engine().CreateObject("stray");
         stray.Add<RectTransform>();  // 100 x 100 at its parent's centre
         stray.Add<Image>();
         ASSERT_EQ(k.TopAt(kCentre), "button") << "not on a canvas yet";
         stray.transform().SetParent(&k.canvas.transform(), false);
     },
     "stray"},
    {"ACanvasAddedToALaterSibling", kCentre, "button",
     // A canvas is the whole screen, searched after the older canvas of the same order.
     [](KeptTargets& k) { k.spare.owner().Add<Canvas>(); }, "spare"},
    // Values set at any time.
    {"ItsOffsetMovedAway", kCentre, "button", [](KeptTargets& k) { Rt(k.button).anchorOffset.x += 500; },
     "panel"},
    {"ItsPivotMovedAway", kCentre, "button",
     [](KeptTargets& k) {
         Rt(k.button).pivot = {2, 2};
     },
     "panel"},
    {"ItsAnchorsMovedAway", kCentre, "button",
     [](KeptTargets& k) {
         Rt(k.button).SetAnchors({1, 1}, {1, 1});
     },
     "panel"},
    {"ItsParentShrunk", kCentre, "button",
     [](KeptTargets& k) {
         Rt(k.panel).extraSize = {100, 100};
     },
     "panel"},
    {"ItsParentMovedAway", kCentre, "button", [](KeptTargets& k) { Rt(k.panel).anchorOffset.x += 1000; },
     "back"},
    {"ALaterSiblingScaledOverIt", kCentre, "button",
     [](KeptTargets& k) {
         k.spare.transform().SetLocalScale({20, 20, 1});
     },
     "spare"},
    {"ALaterSiblingStretchedUpOverIt", kCentre, "button",
     [](KeptTargets& k) {
         Rt(k.spare).anchorOffset.x += 600;  // now straight above the centre, 150 pixels off it
         ASSERT_EQ(k.TopAt(kCentre), "button");
         k.spare.transform().SetLocalScale({1, 20, 1});
     },
     "spare"},
    {"ItsPointerFlagCleared", kCentre, "button", [](KeptTargets& k) { k.button.takesPointer = false; },
     "panel"},
    {"ALabelAboveItTakesThePointer", kCentre, "button", [](KeptTargets& k) { k.label.takesPointer = true; },
     "label"},
    {"ALabelGivenTheFlagOfAnother", kCentre, "button",
     [](KeptTargets& k) { k.label.takesPointer = k.button.takesPointer; }, "label"},
    {"TheCanvasBelowSortedAbove", kCentre, "button", [](KeptTargets& k) { k.dialog.sortOrder = 1; }, "cover"},
    // The scroll view's clip.
    {"TheViewWidened", kQi, "cover",
     [](KeptTargets& k) {
         k.view.extraSize = {600, 200};
     },
     "inside"},
    {"TheScrollViewSwitchedOff", kQi, "cover", [](KeptTargets& k) { k.scroll.SetEnabled(false); }, "inside"},
    {"TheViewportSetElsewhere", kQi, "cover", [](KeptTargets& k) { k.scroll.viewport = &Rt(k.spare); },
     "inside"},
    {"TheViewShown", kQi, "cover",
     [](KeptTargets& k) {
         k.view.owner().SetActiveFlag(false);
         ASSERT_EQ(k.TopAt(kQi), "cover");
         k.scroll.viewport = &Rt(k.back);
         k.view.owner().SetActiveFlag(true);
     },
     "inside"},
};
INSTANTIATE_TEST_SUITE_P(Table, KeptTargetsChange, ::testing::ValuesIn(kStaleCases),
                         [](const ::testing::TestParamInfo<StaleCase>& param) { return param.param.name; });

TEST_F(KeptTargets, APointAnywhereIsAnsweredFromTheSameList) {
    const uint64_t builds = h.engine().ui().pointerTargetBuilds();
    EXPECT_EQ(TopAt(kCentre), "button");
    EXPECT_EQ(TopAt({300, 300}), "spare");
    EXPECT_EQ(TopAt(kCentre + Vec2{120, 0}), "panel");
    EXPECT_EQ(TopAt(kCentre + Vec2{250, 0}), "back");
    EXPECT_EQ(TopAt(kQ), "cover") << "the view has no graphic";
    EXPECT_EQ(h.engine().ui().pointerTargetBuilds(), builds + 1);
}

// What the battle does every frame away from the UI must not cost a walk of the trees.
TEST_F(KeptTargets, ChangesOffTheCanvasesKeepTheList) {
    EXPECT_EQ(TopAt(kCentre), "button");
    const uint64_t builds = h.engine().ui().pointerTargetBuilds();
    GameObject& rock = AddWorldObject("rock", {0, 0}, 1.0f);
    GameObject& pebble = h.engine().CreateObject("pebble", &rock.transform());
    pebble.SetActiveFlag(false);
    rock.Get<CircleCollider2D>()->SetEnabled(false);
    h.engine().Destroy(pebble);
    Frame({InputEvent::PointerMove(kCentre)});
    Frame({InputEvent::PointerMove({300, 300})});
    EXPECT_EQ(TopAt(kCentre), "button");
    EXPECT_TRUE(h.engine().ui().IsPointerOverUi());
    EXPECT_EQ(h.engine().ui().pointerTargetBuilds(), builds);

    Rt(button).anchorOffset.x += 500;
    EXPECT_EQ(TopAt(kCentre), "panel");
    EXPECT_EQ(h.engine().ui().pointerTargetBuilds(), builds + 1);
}

// The pointer coming and going between points: each raycast answers for its own point, all from one list.
TEST_F(KeptTargets, ThePointerMovingBetweenRaycastsIsAnsweredAtEachPoint) {
    struct Step {
        Vec2 at;
        const char* top;
    };
    const Step path[] = {
        {kCentre, "button"},
        {kCentre, "button"},
        {{300, 300}, "spare"},
        {{300, 300}, "spare"},
        {kCentre, "button"},
        {kCentre + Vec2{120, 0}, "panel"},
        {kQ, "cover"},
        {kQi, "cover"},
        {kCentre + Vec2{120, 0}, "panel"},
        {kCentre, "button"},
        {kCentre + Vec2{0.5f, 0}, "button"},
        {kCentre + Vec2{250, 0}, "back"},
    };
    TopAt(kCentre);
    const uint64_t builds = h.engine().ui().pointerTargetBuilds();
    for (size_t i = 0; i < std::size(path); ++i) {
        EXPECT_EQ(TopAt(path[i].at), path[i].top) << "step " << i;
        EXPECT_EQ(TopAt(path[i].at), FreshTopAt(h.engine().ui(), path[i].at)) << "step " << i;
    }
    // Through the routing: the pointer moved over two frames, asked in between as the cursor asks.
    Frame({InputEvent::PointerMove({300, 300})});
    EXPECT_EQ(TopAt(h.engine().input().pointerPosition()), "spare");
    Frame({InputEvent::PointerMove(kCentre + Vec2{250, 0})});
    EXPECT_EQ(TopAt(h.engine().input().pointerPosition()), "back");
    EXPECT_EQ(h.engine().ui().pointerTargetBuilds(), builds);
}

// Changes the UI once, when the pointer first comes over its object.
class ChangesOnEnter : public Component, public IUiEventHandler {
  public:
    explicit ChangesOnEnter(std::function<void()> change) : m_change(std::move(change)) {}
    bool WantsUiEvent(UiEventType type) const override { return type == UiEventType::PointerEnter; }
    void OnUiEvent(UiEventType, PointerEventData&) override {
        if (m_change) std::exchange(m_change, nullptr)();
    }

  private:
    std::function<void()> m_change;
};

// Asks the UI what is under the centre in every update (after the routing, as the cursor does), twice.
class AsksInTheUpdate : public Component {
  public:
    explicit AsksInTheUpdate(std::vector<std::string>* seen) : m_seen(seen) {}
    void OnUpdate() override {
        for (int i = 0; i < 2; ++i) {
            const Graphic* hit = System<Ui>().Raycast(kCentre);
            m_seen->push_back(hit ? hit->owner().name() : "nothing");
        }
    }

  private:
    std::vector<std::string>* m_seen;
};

struct HandlerCase {
    const char* name;
    std::function<void(KeptTargets&)> change;  // made by the button's enter handler
    const char* after;
};
void PrintTo(const HandlerCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptTargetsHandler : public KeptTargets, public ::testing::WithParamInterface<HandlerCase> {};

// The routing's raycast at the centre finds the button; its enter handler changes the UI in the same
// frame; the raycasts at the same point later in that frame must see the change.
TEST_P(KeptTargetsHandler, ARaycastLaterInTheFrameSeesWhatAHandlerChanged) {
    const HandlerCase& c = GetParam();
    std::vector<std::string> seen;
    h.engine().CreateObject("asker").Add<AsksInTheUpdate>(&seen);
    button.owner().Add<ChangesOnEnter>([this, &c] { c.change(*this); });
    h.Step();
    ASSERT_EQ(seen, (std::vector<std::string>{"button", "button"})) << "nothing changed yet";
    seen.clear();
    Frame({InputEvent::PointerMove(kCentre)});
    EXPECT_EQ(seen, (std::vector<std::string>{c.after, c.after}));
    EXPECT_EQ(FreshTopAt(h.engine().ui(), kCentre), c.after);
}

const HandlerCase kHandlerCases[] = {
    {"MakesATargetOverIt", [](KeptTargets& k) { k.AddAtCentre("new", &k.button.transform()); }, "new"},
    {"HidesIt", [](KeptTargets& k) { k.button.owner().SetActiveFlag(false); }, "panel"},
    {"ShowsAHiddenOne", [](KeptTargets& k) { k.hidden.owner().SetActiveFlag(true); }, "hidden"},
    {"MovesIt", [](KeptTargets& k) { Rt(k.button).anchorOffset.x += 500; }, "panel"},
    {"MovesItsParent", [](KeptTargets& k) { Rt(k.panel).anchorOffset.x += 1000; }, "back"},
    {"ScalesALaterSiblingOverIt",
     [](KeptTargets& k) {
         k.spare.transform().SetLocalScale({20, 20, 1});
     },
     "spare"},
    {"ClearsItsPointerFlag", [](KeptTargets& k) { k.button.takesPointer = false; }, "panel"},
    {"SortsTheCanvasBelowAbove", [](KeptTargets& k) { k.dialog.sortOrder = 1; }, "cover"},
};
INSTANTIATE_TEST_SUITE_P(Table, KeptTargetsHandler, ::testing::ValuesIn(kHandlerCases),
                         [](const ::testing::TestParamInfo<HandlerCase>& param) { return param.param.name; });

}  // namespace
}  // namespace reef
