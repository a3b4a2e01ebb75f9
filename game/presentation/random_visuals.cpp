#include "game/presentation/random_visuals.h"

#include <utility>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/presentation/hit_flash.h"
#include "game/presentation/sorting_order.h"

namespace tidekeep {

TemplateList::TemplateList(std::vector<reef::Template> list)
    : m_list(list.empty() ? nullptr : std::make_shared<const std::vector<reef::Template>>(std::move(list))) {}

const std::vector<reef::Template>& TemplateList::all() const {
    static const std::vector<reef::Template> kNone;
    return m_list ? *m_list : kNone;
}

// Each fish and each splat carries one: 80 bytes (a class of the pool) on 64-bit builds.
static_assert(sizeof(void*) != 8 || sizeof(RandomVisuals) == 80);

void RandomVisuals::OnCreate() {
    // No looks at all is allowed (nothing is added); a look that is listed must be there. A look that
    // lies flat (a splat) keeps the order its template gives it, so a SortingOrder is not asked for.
    if (isRandomSprite && !sprites.empty()) Require(sprites.all(), "sprites");
}

void RandomVisuals::OnStart() {
    if (!isRandomSprite || sprites.empty()) return;
    reef::Random& random = engine().random();
    const reef::Template& look =
        sprites[static_cast<size_t>(random.Range(0, static_cast<int>(sprites.size())))];
    reef::Ref<reef::GameObject> child = engine().Instantiate(look, transform());
    if (!child) return;
    child->transform().SetLocalScale(reef::Vec3::One());
    child->transform().SetLocalPosition({0, 0, 0});

    anim = child->FindInChildren<reef::Animator>();
    if (anim) anim->SetSpeed(random.Range(kMinAnimSpeed, kMaxAnimSpeed));

    auto* renderer = child->FindInChildren<reef::SpriteRenderer>();
    if (!renderer) return;
    if (auto* order = Get<SortingOrder>()) order->SetSpriteRender(*renderer);
    // A hit shows on the picture of the unit, not on whatever sprite was made under it first (a fish's
    // ring comes before its look): a flash still looking for its picture is given this one.
    if (auto* flash = Get<HitFlash>(); flash && !flash->look) flash->look = renderer;
}

}  // namespace tidekeep
