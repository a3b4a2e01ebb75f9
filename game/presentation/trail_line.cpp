#include "game/presentation/trail_line.h"

#include <algorithm>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/line_renderer.h"

namespace tidekeep {

void TrailLine::OnCreate() {
    Require(line, "line");
    RequireThat(maxPoints >= 2, "maxPoints", "must be at least 2");
    m_places.reserve(static_cast<size_t>(maxPoints) + 1);
    m_points.reserve(static_cast<size_t>(maxPoints) + 1);
}

void TrailLine::OnEnable() {
    m_places.clear();
    if (line) line->SetPointCount(0);
}

void TrailLine::OnUpdate() {
    const double now = engine().time().Now();
    const reef::Vec3 at = transform().position();
    // A place is kept each time the object has gone minDistance from the last one kept; the line runs
    // through those still young enough and on to the object itself.
    if (m_places.empty() || reef::Vec3::Distance(m_places.back().at, at) >= minDistance)
        m_places.push_back({at, now});
    const auto fresh = std::find_if(m_places.begin(), m_places.end(),
                                    [&](const Place& p) { return now - p.time <= lifetime; });
    m_places.erase(m_places.begin(), fresh);
    // At most maxPoints in all, the object's own place among them.
    const bool atLastPlace = !m_places.empty() && m_places.back().at == at;
    const size_t keep = static_cast<size_t>(maxPoints) - (atLastPlace ? 0 : 1);
    if (m_places.size() > keep)
        m_places.erase(m_places.begin(), m_places.end() - static_cast<std::ptrdiff_t>(keep));

    m_points.clear();
    for (const Place& p : m_places) m_points.push_back(p.at);
    if (!atLastPlace) m_points.push_back(at);
    if (m_points.size() == 1) m_points.push_back(at);  // still: a line of no length
    line->SetPoints(m_points);
}

}  // namespace tidekeep
