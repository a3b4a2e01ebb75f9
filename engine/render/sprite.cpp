/*
 * Keeps sprites by name in a deque, with a map from each name to its entry. Get falls back on
 * Define for an unknown name, so it returns a sprite either way.
 */
#include "engine/render/sprite.h"

#include "engine/app/log.h"

namespace reef {

const Sprite& SpriteCatalog::Define(const Sprite& sprite) {
    auto it = m_byName.find(sprite.name);
    if (it != m_byName.end()) {
        *it->second = sprite;
        return *it->second;
    }
    // Growing a deque at its end moves no existing element, so the map's pointers stay valid.
    m_sprites.push_back(sprite);
    Sprite* s = &m_sprites.back();
    m_byName.emplace(s->name, s);
    return *s;
}

const Sprite* SpriteCatalog::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const Sprite& SpriteCatalog::Get(std::string_view name) {
    if (const Sprite* s = Find(name)) return *s;
    // The stand-in is kept under the name, so each unknown name is reported once.
    if (m_log) m_log->Warn("sprite \"{}\" is not in the art catalogue: a blank stand-in is drawn", name);
    Sprite s;
    s.name = std::string(name);
    return Define(s);
}

}  // namespace reef
