// ActionCallBack: the holder of two events that live for the whole process (they survive scene loads).
#pragma once

#include <cstdint>

#include "engine/core/event.h"

namespace tidekeep {

class ActionCallBack {
  public:
    /// (success, code): raised by the ad manager once per rewarded-video request, at once when no video
    /// is ready, else when the shown video closes; success only when the reward was earned. The code is
    /// the ad manager's errorCode at that moment (0 unless the last load failed). The start menu listens.
    static inline reef::Event<bool, int32_t> ActionAdCallBack;
    /// Raised by the platform login when an account is obtained; nothing listens.
    static inline reef::Event<> LoginCallBack;
};

}  // namespace tidekeep
