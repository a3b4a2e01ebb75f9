// reef::EventTrigger: calls listeners for chosen kinds of UI pointer event on its object, e.g. the
// begin-drag, drag and end-drag of a unit card. It takes only the kinds it has entries for, so other
// kinds go on to its parents (a trigger with only a click entry inside a scroll view still lets the
// scroll view drag).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/callbacks.h"
#include "engine/ui/ui_event.h"

namespace reef {

class EventTrigger final : public Component, public IUiEventHandler {
  public:
    struct Entry {
        UiEventType type;
        Callbacks<PointerEventData&> callback;
    };
    /// The entries, in the order their listeners run.
    std::vector<Entry> triggers;

    /// Adds `listener` to the entry for `type`, making the entry if there is none.
    void Listen(UiEventType type, std::function<void(PointerEventData&)> listener);

    /// The kinds of UI event this control takes (the rest go on to its parents).
    bool WantsUiEvent(UiEventType type) const override;
    /// Handles one UI event; called by the engine's UI in frame step 4.
    void OnUiEvent(UiEventType type, PointerEventData& data) override;
};

}  // namespace reef
