// SplatManager: the scene's maker of splats, the stains left where units die.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

namespace tidekeep {

class SplatManager : public reef::Component {
  public:
    /// The splat manager of the scene (the last one created).
    static inline reef::Ref<SplatManager> Instance;
    /// Not used.
    reef::Color _defaultColor = reef::Color::White();
    /// The splat template.
    reef::Template _splatPrefab;

    /// Leaves a splat at the world position `pos`, unrotated. The colour is ignored: every splat looks
    /// as its template makes it. Returns the splat (empty without a template).
    reef::Ref<reef::GameObject> SpawnSplat(reef::Vec3 pos, std::optional<reef::Color> color = std::nullopt);

    void OnCreate() override;
};

}  // namespace tidekeep
