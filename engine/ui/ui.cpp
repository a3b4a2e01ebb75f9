#include "engine/ui/ui.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace reef {
namespace {

using Types = std::initializer_list<UiEventType>;
constexpr Types kPressTypes = {UiEventType::PointerDown, UiEventType::PointerUp, UiEventType::PointerClick};
constexpr Types kDragTypes = {UiEventType::BeginDrag, UiEventType::Drag, UiEventType::EndDrag};

GameObject* ParentObject(const GameObject& g) {
    Transform* p = g.transform().parent();
    return p ? &p->owner() : nullptr;
}

bool Wants(const IUiEventHandler& h, Types types) {
    return std::any_of(types.begin(), types.end(), [&](UiEventType t) { return h.WantsUiEvent(t); });
}

// The nearest object, from `start` up through its parents, with an enabled handler for any of `types`.
GameObject* FindHandler(GameObject* start, Types types) {
    for (GameObject* g = start; g; g = ParentObject(*g)) {
        for (const auto& c : g->components()) {
            if (!c->IsRunning()) continue;
            if (const auto* h = c->As<IUiEventHandler>(); h && Wants(*h, types)) return g;
        }
    }
    return nullptr;
}

// Handles to a few components, on the stack up to kInline of them and on the heap beyond: the handlers
// of one pointer event, the components of one object.
class ComponentList {
  public:
    void Add(Component* c) {
        if (m_count < kInline)
            m_inline[m_count] = c;
        else
            m_more.emplace_back(c);
        ++m_count;
    }
    size_t size() const { return m_count; }
    /// The i-th component, or null once it is destroyed.
    Component* Get(size_t i) const { return (i < kInline ? m_inline[i] : m_more[i - kInline]).Get(); }

  private:
    static constexpr size_t kInline = 24;
    std::array<Ref<Component>, kInline> m_inline;
    std::vector<Ref<Component>> m_more;
    size_t m_count = 0;
};

// Gives `type` to every enabled handler on `target` that wants it. Each gets its own copy of the data;
// the handlers are picked first, so that a handler that adds components does not upset the walk.
void Send(GameObject* target, UiEventType type, const PointerEventData& data) {
    if (!target) return;
    ComponentList handlers;
    for (const auto& c : target->components()) {
        if (!c->IsRunning()) continue;
        if (const auto* h = c->As<IUiEventHandler>(); h && h->WantsUiEvent(type)) handlers.Add(c);
    }
    for (size_t i = 0; i < handlers.size(); ++i) {
        Component* c = handlers.Get(i);
        if (!c || !c->IsRunning()) continue;
        PointerEventData copy = data;
        c->As<IUiEventHandler>()->OnUiEvent(type, copy);
    }
}

enum class WorldHook { Enter, Exit, Down };

void CallWorldHook(GameObject& target, WorldHook hook) {
    ComponentList components;
    for (Component* c : target.components()) components.Add(c);
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components.Get(i);
        if (!c || !c->IsRunning()) continue;
        switch (hook) {
            case WorldHook::Enter:
                c->OnPointerEnter();
                break;
            case WorldHook::Exit:
                c->OnPointerExit();
                break;
            case WorldHook::Down:
                c->OnPointerDown();
                break;
        }
    }
}

bool Contains(const std::vector<Ref<GameObject>>& list, const Ref<GameObject>& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

}  // namespace

// --- registry ----------------------------------------------------------------------------------------

void Ui::Register(Canvas& canvas) {
    if (canvas.m_serial == 0) canvas.m_serial = m_nextCanvasSerial++;
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.push_back(&canvas);
    ++m_treeVersion;
}

void Ui::Unregister(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
    ++m_treeVersion;
}

void Ui::Register(ScrollRect& scroll) {
    if (std::find(m_scrolls.begin(), m_scrolls.end(), &scroll) == m_scrolls.end())
        m_scrolls.push_back(&scroll);
    ++m_treeVersion;
}

void Ui::Unregister(ScrollRect& scroll) {
    std::erase(m_scrolls, &scroll);
    ++m_treeVersion;
}

void Ui::OnHierarchyChanged(const GameObject& obj) {
    // Already to be made again: nothing to find out. Otherwise only a change inside a tree the walk may
    // enter (at or below an object with a Canvas) can change a raycast's answer.
    if (!m_targets.made || m_targets.treeVersion != m_treeVersion) return;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (t->owner().Get<Canvas>()) {
            ++m_treeVersion;
            return;
        }
    }
}

