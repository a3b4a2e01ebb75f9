#include "game/presentation/sorting_order_by_y.h"

#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void SortingOrderByY::OnStart() {
    spriteRenderer = GetComponent<reef::SpriteRenderer>();
}

void SortingOrderByY::OnUpdate() {
    sortingOrder = OrderFor(transform().position().y);
    if (spriteRenderer) spriteRenderer->SetSortingOrder(sortingOrder);
}

}  // namespace tidekeep
