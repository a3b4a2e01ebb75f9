// reef::Callbacks: the listeners of one UI event (a button's onClick, a slider's onChange). They
// run in the order they were added. A listener may add or clear listeners while it runs; that takes
// effect from the next Raise. A listener that outlives its owner should hold a Ref and check it.
#pragma once

#include <functional>
#include <vector>

namespace reef {

template <class... Args>
class Callbacks {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener at the end.
    void Add(Listener listener) {
        if (listener) m_listeners.push_back(std::move(listener));
    }
    /// Removes every listener.
    void Clear() { m_listeners.clear(); }
    /// Number of listeners.
    size_t size() const { return m_listeners.size(); }
    /// Calls every listener with `args`, in order.
    void Raise(Args... args) const {
        const std::vector<Listener> listeners = m_listeners;  // a listener may change the list
        for (const Listener& l : listeners) l(args...);
    }

  private:
    std::vector<Listener> m_listeners;
};

}  // namespace reef