void Ui::SortCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (Canvas* c : m_canvases)
        if (c->IsRunning()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->m_serial < b->m_serial;
    });
}

std::vector<Canvas*> Ui::Canvases() const {
    std::vector<Canvas*> out;
    SortCanvases(out);
    return out;
}

// --- the walk of the UI trees --------------------------------------------------------------------------

struct Ui::Visit {
    std::vector<UiDrawItem>* out;  // every graphic to draw; or, when null,
    PointerTargets* targets;       // the pointer targets and what they depend on
};

Ui::LayoutInputs Ui::InputsOf(const RectTransform& rect, const Transform& transform) {
    const Vec3 s = transform.localScale();
    return {rect.anchorLow, rect.anchorHigh, rect.pivot, rect.anchorOffset, rect.extraSize, {s.x, s.y}};
}

namespace {
uint64_t Bits(Vec2 v) {
    return std::bit_cast<uint64_t>(v);
}
// x and y of `v` as one word, read as they lie (side by side).
uint64_t Bits(const Vec3& v) {
    static_assert(offsetof(Vec3, y) == offsetof(Vec3, x) + sizeof(float));
    uint64_t w;
    std::memcpy(&w, &v.x, sizeof w);
    return w;
}
}  // namespace

inline bool Ui::StillTheSame(const PointerTargets::LayoutNote& note) {
    // Bit for bit, each value read where it lies and all differences gathered before the one test.
    const RectTransform& r = *note.rect;
    const LayoutInputs& was = note.inputs;
    const Vec3 s = note.transform->localScale();  // read in place: the copy folds away
    const uint64_t differ = (Bits(r.anchorLow) ^ Bits(was.anchorLow)) |
                            (Bits(r.anchorHigh) ^ Bits(was.anchorHigh)) | (Bits(r.pivot) ^ Bits(was.pivot)) |
                            (Bits(r.anchorOffset) ^ Bits(was.anchorOffset)) |
                            (Bits(r.extraSize) ^ Bits(was.extraSize)) | (Bits(s) ^ Bits(was.scale));
    return differ == 0;
}

void Ui::Walk(const Visit& visit) const {
    std::vector<const GameObject*> viewports;
    for (const ScrollRect* s : m_scrolls)
        if (s->IsRunning())
            if (const RectTransform* v = s->viewRect()) viewports.push_back(&v->owner());

    PointerTargets* targets = visit.targets;
    // Returns whether the subtree holds a pointer target.
    auto walk = [&](auto& self, const GameObject& g, const RectTransform::Layout& parent, const UiRect& clip,
                    bool isRoot) -> bool {
        if (!g.activeInTree()) return false;
        if (!isRoot && g.Get<Canvas>()) return false;  // a canvas of its own: drawn in its own turn
        const RectTransform* rt = g.Get<RectTransform>();
        const RectTransform::Layout layout =
            isRoot ? RectTransform::ScreenLayout() : (rt ? rt->LayoutIn(parent) : parent);
        const UiRect rect = layout.canvas();
        bool holdsTarget = false;
        if (rt || isRoot) {
            for (const auto& c : g.components()) {
                Graphic* graphic = c->As<Graphic>();
                if (!graphic || !graphic->IsRunning()) continue;
                if (!targets) {
                    visit.out->push_back({graphic, rect, clip});
                    continue;
                }
                if (!graphic->takesPointer) continue;
                targets->targets.push_back({graphic, rect, clip});
                holdsTarget = true;
            }
        }
        UiRect childClip = clip;
        if (std::find(viewports.begin(), viewports.end(), &g) != viewports.end())
            childClip = clip.Intersect(rect);
        for (const Transform* child : g.transform().children())
            holdsTarget |= self(self, child->owner(), layout, childClip, false);
        // A target's rectangle and clip are laid out through every object above it.
        if (targets && holdsTarget && rt && !isRoot)
            targets->layouts.push_back({rt, &g.transform(), InputsOf(*rt, g.transform())});
        return holdsTarget;
    };
    SortCanvases(m_canvasOrder);
    for (const Canvas* canvas : m_canvasOrder)
        walk(walk, canvas->owner(), RectTransform::ScreenLayout(), UiRect::Screen(), true);
}

std::vector<UiDrawItem> Ui::DrawList() const {
    std::vector<UiDrawItem> out;
    Walk({&out, nullptr});
    return out;
}

