/*
 * Turns catalogue names into sprites and renderers, so that a scene builder passes one SpriteLook
 * instead of calling each setter.
 */
#include "game/scenes/art_kit.h"

#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace tidekeep::art {

const reef::Sprite* Art(reef::Engine& engine, std::string_view name) {
    return &engine.render().sprites().Get(name);
}

reef::SpriteRenderer& AddSprite(reef::GameObject& obj, std::string_view sprite, const SpriteLook& look) {
    auto& sr = obj.Add<reef::SpriteRenderer>();
    sr.SetSprite(Art(obj.engine(), sprite));
    // An empty size skips the call, so zero is not a way to ask for the default.
    if (look.size) sr.SetSize(*look.size);
    sr.SetSortOrder(look.sortOrder);
    sr.SetColor(look.color);
    sr.SetUnderfoot(look.underfoot);
    return sr;
}

}  // namespace tidekeep::art
