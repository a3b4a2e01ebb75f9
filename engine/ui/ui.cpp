#include "engine/ui/ui.h"

#include <algorithm>
#include <initializer_list>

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

// Gives `type` to every enabled handler on `target` that wants it. Each gets its own copy of the data;
// the handlers are picked first, so that a handler that adds components does not upset the walk.
void Send(GameObject* target, UiEventType type, const PointerEventData& data) {
    if (!target) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (!c->IsRunning()) continue;
        if (const auto* h = c->As<IUiEventHandler>(); h && h->WantsUiEvent(type))
            handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->IsRunning()) continue;
        PointerEventData copy = data;
        c->As<IUiEventHandler>()->OnUiEvent(type, copy);
    }
}

enum class WorldHook { Enter, Exit, Down };

void CallWorldHook(GameObject& target, WorldHook hook) {
    std::vector<Ref<Component>> components;
    for (const auto& c : target.components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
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
}

void Ui::Unregister(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
}

void Ui::Register(ScrollRect& scroll) {
    if (std::find(m_scrolls.begin(), m_scrolls.end(), &scroll) == m_scrolls.end())
        m_scrolls.push_back(&scroll);
}

void Ui::Unregister(ScrollRect& scroll) {
    std::erase(m_scrolls, &scroll);
}

std::vector<Canvas*> Ui::Canvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : m_canvases)
        if (c->IsRunning()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->m_serial < b->m_serial;
    });
    return out;
}

// --- the walk of the UI trees --------------------------------------------------------------------------

struct Ui::Visit {
    std::vector<UiDrawItem>* out;
    bool pointerTargetsOnly;
};

void Ui::Walk(const Visit& visit) const {
    std::vector<const GameObject*> viewports;
    for (const ScrollRect* s : m_scrolls)
        if (s->IsRunning())
            if (const RectTransform* v = s->viewRect()) viewports.push_back(&v->owner());

    auto walk = [&](auto& self, const GameObject& g, const RectTransform::Layout& parent, const UiRect& clip,
                    bool isRoot) -> void {
        if (!g.activeInTree()) return;
        if (!isRoot && g.Get<Canvas>()) return;  // a canvas of its own: drawn in its own turn
        const RectTransform* rt = g.Get<RectTransform>();
        const RectTransform::Layout layout =
            isRoot ? RectTransform::ScreenLayout() : (rt ? rt->LayoutIn(parent) : parent);
        const UiRect rect = layout.canvas();
        if (rt || isRoot) {
            for (const auto& c : g.components()) {
                const Graphic* graphic = c->As<Graphic>();
                if (!graphic || !graphic->IsRunning()) continue;
                if (visit.pointerTargetsOnly && !graphic->takesPointer) continue;
                visit.out->push_back({graphic, rect, clip});
            }
        }
        UiRect childClip = clip;
        if (std::find(viewports.begin(), viewports.end(), &g) != viewports.end())
            childClip = clip.Intersect(rect);
        for (const Transform* child : g.transform().children())
            self(self, child->owner(), layout, childClip, false);
    };
    for (const Canvas* canvas : Canvases())
        walk(walk, canvas->owner(), RectTransform::ScreenLayout(), UiRect::Screen(), true);
}

std::vector<UiDrawItem> Ui::DrawList() const {
    std::vector<UiDrawItem> out;
    Walk({&out, false});
    return out;
}

Graphic* Ui::Raycast(Vec2 screenPoint) const {
    // The last of the walk's pointer targets whose clip and rectangle hold the point: the same walk
    // backwards (canvases, children and each object's graphics, the last first), stopping at the first
    // such target. Clip and rectangle are the object's, so an object they miss is not searched.
    std::vector<const GameObject*> viewports;
    for (const ScrollRect* s : m_scrolls)
        if (s->IsRunning())
            if (const RectTransform* v = s->viewRect()) viewports.push_back(&v->owner());

    auto find = [&](auto& self, const GameObject& g, const RectTransform::Layout& parent, const UiRect& clip,
                    bool isRoot) -> Graphic* {
        if (!g.activeInTree()) return nullptr;
        if (!isRoot && g.Get<Canvas>()) return nullptr;  // a canvas of its own: searched in its own turn
        const RectTransform* rt = g.Get<RectTransform>();
        const RectTransform::Layout layout =
            isRoot ? RectTransform::ScreenLayout() : (rt ? rt->LayoutIn(parent) : parent);
        const UiRect rect = layout.canvas();
        UiRect childClip = clip;
        if (std::find(viewports.begin(), viewports.end(), &g) != viewports.end())
            childClip = clip.Intersect(rect);
        const auto& children = g.transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Graphic* hit = self(self, (*it)->owner(), layout, childClip, false)) return hit;
        if ((rt || isRoot) && clip.Contains(screenPoint) && rect.Contains(screenPoint)) {
            const auto& components = g.components();
            for (auto it = components.rbegin(); it != components.rend(); ++it) {
                Graphic* graphic = (*it)->As<Graphic>();
                if (graphic && graphic->IsRunning() && graphic->takesPointer) return graphic;
            }
        }
        return nullptr;
    };
    const std::vector<Canvas*> canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = find(find, (*it)->owner(), RectTransform::ScreenLayout(), UiRect::Screen(), true))
            return hit;
    return nullptr;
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
    std::vector<Ref<GameObject>> now;
    if (Graphic* hit = Raycast(position))
        for (GameObject* g = &hit->owner(); g; g = ParentObject(*g)) now.emplace_back(g);
    GameObject* worldNow = now.empty() ? TopmostWorldObject(position) : nullptr;
    GameObject* worldBefore = m_worldHover.Get();
    // State first, then the calls, so that a handler that changes the scene sees this hover settled.
    std::vector<Ref<GameObject>> before;
    before.swap(m_hovered);
    m_hovered = now;
    m_worldHover = worldNow;
    // Everything the pointer left hears of it before anything it came over, deepest first.
    for (const Ref<GameObject>& ref : before)
        if (!Contains(now, ref)) Send(ref.Get(), UiEventType::PointerExit, m_data);
    if (worldBefore && worldBefore != worldNow) CallWorldHook(*worldBefore, WorldHook::Exit);
    for (const Ref<GameObject>& ref : now)
        if (!Contains(before, ref)) Send(ref.Get(), UiEventType::PointerEnter, m_data);
    if (worldNow && worldNow != worldBefore) CallWorldHook(*worldNow, WorldHook::Enter);
}

// --- world colliders -----------------------------------------------------------------------------------

GameObject* Ui::TopmostWorldObject(Vec2 screenPoint) const {
    const Camera* camera = m_render.mainCamera();
    if (!camera) return nullptr;
    const Vec3 world = camera->ScreenToWorld({screenPoint.x, screenPoint.y, 0.0f});
    const Collider2D* best = nullptr;
    int bestLayer = 0, bestOrder = 0;
    for (const Collider2D* c : m_physics.OverlapPointAll({world.x, world.y}, m_worldPointerLayers)) {
        const SpriteRenderer* sprite = c->Get<SpriteRenderer>();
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
