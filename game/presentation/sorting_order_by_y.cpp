/*
 * Looks up the renderer once at start, then turns height into an order each frame: y 1.27 gives
 * -12.
 */
#include "game/presentation/sorting_order_by_y.h"

#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void SortingOrderByY::OnStart() {
    spriteRenderer = Get<reef::SpriteRenderer>();
}

void SortingOrderByY::OnUpdate() {
    sortingOrder = OrderFor(transform().position().y);
    if (spriteRenderer) spriteRenderer->SetSortOrder(sortingOrder);
}

}  // namespace tidekeep
