// What the login asks of the start menu: its message popup (the menu's ShowContent), which shows the two
// age-compliance messages. The start menu implements it and registers itself as Instance before its
// first frame; until a menu does, the login writes the message to the log instead.
#pragma once

#include <string>

#include "engine/core/ref.h"

namespace tidekeep {

class IContentPopup {
  public:
    virtual ~IContentPopup() = default;
    /// Shows `content` in the menu's message popup.
    virtual void ShowContent(const std::string& content) = 0;

    /// The menu of the loaded scene.
    static inline reef::Ref<IContentPopup> Instance;
};

}  // namespace tidekeep
