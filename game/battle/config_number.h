// ConfigNumber: the run modifiers bought in the start menu. They live for the whole process and survive
// scene reloads; GM::GameRestart sets the four numbers back to 0 (IsLogin is never reset).
#pragma once

#include <cstdint>

namespace tidekeep {

struct ConfigNumber {
    /// Added to the start gold (+100 per reward).
    static inline int32_t StartAddGold = 0;
    /// Added to the castle's health (+5 per reward).
    static inline int32_t StartAddHp = 0;
    /// Every unit's attack delay is multiplied by 1 - MuQianAttackSpeed / 20 before its first frame (+2 per
    /// reward).
    static inline float MuQianAttackSpeed = 0.0f;
    /// Added to the gold of every resource-spot harvest tick (+1 per reward).
    static inline int32_t WanKuangShouYi = 0;
    /// Set once the advertising manager's object exists.
    static inline bool IsLogin = false;

    /// Clears the four numbers (what a restart does); IsLogin keeps its value.
    static void ResetModifiers() {
        StartAddGold = 0;
        StartAddHp = 0;
        MuQianAttackSpeed = 0.0f;
        WanKuangShouYi = 0;
    }
};

}  // namespace tidekeep
