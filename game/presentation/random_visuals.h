// RandomVisuals: gives its object one look picked at random from a list of templates, with the look's
// animation running at a random pace so that a crowd of the same unit does not move in step. The look is
// added once, before the first frame, and handed to the object's SortingOrder and to its HitFlash if
// that has no picture of its own yet.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace reef {
class Animator;
}

namespace tidekeep {

/// A list of templates that its copies share: it is never changed once made, so the fish of one kind
/// hold the kind's one list of looks, not a copy each. Giving one holder another list gives that holder
/// alone a new list; the others keep theirs.
class TemplateList {
  public:
    TemplateList() = default;
    /// A new list of `list` (implicit: `sprites = looks` reads as with a vector).
    TemplateList(std::vector<reef::Template> list);  // NOLINT(google-explicit-constructor)
    TemplateList(std::initializer_list<reef::Template> list)
        : TemplateList(std::vector<reef::Template>(list)) {}

    /// The templates, in order (an empty list when none).
    const std::vector<reef::Template>& all() const;
    size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const reef::Template& operator[](size_t i) const { return all()[i]; }
    auto begin() const { return all().begin(); }
    auto end() const { return all().end(); }
    /// Whether both are one list in memory.
    bool SharesWith(const TemplateList& other) const { return m_list && m_list == other.m_list; }

  private:
    std::shared_ptr<const std::vector<reef::Template>> m_list;
};

class RandomVisuals : public reef::Component {
  public:
    /// Whether to add a look at all. (First: it fits in the bytes the component leaves free.)
    bool isRandomSprite = false;
    /// The animator of the chosen look (found before the first frame).
    reef::Ref<reef::Animator> anim;
    /// Not used.
    reef::Ref<reef::GameObject> rend;
    /// The possible looks; each holds an animator and a sprite renderer. Shared with the copies it was
    /// given to (a template that hands one list to every unit it makes keeps one list).
    TemplateList sprites;

    /// Slowest and fastest playback speed of the look's animation.
    static constexpr float kMinAnimSpeed = 0.6f;
    static constexpr float kMaxAnimSpeed = 1.4f;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace tidekeep
