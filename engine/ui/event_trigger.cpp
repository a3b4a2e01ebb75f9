#include "engine/ui/event_trigger.h"

namespace reef {

void EventTrigger::Listen(UiEventType type, std::function<void(PointerEventData&)> listener) {
    for (Entry& e : triggers) {
        if (e.type == type) {
            e.callback.Add(std::move(listener));
            return;
        }
    }
    triggers.push_back({type, {}});
    triggers.back().callback.Add(std::move(listener));
}

bool EventTrigger::WantsUiEvent(UiEventType type) const {
    for (const Entry& e : triggers)
        if (e.type == type) return true;
    return false;
}

void EventTrigger::OnUiEvent(UiEventType type, PointerEventData& data) {
    // A listener may add entries: walk a copy of the matching callbacks, not the vector itself.
    std::vector<Callbacks<PointerEventData&>> matching;
    for (const Entry& e : triggers)
        if (e.type == type) matching.push_back(e.callback);
    for (const auto& callbacks : matching) callbacks.Raise(data);
}

}  // namespace reef
