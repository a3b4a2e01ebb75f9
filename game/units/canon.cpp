#include "game/units/canon.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/require.h"
#include "engine/engine.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace tidekeep {
namespace {

/// From `a` towards `b` by `t` (0..1) along the shorter way, normalised.
reef::Quat NormalizedLerp(reef::Quat a, reef::Quat b, float t) {
    t = reef::math::ClampUnit(t);
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    reef::Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0.0f) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

// A run and a spine are one block each: the count of holders and of entries (or runs), then the entries
// (or the runs) right behind. Either is freed by the last holder that lets it go.
struct EnemyList::Run {
    uint32_t holders;
    uint32_t count;

    const Entry* entries() const { return reinterpret_cast<const Entry*>(this + 1); }
    /// A new run of `count` entries from `from`, with one holder.
    static Run* Make(reef::GameObject* const* from, size_t count) {
        Run* run =
            new (::operator new(sizeof(Run) + count * sizeof(Entry))) Run{1, static_cast<uint32_t>(count)};
        Entry* entries = reinterpret_cast<Entry*>(run + 1);
        for (size_t i = 0; i < count; ++i) new (entries + i) Entry(from[i]);
        return run;
    }
    static void Drop(Run* run) {
        if (--run->holders == 0) ::operator delete(run);
    }
    /// Whether `found` holds this run's entries from `at` on.
    bool LiesAt(const std::vector<reef::GameObject*>& found, size_t at) const {
        if (count > found.size() - at) return false;
        const Entry* e = entries();
        for (size_t i = 0; i < count; ++i)
            if (!e[i].Names(*found[at + i])) return false;
        return true;
    }
};

struct EnemyList::Spine {
    uint32_t holders;
    uint32_t runCount;
    size_t size;

