// reef::SystemTable: the engine's systems (log, clock, physics, render and UI models, audio...) by type,
// so that a component of a subsystem reaches its system without knowing the engine that owns them all:
// a collider asks for System<Physics2D>(), a canvas for System<Ui>(). The engine provides every system
// once when it starts; core stores them as untyped pointers and knows none of their types.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace reef {

class SystemTable {
  public:
    /// Makes `system` the one of type T (replacing an earlier one). It must outlive the table's users.
    template <class T>
    void Provide(T& system) {
        for (Entry& e : m_entries)
            if (e.key == Key<T>()) {
                e.system = &system;
                return;
            }
        m_entries.push_back({Key<T>(), &system});
    }
    /// The system of type T, or null when none was provided.
    template <class T>
    T* Find() const {
        for (const Entry& e : m_entries)
            if (e.key == Key<T>()) return static_cast<T*>(e.system);
        return nullptr;
    }
    /// The system of type T; throws std::logic_error naming the type when none was provided (a fault of
    /// whoever built the engine).
    template <class T>
    T& Get() const {
        if (T* system = Find<T>()) return *system;
        throw std::logic_error(std::string("no engine system of type ") + typeid(T).name() + " was provided");
    }

  private:
    // One address per type: the key of its entry (not const, so that no linker folds two into one).
    template <class T>
    struct Tag {
        static inline char key = 0;
    };
    template <class T>
    static const void* Key() {
        return &Tag<T>::key;
    }
    struct Entry {
        const void* key;
        void* system;
    };
    std::vector<Entry> m_entries;
};

}  // namespace reef
