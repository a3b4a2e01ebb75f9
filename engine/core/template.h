// Templates (the game's "object templates") are named builders of object trees, and Resources maps
// names to them. Instantiate a template through the World or the Engine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace reef {

class GameObject;

struct TemplateDef {
    std::string name;
    /// Builds the tree under `root` (already named after the template): components, children, fields.
    std::function<void(GameObject& root)> build;
};

/// A shared, immutable template. An empty one is a missing reference.
using Template = std::shared_ptr<const TemplateDef>;

inline Template MakeTemplate(std::string name, std::function<void(GameObject&)> build) {
    return std::make_shared<const TemplateDef>(TemplateDef{std::move(name), std::move(build)});
}

/// The resources store: templates loaded by name ("AdMgrGo").
class Resources {
  public:
    void Add(Template t) {
        if (t) m_templates[t->name] = std::move(t);
    }
    /// The template named `name`, or empty.
    Template Load(std::string_view name) const {
        auto it = m_templates.find(std::string(name));
        return it == m_templates.end() ? Template{} : it->second;
    }
    bool Has(std::string_view name) const { return static_cast<bool>(Load(name)); }

  private:
    std::map<std::string, Template> m_templates;
};

}  // namespace reef
