// A test component that writes every hook it receives into a shared journal, so a test can check the
// order of the engine's calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace reef::testing {

using Journal = std::vector<std::string>;

class Probe : public Component {
  public:
    Probe(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    std::function<void(Probe&)> onCreate, onStart, onUpdate, onDestroy;
    int updates = 0;

    void OnCreate() override { Note("create", onCreate); }
    void OnStart() override { Note("start", onStart); }
    void OnUpdate() override {
        ++updates;
        Note("update", onUpdate);
    }
    void OnEnable() override { Note("enable", nullptr); }
    void OnDisable() override { Note("disable", nullptr); }
    void OnDestroy() override { Note("destroy", onDestroy); }

    const std::string& label() const { return m_label; }

  private:
    void Note(const char* hook, const std::function<void(Probe&)>& fn) {
        if (m_journal) m_journal->push_back(m_label + "." + hook);
        if (fn) fn(*this);
    }
    Journal* m_journal;
    std::string m_label;
};

}  // namespace reef::testing
