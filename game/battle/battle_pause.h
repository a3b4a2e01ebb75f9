// BattlePause: who holds the battle still. While anyone holds it (a rewarded video over the battle, a
// pause panel), the battle's time scale is 0; when the last holder lets go, the time scale the battle
// would have had comes back. The game manager owns one and applies it every frame (GM::HoldPause).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidekeep {

class BattlePause {
  public:
    /// `holder` holds the battle still. `scaleNow` is the time scale at this moment: the first holder
    /// keeps it to give back at the end. A holder that holds already changes nothing.
    void Hold(std::string_view holder, float scaleNow) {
        if (IsHeldBy(holder)) return;
        if (m_holders.empty()) m_scaleToRestore = scaleNow;
        m_holders.emplace_back(holder);
    }
    /// `holder` lets go. When it was the last one, the time scale to give back; otherwise (or when it
    /// did not hold) nothing.
    std::optional<float> Release(std::string_view holder) {
        const auto it = std::find(m_holders.begin(), m_holders.end(), holder);
        if (it == m_holders.end()) return std::nullopt;
        m_holders.erase(it);
        if (!m_holders.empty()) return std::nullopt;
        return m_scaleToRestore;
    }
    /// While held, the battle's own wish for its time scale (the L key, the lose sequence) is kept
    /// here, to be given back when the pause ends.
    void SetScaleToRestore(float scale) { m_scaleToRestore = scale; }

    bool Held() const { return !m_holders.empty(); }
    bool IsHeldBy(std::string_view holder) const {
        return std::find(m_holders.begin(), m_holders.end(), holder) != m_holders.end();
    }
    /// The holders, in the order they took hold.
    const std::vector<std::string>& holders() const { return m_holders; }

  private:
    std::vector<std::string> m_holders;
    float m_scaleToRestore = 1.0f;
};

}  // namespace tidekeep
