/*
 * Moves its object to the pointer's world point, then judges by the sprite the renderer holds at
 * that moment whether it may draw, so a sprite swapped elsewhere is taken into account at the next
 * update.
 */
#include "game/presentation/pointer_picture.h"

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void PointerPicture::OnCreate() {
    Require(renderer, "renderer");
}

void PointerPicture::OnUpdate() {
    const reef::Input& input = engine().input();
    const reef::Camera* cam = engine().render().mainCamera();
    // Without a camera or a pointer the object stays where it last was.
    if (cam && input.pointerPresent()) {
        const reef::Vec2 screen = input.pointerPosition();
        const reef::Vec3 w = cam->ScreenToWorld({screen.x, screen.y, 0.0f});
        transform().SetPosition({w.x, w.y, 0.0f});
    }
    const reef::Sprite* shown = renderer->sprite();
    renderer->SetEnabled(input.pointerPresent() && shown && shown != plainLook);
}

}  // namespace tidekeep