bool Ui::TargetsStillHold() const {
    const PointerTargets& t = m_targets;
    if (!t.made || t.treeVersion != m_treeVersion) return false;
    if (t.canvases.size() != m_canvases.size() || t.scrolls.size() != m_scrolls.size()) return false;
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        const PointerTargets::CanvasNote& n = t.canvases[i];
        const Canvas* c = m_canvases[i];
        if (n.canvas != c || n.sortOrder != c->sortOrder || n.running != c->IsRunning()) return false;
    }
    for (size_t i = 0; i < m_scrolls.size(); ++i) {
        const PointerTargets::ScrollNote& n = t.scrolls[i];
        const ScrollRect* s = m_scrolls[i];
        if (n.scroll != s || n.running != s->IsRunning() || n.view != s->viewRect()) return false;
    }
    if (t.pointerFlagChanges != PointerFlag::changes()) return false;
    // The same bits in give the same bits out.
    for (const PointerTargets::LayoutNote& n : t.layouts)
        if (!StillTheSame(n)) return false;
    return true;
}

const std::vector<Ui::Target>& Ui::PointerTargetsNow() const {
    if (TargetsStillHold()) return m_targets.targets;
    PointerTargets& t = m_targets;
    t.canvases.clear();
    t.scrolls.clear();
    t.layouts.clear();
    t.targets.clear();
    for (const Canvas* c : m_canvases) t.canvases.push_back({c, c->sortOrder, c->IsRunning()});
    for (const ScrollRect* s : m_scrolls) t.scrolls.push_back({s, s->viewRect(), s->IsRunning()});
    Walk({nullptr, &t});
    t.treeVersion = m_treeVersion;
    t.pointerFlagChanges = PointerFlag::changes();
    t.made = true;
    ++t.builds;
    return t.targets;
}

Graphic* Ui::Raycast(Vec2 screenPoint) const {
    // The last of the walk's pointer targets whose clip and rectangle hold the point.
    const std::vector<Target>& targets = PointerTargetsNow();
    // The same list (each making counts one build) and the same bits of the point: the same answer.
    LastRaycast& last = m_lastRaycast;
    if (last.build == m_targets.builds && std::memcmp(&last.point, &screenPoint, sizeof screenPoint) == 0)
        return last.hit;
    Graphic* hit = nullptr;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        if (it->clip.Contains(screenPoint) && it->rect.Contains(screenPoint)) {
            hit = it->graphic;
            break;
        }
    }
    last = {m_targets.builds, screenPoint, hit};
    return hit;
}

bool Ui::IsPointerOverUi() const {
    const Input& in = m_input;
    return in.pointerPresent() && Raycast(in.pointerPosition()) != nullptr;
}

// --- routing -------------------------------------------------------------------------------------------

void Ui::RoutePointer() {
    const Input& in = m_input;
    bool moved = false;
    for (const InputEvent& e : in.frameEvents()) {
        switch (e.kind) {
            case InputEvent::Kind::PointerMove:
                PointerMoved(e.position);
                moved = true;
                break;
            case InputEvent::Kind::PointerDown:
                PointerMoved(e.position);
                moved = true;
                if (e.button == 0) Press(e.position);
                break;
            case InputEvent::Kind::PointerUp:
                PointerMoved(e.position);
                moved = true;
                if (e.button == 0) Release(e.position);
                break;
            case InputEvent::Kind::Wheel:
                if (in.pointerPresent()) Scroll(e.wheel);
                break;
            default:
                break;
        }
    }
    // A still pointer still sees things move, appear and vanish under it.
    if (!moved && in.pointerPresent()) UpdateHover(in.pointerPosition());
}

void Ui::PointerMoved(Vec2 position) {
    m_data.delta = position - m_data.position;
    m_data.position = position;
    UpdateHover(position);
    if (!m_pressing) return;
    GameObject* drag = m_dragObject.Get();
    if (!drag) return;
    if (!m_data.dragging && Vec2::Distance(position, m_data.pressPosition) > kDragThreshold) {
        m_data.dragging = true;
        m_clickable = false;
        Send(drag, UiEventType::BeginDrag, m_data);
        // The drag belongs to another object than the press: the press ends here.
        if (GameObject* press = m_pressObject.Get(); press && press != drag) {
            Send(press, UiEventType::PointerUp, m_data);
            m_pressObject.Reset();
        }
    }
    if (m_data.dragging && (m_data.delta.x != 0.0f || m_data.delta.y != 0.0f))
        Send(m_dragObject.Get(), UiEventType::Drag, m_data);
}

