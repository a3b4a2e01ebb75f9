// reef::Sprite: a named picture in the texture atlas. The engine knows sprites by name; the platform
// fills in where each one sits in the atlas when it builds the atlas at start. Headless runs keep the
// names (and a nominal size), which is all the game logic ever reads.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace reef {

class Log;

struct Sprite {
    std::string name;
    /// The region in the atlas, in atlas pixels (x, y from the top-left corner).
    int atlasX = 0, atlasY = 0, width = 64, height = 64;
    /// The point of the picture that sits on the object's position, 0..1 from the bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    /// Atlas pixels per world unit: a 128-pixel picture at 128 pixels per unit is one unit wide.
    float pixelsPerUnit = 128.0f;

    /// The size in world units at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

/// The catalogue of sprites by name. Pointers it hands out stay valid for the catalogue's life.
class SpriteCatalog {
  public:
    /// Adds or updates a sprite (the platform does this while it builds the atlas).
    const Sprite& Define(const Sprite& sprite);
    /// The sprite named `name`, or null.
    const Sprite* Find(std::string_view name) const;
    /// The sprite named `name`; an unknown name gets a nominal entry (headless runs, early assembly),
    /// with a warning once the catalogue is complete.
    const Sprite& Get(std::string_view name);
    /// Says that every sprite of the game is now defined (the platform calls it once the atlas is built):
    /// from then on an unknown name logs one warning naming it, then keeps its stand-in.
    void ReportUnknownNamesTo(Log& log) { m_log = &log; }
    size_t size() const { return m_sprites.size(); }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Sprite& s : m_sprites) fn(s);
    }

  private:
    std::deque<Sprite> m_sprites;
    std::unordered_map<std::string, Sprite*> m_byName;
    Log* m_log = nullptr;
};

}  // namespace reef
