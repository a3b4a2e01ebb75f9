/*
 * Works out one order from the object's own height with SortingOrder's formula, so both compare on
 * one scale: y 1.5 gives -150. Empty references are skipped.
 */
#include "game/presentation/sorting_ordereffect.h"

#include "engine/render/renderer.h"
#include "game/presentation/sorting_order.h"

namespace tidekeep {

void SortingOrdereffect::SetSortOrder() {
    sortOrder = SortingOrder::OrderFor(transform().position().y);
    for (const auto& r : sprite)
        if (reef::Renderer* p = r.Get()) p->SetSortOrder(sortOrder);
}

void SortingOrdereffect::OnStart() {
    if (isSet) SetSortOrder();
}

void SortingOrdereffect::OnUpdate() {
    if (isSet) SetSortOrder();
}

}  // namespace tidekeep
