/*
 * Places rectangles one at a time against a skyline: nodes sorted by x that together span the
 * strip without gaps, each holding the y where free space starts. Insert picks a spot, raises the
 * skyline there and merges level neighbours. Placed rectangles never move, so results depend on
 * insertion order.
 */
#include "platform/sdl/art/atlas_packer.h"

#include <algorithm>
#include <climits>

namespace reef::platform::art {

AtlasPacker::AtlasPacker(int width, int padding) : m_width(width), m_padding(padding) {
    m_skyline.push_back({0, 0, width});
}

AtlasPacker::Place AtlasPacker::Insert(int w, int h) {
    const int pw = w + 2 * m_padding, ph = h + 2 * m_padding;
    if (w <= 0 || h <= 0 || pw > m_width) return {};
    int bestY = INT_MAX, bestX = 0;
    size_t bestIndex = 0;
    for (size_t i = 0; i < m_skyline.size(); ++i) {
        const int x = m_skyline[i].x;
        // Nodes run left to right, so once one start is too far right, later ones are too.
        if (x + pw > m_width) break;
        // The lowest the rectangle can rest over the nodes it spans.
        int y = 0, covered = 0;
        for (size_t j = i; j < m_skyline.size() && covered < pw; ++j) {
            y = std::max(y, m_skyline[j].y);
            covered += m_skyline[j].width;
        }
        // The strict comparison keeps the leftmost of equally low spots.
        if (y < bestY) {
            bestY = y;
            bestX = x;
            bestIndex = i;
        }
    }
    if (bestY == INT_MAX) return {};
    // Raise the skyline under the new rectangle.
    Node raised{bestX, bestY + ph, pw};
    size_t j = bestIndex;
    int right = bestX + pw;
    while (j < m_skyline.size() && m_skyline[j].x < right) {
        const int end = m_skyline[j].x + m_skyline[j].width;
        if (end <= right) {
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(j));
        } else {
            m_skyline[j].width = end - right;
            m_skyline[j].x = right;
            break;
        }
    }
    // Covered nodes are gone and a trimmed one now starts at the new right edge, so inserting at
    // bestIndex keeps the x order. With width 100 and padding 2, a first 10x10 yields nodes
    // {0,14,14} and {14,0,86}.
    m_skyline.insert(m_skyline.begin() + static_cast<std::ptrdiff_t>(bestIndex), raised);
    // Merge neighbours of equal height.
    for (size_t k = 0; k + 1 < m_skyline.size();) {
        if (m_skyline[k].y == m_skyline[k + 1].y) {
            m_skyline[k].width += m_skyline[k + 1].width;
            m_skyline.erase(m_skyline.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        } else {
            ++k;
        }
    }
    m_height = std::max(m_height, bestY + ph);
    return {bestX + m_padding, bestY + m_padding, true};
}

}  // namespace reef::platform::art
