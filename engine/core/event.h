// reef::Event: handlers that are raised together, each added and removed on its own (a game's static
// event such as the rewarded-video result, a service's notifications). Main thread only.
//
// Handlers run in the order they were added. A handler may add or remove handlers while the event is
// raised: one added then first runs at the next raise; one removed then, if it has not run yet, does
// not run. A handler that outlives its owner should hold a Ref and check it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace reef {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    /// Names one added handler; 0 is never handed out.
    using Id = uint64_t;

    /// Adds `handler` at the end and returns its id, or 0 (and adds nothing) for an empty handler.
    Id Add(Handler handler) {
        if (!handler) return 0;
        const Id id = m_nextId++;
        m_entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    /// Removes the handler `id`. False when there is none (removed before, or 0).
    bool Remove(Id id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id != id) continue;
            m_entries.erase(it);
            return true;
        }
        return false;
    }
    /// Whether the handler `id` is added.
    bool Has(Id id) const {
        for (const Entry& e : m_entries)
            if (e.id == id) return true;
        return false;
    }
    /// Removes every handler.
    void Clear() { m_entries.clear(); }
    /// Number of handlers.
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    /// Calls every handler with `args`, in order (nothing when there is none).
    void Raise(Args... args) const {
        if (m_entries.empty()) return;
        const std::vector<Entry> now = m_entries;  // handlers may change the list
        for (const Entry& e : now) {
            if (!Has(e.id)) continue;  // removed by a handler that ran before it
            (*e.handler)(args...);
        }
    }

  private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;  // shared, so that a raise keeps it alive while it runs
    };
    std::vector<Entry> m_entries;
    Id m_nextId = 1;
};

}  // namespace reef
