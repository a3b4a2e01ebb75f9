#include "game/presentation/sorting_order.h"

#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void SortingOrder::SetSpriteRender(reef::SpriteRenderer& _sprite) {
    sprite = _sprite;
    isSet = true;
}

void SortingOrder::SetSortOrder() {
    sortOrder = OrderFor(transform().position().y);
    if (sprite) sprite->SetSortOrder(sortOrder);
}

void SortingOrder::OnStart() {
    if (isSet) SetSortOrder();
}

void SortingOrder::OnUpdate() {
    if (isSet) SetSortOrder();
}

}  // namespace tidekeep