    Run* const* runs() const { return reinterpret_cast<Run* const*>(this + 1); }
    /// A new spine over `runs` (whose holds it takes over), with one holder.
    static Spine* Make(const std::vector<Run*>& runs, size_t size) {
        Spine* spine = new (::operator new(sizeof(Spine) + runs.size() * sizeof(Run*)))
            Spine{1, static_cast<uint32_t>(runs.size()), size};
        Run** to = reinterpret_cast<Run**>(spine + 1);
        for (size_t i = 0; i < runs.size(); ++i) to[i] = runs[i];
        return spine;
    }
};

// Entries are plain handles: copied into a run and left there without a destructor.
static_assert(std::is_trivially_copyable_v<EnemyList::Entry> &&
              std::is_trivially_destructible_v<EnemyList::Entry>);

EnemyList::EnemyList(const std::vector<reef::GameObject*>& found) : EnemyList(found, EnemyList()) {}

EnemyList::EnemyList(const std::vector<reef::GameObject*>& found, const EnemyList& like) {
    if (found.empty()) return;
    // The new list's runs in order (one list is made at a time: a battle runs on one thread).
    static thread_local std::vector<Run*> runs;
    runs.clear();
    const size_t n = found.size();
    const size_t m = like.m_spine ? like.m_spine->runCount : 0;
    Run* const* old = like.m_spine ? like.m_spine->runs() : nullptr;
    // Two neighbours become one run when both fit in one and either is short.
    const auto joins = [](size_t a, size_t b) {
        return a + b <= kRunLength && (a < kRunLength / 2 || b < kRunLength / 2);
    };
    // New runs for found[from, to), joined with a short run just before them.
    const auto place = [&](size_t from, size_t to) {
        if (from == to) return;
        if (!runs.empty() && joins(runs.back()->count, to - from)) {
            from -= runs.back()->count;  // the run before holds found[from - its count, from)
            Run::Drop(runs.back());
            runs.pop_back();
        }
        const size_t length = to - from;
        const size_t parts = (length + kRunLength - 1) / kRunLength;
        for (size_t i = 0; i < parts; ++i) {
            const size_t a = from + length * i / parts, b = from + length * (i + 1) / parts;
            runs.push_back(Run::Make(&found[a], b - a));
        }
    };
    // Walk `found`: where a run of `like` (after the last one taken) lies as it is, it is taken over;
    // what lies between the runs taken goes into new runs.
    size_t at = 0, open = 0, next = 0;
    while (at < n) {
        size_t k = next;
        while (k < m && !old[k]->LiesAt(found, at)) ++k;
        if (k == m) {
            ++at;
            continue;
        }
        place(open, at);
        Run* run = old[k];
        if (!runs.empty() && joins(runs.back()->count, run->count)) {
            place(at, at + run->count);
        } else {
            ++run->holders;
            runs.push_back(run);
        }
        at += run->count;
        open = at;
        next = k + 1;
    }
    place(open, n);
    m_spine = Spine::Make(runs, n);
    runs.clear();
}

EnemyList::EnemyList(const EnemyList& other) : m_spine(other.m_spine) {
    if (m_spine) ++m_spine->holders;
}

EnemyList::EnemyList(EnemyList&& other) noexcept : m_spine(std::exchange(other.m_spine, nullptr)) {}

EnemyList& EnemyList::operator=(const EnemyList& other) {
    if (other.m_spine) ++other.m_spine->holders;  // first: `other` may be this list
    Release();
    m_spine = other.m_spine;
    return *this;
}

EnemyList& EnemyList::operator=(EnemyList&& other) noexcept {
    if (this != &other) {
        Release();
        m_spine = std::exchange(other.m_spine, nullptr);
    }
    return *this;
}

EnemyList::~EnemyList() {
    Release();
}

void EnemyList::Release() {
    if (!m_spine) return;
    if (--m_spine->holders == 0) {
        for (uint32_t i = 0; i < m_spine->runCount; ++i) Run::Drop(m_spine->runs()[i]);
        ::operator delete(m_spine);
    }
    m_spine = nullptr;
}

size_t EnemyList::size() const {
    return m_spine ? m_spine->size : 0;
}

size_t EnemyList::RunCount() const {
    return m_spine ? m_spine->runCount : 0;
}

const EnemyList::Entry& EnemyList::operator[](size_t i) const {
    if (i >= size())
        throw std::out_of_range("EnemyList: entry " + std::to_string(i) + " of " + std::to_string(size()));
    for (const Run* const* run = m_spine->runs();; ++run) {
        if (i < (*run)->count) return (*run)->entries()[i];
        i -= (*run)->count;
    }
}

const EnemyList::Entry& EnemyList::Iterator::operator*() const {
    return (*m_run)->entries()[m_at];
}

EnemyList::Iterator& EnemyList::Iterator::operator++() {
    if (++m_at == (*m_run)->count) {
        ++m_run;
        m_at = 0;
    }
    return *this;
}

EnemyList::Iterator EnemyList::begin() const {
    Iterator it;
    if (m_spine) it.m_run = m_spine->runs();
    return it;
}

EnemyList::Iterator EnemyList::end() const {
    Iterator it;
    if (m_spine) it.m_run = m_spine->runs() + m_spine->runCount;
    return it;
}

bool EnemyList::Holds(const std::vector<reef::GameObject*>& found) const {
    if (found.size() != size()) return false;
    size_t at = 0;
    for (uint32_t i = 0; i < RunCount(); ++i) {
        if (!m_spine->runs()[i]->LiesAt(found, at)) return false;
        at += m_spine->runs()[i]->count;
    }
    return true;
}

size_t EnemyList::EntriesSharedWith(const EnemyList& other) const {
    size_t shared = 0;
    for (uint32_t i = 0; i < RunCount(); ++i)
        for (uint32_t j = 0; j < other.RunCount(); ++j)
            if (m_spine->runs()[i] == other.m_spine->runs()[j]) {
                shared += m_spine->runs()[i]->count;
                break;
            }
    return shared;
}

// Each cannon carries one: 128 bytes (a class of the pool) on 64-bit builds.
static_assert(sizeof(void*) != 8 || sizeof(Canon) == 128);
static_assert(sizeof(void*) != 8 || sizeof(EnemyList) == 8);

void Canon::OnCreate() {
    Require(shotPoint, "shotPoint");
    Require(bullet, "bullet");
    Require(turningPart, "turningPart");
    Require(shotEffect, "shotEffect");
}

void Canon::OnUpdate() {
    if (!target) {
        LookForTarget();
        return;
    }
    TurnToTarget();
    Shoot();
}

void Canon::LookForTarget() {
    // One list of what the search found serves every cannon of this thread (they search one after the
    // other; a battle runs on one thread), and so does the newest list of enemies any of them made:
    // while the field holds the same enemies, every cannon that searches takes that list instead of a
    // copy of its own (an army of cannons each holding a copy of every crowd was the largest part of
    // the cannons' memory). A list that differs is made like the newest, so that the runs of the crowd
    // that did not change stay shared too. What the cannon draws from is the same either way.
    static thread_local std::vector<reef::GameObject*> found;
    static thread_local EnemyList newest;
    engine().world().FindAllTagged(kTargetTag, found);
    if (!newest.Holds(found)) newest = EnemyList(found, newest);
    enemies = newest;
    if (enemies.empty()) return;
    target = enemies[static_cast<size_t>(engine().random().Range(0, static_cast<int>(enemies.size())))];
}

void Canon::TurnToTarget() {
    const reef::Vec3 d = target->transform().position() - turningPart->position();
    const reef::Quat desired = reef::Quat::FromZ(std::atan2(d.y, d.x) * kDegreesPerRadian);
    turningPart->SetRotation(
        NormalizedLerp(turningPart->rotation(), desired, turnSpeed * engine().time().DeltaTime()));
}

void Canon::Shoot() {
    const double now = engine().time().Now();
    if (!(now > nextShotTime)) return;
    const reef::Vec3 muzzle = shotPoint->position();
    engine().Instantiate(shotEffect, muzzle, reef::Quat::Identity());
    if (reef::Camera* cam = engine().render().mainCamera())
        if (auto* anim = cam->Get<reef::Animator>()) anim->FireTrigger("shake");
    nextShotTime = now + timeBetweenShots;
    engine().Instantiate(bullet, muzzle, shotPoint->rotation());
    LookForTarget();
}

}  // namespace tidekeep
