// A test component that writes every trigger callback it receives into a shared journal as
// "label.enter:other", "label.stay:other" or "label.exit:other" (other = the other collider's object
// name), keeps counts, and can run a test's hook inside a callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"

namespace reef::testing {

using TriggerJournal = std::vector<std::string>;

class TriggerRecorder : public Component {
  public:
    TriggerRecorder(TriggerJournal* journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    int enters = 0, stays = 0, exits = 0;
    /// Runs after the callback is written down, with the kind ("enter", "stay", "exit") and the other side.
    std::function<void(TriggerRecorder&, const std::string&, Collider2D&)> onTrigger;
    /// Also write "label.disable" when OnDisable runs (to check that nothing arrives after it).
    bool noteDisable = false;

    void OnTriggerEnter(Collider2D& other) override {
        ++enters;
        Note("enter", other);
    }
    void OnTriggerStay(Collider2D& other) override {
        ++stays;
        Note("stay", other);
    }
    void OnTriggerExit(Collider2D& other) override {
        ++exits;
        Note("exit", other);
    }
    void OnDisable() override {
        if (noteDisable && m_journal) m_journal->push_back(m_label + ".disable");
    }

  private:
    void Note(const std::string& kind, Collider2D& other) {
        // Reading the other side proves it is still whole when the callback arrives.
        if (m_journal) m_journal->push_back(m_label + "." + kind + ":" + other.owner().name());
        if (onTrigger) onTrigger(*this, kind, other);
    }
    TriggerJournal* m_journal;
    std::string m_label;
};

}  // namespace reef::testing