void Ui::Press(Vec2 position) {
    m_pressing = true;
    m_data.pressPosition = position;
    m_data.button = 0;
    m_data.dragging = false;
    m_pressObject.Reset();
    m_dragObject.Reset();
    Graphic* hit = Raycast(position);
    if (!hit) {
        m_clickable = false;
        WorldPress(position);
        return;
    }
    GameObject* start = &hit->owner();
    GameObject* press = FindHandler(start, kPressTypes);
    m_pressObject = press;
    m_dragObject = FindHandler(start, kDragTypes);
    m_clickable = true;
    Send(press, UiEventType::PointerDown, m_data);
}

void Ui::Release(Vec2 position) {
    if (!m_pressing) return;
    m_pressing = false;
    Graphic* hit = Raycast(position);
    GameObject* over = hit ? FindHandler(&hit->owner(), kPressTypes) : nullptr;
    if (GameObject* press = m_pressObject.Get()) {
        Send(press, UiEventType::PointerUp, m_data);
        if (m_clickable && over == press) Send(press, UiEventType::PointerClick, m_data);
    }
    if (m_data.dragging) Send(m_dragObject.Get(), UiEventType::EndDrag, m_data);
    m_data.dragging = false;
    m_clickable = false;
    m_pressObject.Reset();
    m_dragObject.Reset();
}

void Ui::Scroll(float notches) {
    Graphic* hit = Raycast(m_data.position);
    if (!hit) return;
    m_data.scrollDelta = {0.0f, notches};
    Send(FindHandler(&hit->owner(), {UiEventType::Scroll}), UiEventType::Scroll, m_data);
    m_data.scrollDelta = {};
}

void Ui::UpdateHover(Vec2 position) {
    // The lists reuse kept room. Each is taken out of its member first, so that a handler below that
    // routes the pointer again finds only empty room and upsets nothing here.
    std::vector<Ref<GameObject>> now = std::move(m_hoverRoom[0]);
    now.clear();
    if (Graphic* hit = Raycast(position))
        for (GameObject* g = &hit->owner(); g; g = ParentObject(*g)) now.emplace_back(g);
    GameObject* worldNow = now.empty() ? TopmostWorldObject(position) : nullptr;
    GameObject* worldBefore = m_worldHover.Get();
    // State first, then the calls, so that a handler that changes the scene sees this hover settled.
    std::vector<Ref<GameObject>> before = std::move(m_hovered);
    m_hovered = std::move(m_hoverRoom[1]);
    m_hovered.assign(now.begin(), now.end());
    m_worldHover = worldNow;
    // Everything the pointer left hears of it before anything it came over, deepest first.
    for (const Ref<GameObject>& ref : before)
        if (!Contains(now, ref)) Send(ref.Get(), UiEventType::PointerExit, m_data);
    if (worldBefore && worldBefore != worldNow) CallWorldHook(*worldBefore, WorldHook::Exit);
    for (const Ref<GameObject>& ref : now)
        if (!Contains(before, ref)) Send(ref.Get(), UiEventType::PointerEnter, m_data);
    if (worldNow && worldNow != worldBefore) CallWorldHook(*worldNow, WorldHook::Enter);
    m_hoverRoom[0] = std::move(now);
    m_hoverRoom[1] = std::move(before);
}

// --- world colliders -----------------------------------------------------------------------------------

GameObject* Ui::TopmostWorldObject(Vec2 screenPoint) const {
    const Camera* camera = m_render.mainCamera();
    if (!camera) return nullptr;
    const Vec3 world = camera->ScreenToWorld({screenPoint.x, screenPoint.y, 0.0f});
    const Collider2D* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    m_underPointer.clear();
    m_physics.OverlapPointAll({world.x, world.y}, m_underPointer, m_worldPointerLayers);
    for (const Collider2D* c : m_underPointer) {
        const SpriteRenderer* sprite = OwnPicture(c->owner());
        const int layer = sprite ? sprite->sortLayer() : 0;
        const int order = sprite ? sprite->sortOrder() : 0;
        const bool above =
            !best || layer > bestLayer || (layer == bestLayer && order > bestOrder) ||
            (layer == bestLayer && order == bestOrder && c->creationSerial() > best->creationSerial());
        if (above) {
            best = c;
            bestLayer = layer;
            bestOrder = order;
        }
    }
    return best ? &best->owner() : nullptr;
}

void Ui::WorldPress(Vec2 position) {
    if (GameObject* top = TopmostWorldObject(position)) CallWorldHook(*top, WorldHook::Down);
}

}  // namespace reef
