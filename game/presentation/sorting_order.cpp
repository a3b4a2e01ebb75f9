#include "game/presentation/sorting_order.h"

#include "engine/render/sprite_renderer.h"

namespace tidekeep {

void SortingOrder::SetSpriteRender(reef::SpriteRenderer& _sprite) {
    sprite = _sprite;
    isSet = true;
}

namespace {
// The whole of SetSortOrder, written out where it runs every frame (OnUpdate) instead of called there.
inline void ApplyOrder(SortingOrder& s) {
    s.sortOrder = SortingOrder::OrderFor(s.transform().position().y);
    if (reef::SpriteRenderer* r = s.sprite.Get()) r->SetSortOrder(s.sortOrder);
}
}  // namespace

void SortingOrder::SetSortOrder() {
    ApplyOrder(*this);
}

void SortingOrder::OnStart() {
    if (isSet) ApplyOrder(*this);
}

void SortingOrder::OnUpdate() {
    if (isSet) ApplyOrder(*this);
}

}  // namespace tidekeep
