// Packs rectangles into a strip of fixed width, growing downwards (skyline, bottom-left first): the
// layout of the sprite atlas.
#pragma once

#include <vector>

namespace reef::platform::art {

class AtlasPacker {
  public:
    /// A strip `width` pixels wide; `padding` pixels are kept free around every rectangle.
    AtlasPacker(int width, int padding);
    struct Place {
        int x = 0, y = 0;
        bool ok = false;
    };
    /// Finds room for a w x h rectangle (its top-left corner). Not ok when it is wider than the strip.
    Place Insert(int w, int h);
    /// The height used so far, padding included.
    int height() const { return m_height; }

  private:
    struct Node {
        int x, y, width;
    };
    std::vector<Node> m_skyline;
    int m_width, m_padding, m_height = 0;
};

}  // namespace reef::platform::art
