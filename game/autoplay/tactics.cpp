#include "game/autoplay/tactics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tidekeep::autoplay {
namespace {

using reef::Vec2;

// ================================================================================================
// Tuning: how the player plays, in one place. Distances are world units, times frames (1/60 s).
// ================================================================================================

/// Frames the hand rests on a point before it presses, so that the cursor there has touched what lies
/// under it.
constexpr int kSettleFrames = 2;
/// A cold press throws what lies this close to the cursor's centre (its circle and a fish's).
constexpr float kFlickReach = 0.65f;
/// Fish this close to the castle are worth a flick.
constexpr float kFlickZone = 7.5f;
/// Fish this close to the castle are worth a fire wall ahead of them.
constexpr float kWallZone = 11.0f;
/// A wall is laid this far ahead of a fish, beyond where it will be when the hand gets there.
constexpr float kWallLead = 1.0f;
/// Half the length of a wall across a band's way.
constexpr float kWallHalf = 1.3f;
/// Frames a band with a wall laid ahead of it is left to walk into it.
constexpr uint64_t kWallFrames = 150;
/// Fuel below which the cursor does not set out to lay a wall.
constexpr float kWallFuel = 0.15f;
/// A bomb is lit when a fish will be this close to it when it goes off (two seconds after the press).
constexpr float kBombReach = 2.0f;
constexpr float kFuseSeconds = 2.0f;
/// A press this close to a friendly group picks the group up: wall strokes and flicks keep clear.
constexpr float kFriendReach = 0.9f;
/// A villager is not sent where a fish is this close.
constexpr float kVillagerDanger = 2.2f;
/// Frames after which a place a villager was sent to may be chosen again.
constexpr uint64_t kSentFrames = 240;
/// Gold kept for a villager while a workplace has nobody on it.
constexpr int32_t kVillagerReserve = 25;
/// Frames the hand rests in a fire source to catch fire (half a second and a little more).
constexpr int kIgniteFrames = 40;
/// The lowest point (logical pixels) of the field a drop or a stroke goes to: the cards lie below it.
constexpr float kFieldBottomPixels = 150.0f;
/// A button that is still there after this many taps in a row (the tutorial's 下一页 comes twice) is
/// left alone for this many frames.
constexpr int kTapsBeforeGivingUp = 3;
constexpr uint64_t kGiveUpFrames = 1800;
/// Where the cold cursor waits for crowds: this far in front of the castle, on the fishes' road.
constexpr float kReadyAhead = 3.5f;
/// How far (logical pixels) a press on the field keeps from the controls and panels.
constexpr float kUiMargin = 12.0f;
/// A unicorn is bought when the castle has less than this part of its health, at most once in this
/// many frames.
constexpr float kUnicornHealth = 0.55f;
constexpr uint64_t kUnicornFrames = 900;

/// The defence bought from the cards, in order, with where it goes from the castle (x towards the
/// fish; y from the fishes' road). The order starts over at its end.
struct DefenceStep {
    const char* card;
    Vec2 fromCastle;
};
constexpr DefenceStep kDefence[] = {
    {"warrior", {3.8f, 0.0f}},  {"defender", {6.0f, 0.0f}}, {"cannon", {2.2f, 1.6f}},
    {"giant", {0.0f, 0.0f}},    {"warrior", {4.2f, 2.2f}},  {"cannon", {2.2f, -1.6f}},
    {"warrior", {4.2f, -2.2f}}, {"defender", {8.0f, 1.0f}}, {"cannon", {4.5f, 0.0f}},
};

/// Where each round of the order goes from the first round's places.
constexpr Vec2 kRoundSpread[] = {{0.0f, 0.0f}, {0.9f, 1.1f},  {0.9f, -1.1f},
                                 {1.8f, 0.0f}, {-0.6f, 1.6f}, {-0.6f, -1.6f}};

float PixelsPerFrame(const Sight& s) {
    return Hand::kPixelsPerFrame / std::max(1.0f, s.pixelsPerUnit);
}

/// Frames the hand takes to get from `hand` (screen) to the field point `to`, and to settle there.
float TravelFrames(const Sight& s, Vec2 hand, Vec2 to) {
    return Vec2::Distance(s.ToWorld(hand), to) / PixelsPerFrame(s) + kSettleFrames;
}

Vec2 Ahead(const SeenEnemy& e, float frames) {
    return e.at + e.velocity * (frames / 60.0f);
}

Vec2 Normalised(Vec2 v, Vec2 fallback) {
    const float l = v.Length();
    return l > 1e-4f ? v / l : fallback;
}

/// A press at the field point `world` would reach the field: on the screen, above the cards, and clear
/// of every control and panel (a press there would be theirs: the pause, the speed, the gold bonus).
bool OnField(const Sight& s, Vec2 world) {
    const Vec2 p = s.ToScreen(world);
    return p.x > 20.0f && p.x < 1780.0f && p.y > kFieldBottomPixels && p.y < 880.0f &&
           !s.OverUi(p, kUiMargin);
}

bool NearFriend(const Sight& s, Vec2 p) {
    for (Vec2 f : s.friends)
        if (Vec2::Distance(f, p) < kFriendReach) return true;
    for (const SeenVillager& v : s.villagers)
        if (Vec2::Distance(v.at, p) < kFriendReach) return true;
    return false;
}

bool Dangerous(const Sight& s, Vec2 p) {
    for (const SeenEnemy& e : s.enemies)
        if (!e.doomed && Vec2::Distance(e.at, p) < kVillagerDanger) return true;
    return false;
}

/// The fishes' road: where the fish nearest the castle swim, else level with the castle.
float RoadY(const Sight& s) {
    float sum = 0.0f;
    int n = 0;
    for (const SeenEnemy& e : s.enemies) {
        if (e.doomed) continue;
        sum += e.at.y;
        ++n;
    }
    return n ? std::clamp(sum / static_cast<float>(n), s.castleAt.y - 2.0f, s.castleAt.y + 2.0f)
             : s.castleAt.y;
}

/// Keeps a drop point on the field, clear of the cards.
Vec2 OntoField(const Sight& s, Vec2 world) {
    Vec2 p = s.ToScreen(world);
    p.x = std::clamp(p.x, 60.0f, 1740.0f);
    p.y = std::clamp(p.y, kFieldBottomPixels + 30.0f, 820.0f);
    // Off a panel, towards the middle of the screen.
    const Vec2 middle{900.0f, 480.0f};
    for (int i = 0; i < 12 && s.OverUi(p, kUiMargin); ++i) p += Normalised(middle - p, {0.0f, 1.0f}) * 40.0f;
    return s.ToWorld(p);
}

Plan Named(std::string name, std::vector<HandStep> steps) {
    return {std::move(name), std::move(steps)};
}

/// Drag card `card` onto the field point `to`.
Plan Buy(const Sight& s, const SeenCard& card, Vec2 to, std::string name) {
    return Named(std::move(name), Drag(card.at, s.ToScreen(OntoField(s, to))));
}

bool RecentlySent(const Memory& m, Vec2 p, uint64_t frame) {
    for (const auto& [at, until] : m.sentTo)
        if (until > frame && Vec2::Distance(at, p) < 0.5f) return true;
    return false;
}

/// A villager to what needs one: mended cannons and bomb factories first, then resource spots.
std::optional<Plan> SendVillager(const Sight& s, Memory& m) {
    const SeenWorkplace* best = nullptr;
    int bestRank = std::numeric_limits<int>::max();
    for (const SeenWorkplace& w : s.workplaces) {
        if (w.worked || !OnField(s, w.at) || Dangerous(s, w.at) || RecentlySent(m, w.at, s.frame)) continue;
        const int rank = w.kind == SeenWorkplace::Kind::Spot ? 1 : 0;
        if (rank < bestRank) {
            best = &w;
            bestRank = rank;
        }
    }
    if (!best) return std::nullopt;
    const Vec2 to = best->at;
    // An idle villager is carried there (cheaper than a new one); else one is bought.
    const SeenVillager* idle = nullptr;
    for (const SeenVillager& v : s.villagers)
        if (!v.working && OnField(s, v.at) &&
            (!idle || Vec2::Distance(v.at, to) < Vec2::Distance(idle->at, to)))
            idle = &v;
    if (idle && s.gold > 0) {
        m.sentTo.emplace_back(to, s.frame + kSentFrames);
        return Named("carry a villager", Drag(s.ToScreen(idle->at), s.ToScreen(to)));
    }
    const SeenCard* card = s.Card("villager");
    if (!card || s.gold < card->goldCost) return std::nullopt;
    m.sentTo.emplace_back(to, s.frame + kSentFrames);
    return Buy(s, *card, to,
               best->kind == SeenWorkplace::Kind::Spot ? "buy a villager for a spot"
                                                       : "buy a villager for a workshop");
}

bool AnyUnworked(const Sight& s) {
    for (const SeenWorkplace& w : s.workplaces)
        if (!w.worked && OnField(s, w.at)) return true;
    return false;
}

std::optional<Plan> BuyDefence(const Sight& s, Memory& m) {
    const int32_t reserve = AnyUnworked(s) ? kVillagerReserve : 0;
    const DefenceStep& step = kDefence[static_cast<size_t>(m.defenceBought) % std::size(kDefence)];
    const SeenCard* card = s.Card(step.card);
    if (!card) {
        ++m.defenceBought;  // a row without this card: go on with the next
        return std::nullopt;
    }
    if (s.gold < card->goldCost + reserve) return std::nullopt;
    // The castle's side faces the fish: x grows towards them. Each round of the order goes a little
    // farther out and to the other side, so that nothing is put on top of what the last round put.
    const size_t round = static_cast<size_t>(m.defenceBought) / std::size(kDefence);
    const Vec2 spread = kRoundSpread[round % std::size(kRoundSpread)];
    const Vec2 to{s.castleAt.x + step.fromCastle.x + spread.x, RoadY(s) + step.fromCastle.y + spread.y};
    ++m.defenceBought;
    return Buy(s, *card, to, std::string("buy a ") + step.card);
}

std::optional<Plan> BuyUnicorn(const Sight& s, Memory& m) {
    if (s.castleFullHealth <= 0.0f || s.castleHealth > kUnicornHealth * s.castleFullHealth)
        return std::nullopt;
    if (m.lastUnicorn != 0 && s.frame < m.lastUnicorn + kUnicornFrames) return std::nullopt;
    const SeenCard* card = s.Card("unicorn");
    if (!card || s.gold < card->goldCost) return std::nullopt;
    m.lastUnicorn = s.frame;
    return Buy(s, *card, {s.castleAt.x + 4.0f, s.castleAt.y + 1.5f}, "buy a unicorn");
}

/// Fire is what the field asks for: fish a flick cannot throw, bombs waiting, or no fish yet (it waits
/// for the next band burning); with nothing but throwable crowds about, a cold cursor serves.
bool WantsFire(const Sight& s) {
    bool anyFish = false;
    for (const SeenEnemy& e : s.enemies) {
        if (e.doomed || !OnField(s, e.at)) continue;
        anyFish = true;
        if (!e.flickable) return true;
    }
    return !anyFish || !s.bombs.empty();
}

const Vec2* NearestFire(const Sight& s, Vec2 from) {
    const Vec2* best = nullptr;
    for (const Vec2& f : s.fireSources)
        if (OnField(s, f) && (!best || Vec2::Distance(f, from) < Vec2::Distance(*best, from))) best = &f;
    return best;
}

}  // namespace

std::vector<HandStep> Tap(Vec2 at) {
    return {HandStep::Move(at), HandStep::Wait(kSettleFrames), HandStep::Press(), HandStep::Release()};
}

std::vector<HandStep> Drag(Vec2 from, Vec2 to) {
    return {HandStep::Move(from), HandStep::Wait(kSettleFrames), HandStep::Press(),
            HandStep::Move(to),   HandStep::Wait(kSettleFrames), HandStep::Release()};
}

std::optional<Vec2> FlickPoint(const Sight& s, Vec2 hand) {
    std::optional<Vec2> best;
    int bestCount = 0;
    float bestDistance = 0.0f;
    for (const SeenEnemy& e : s.enemies) {
        if (e.doomed || !e.flickable || Vec2::Distance(e.at, s.castleAt) > kFlickZone) continue;
        // Every fish is judged where it will be when the hand gets to this one.
        const float frames = TravelFrames(s, hand, e.at);
        const Vec2 aim = Ahead(e, frames);
        if (!OnField(s, aim) || NearFriend(s, aim)) continue;
        int count = 0;
        for (const SeenEnemy& o : s.enemies)
            if (!o.doomed && o.flickable && Vec2::Distance(Ahead(o, frames), aim) < kFlickReach) ++count;
        const float d = Vec2::Distance(e.at, s.castleAt);
        if (!best || count > bestCount || (count == bestCount && d < bestDistance)) {
            best = aim;
            bestCount = count;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<WallStroke> WallAhead(const Sight& s, const Memory& m, Vec2 hand) {
    std::vector<const SeenEnemy*> fish;
    for (const SeenEnemy& e : s.enemies) {
        if (e.doomed) continue;
        const float d = Vec2::Distance(e.at, s.castleAt);
        if (d > kWallZone || d < 1.5f) continue;
        if (const auto it = m.walledUntil.find(e.id); it != m.walledUntil.end() && it->second > s.frame)
            continue;
        fish.push_back(&e);
    }
    std::sort(fish.begin(), fish.end(), [&](const SeenEnemy* a, const SeenEnemy* b) {
        return Vec2::Distance(a->at, s.castleAt) < Vec2::Distance(b->at, s.castleAt);
    });
    for (const SeenEnemy* e : fish) {
        const Vec2 towardCastle = Normalised(s.castleAt - e->at, {-1.0f, 0.0f});
        const Vec2 dir = Normalised(e->velocity, towardCastle);
        const float speed = e->velocity.Length();
        const float frames = TravelFrames(s, hand, e->at) + 10.0f;
        const float lead = std::min((speed * frames / 60.0f + kWallLead) * m.judgement,
                                    Vec2::Distance(e->at, s.castleAt) - 0.8f);
        const Vec2 centre = e->at + dir * std::max(0.6f, lead);
        bool walled = false;
        for (Vec2 w : s.fireWalls)
            if (Vec2::Distance(w, centre) < 0.9f) walled = true;
        if (walled) continue;
        const Vec2 across{-dir.y, dir.x};
        WallStroke stroke{centre - across * kWallHalf, centre + across * kWallHalf, e->id};
        if (NearFriend(s, stroke.from)) std::swap(stroke.from, stroke.to);
        if (NearFriend(s, stroke.from) || !OnField(s, stroke.from) || !OnField(s, stroke.to)) continue;
        return stroke;
    }
    return std::nullopt;
}

std::optional<Vec2> BombToLight(const Sight& s) {
    for (Vec2 b : s.bombs) {
        if (!OnField(s, b)) continue;
        for (const SeenEnemy& e : s.enemies) {
            if (e.doomed) continue;
            const Vec2 then = Ahead(e, kFuseSeconds * 60.0f);
            if (Vec2::Distance(then, b) < kBombReach && Vec2::Distance(e.at, b) < kBombReach + 2.5f) return b;
        }
    }
    return std::nullopt;
}

std::optional<Plan> Decide(const Sight& s, Memory& m, Mode mode, Vec2 hand) {
    // A video on the screen: watch it to its end, then close it.
    if (s.videoShown) {
        if (s.videoClose) return Named("close the video", Tap(*s.videoClose));
        return Named("watch the video", {HandStep::Wait(15)});
    }
    std::erase_if(m.sentTo, [&](const auto& sent) { return sent.second <= s.frame; });
    std::erase_if(m.walledUntil, [&](const auto& walled) { return walled.second <= s.frame; });
    // A tap that made its button go did what it should.
    if (!m.lastTapped.empty() && !s.Button(m.lastTapped)) m.tapsInARow = 0;
    for (const char* label : kGoAheadLabels) {
        const SeenButton* b = s.Button(label);
        if (!b) continue;
        if (const auto it = m.ignoredUntil.find(label); it != m.ignoredUntil.end() && it->second > s.frame)
            continue;
        m.tapsInARow = m.lastTapped == label ? m.tapsInARow + 1 : 1;
        m.lastTapped = label;
        if (m.tapsInARow > kTapsBeforeGivingUp) {
            m.ignoredUntil[label] = s.frame + kGiveUpFrames;
            m.tapsInARow = 0;
            continue;
        }
        return Named(std::string("tap ") + label, Tap(b->at));
    }
    if (mode == Mode::Full && s.over && s.gameOverShown && !s.revived && !m.revivePressed) {
        if (const SeenButton* b = s.Button(kReviveLabel)) {
            m.revivePressed = true;
            return Named(std::string("tap ") + kReviveLabel, Tap(b->at));
        }
    }
    // (Its hand is up whenever it decides: nothing it placed or carried is still in its grip.) While the
    // watcher holds the battle on the pause panel it waits too.
    if (!s.battle || !s.battleView || s.over || s.pausePanel) return std::nullopt;

    if (mode == Mode::Start) {
        if (m.startVillagerDropped) return std::nullopt;
        const SeenCard* card = s.Card("villager");
        if (!card || s.gold < card->goldCost) return std::nullopt;
        for (const SeenWorkplace& w : s.workplaces) {
            if (w.kind != SeenWorkplace::Kind::Spot || w.worked || !OnField(s, w.at)) continue;
            m.startVillagerDropped = true;
            return Buy(s, *card, w.at, "buy a villager for a spot");
        }
        return std::nullopt;
    }

    // The fish first: the cold cursor throws them, the burning one walls them off and lights bombs.
    if (s.cursor && !s.cursorOnFire) {
        if (const std::optional<Vec2> p = FlickPoint(s, hand)) return Named("flick", Tap(s.ToScreen(*p)));
    }
    if (s.cursor && s.cursorOnFire) {
        if (const std::optional<Vec2> b = BombToLight(s)) return Named("light a bomb", Tap(s.ToScreen(*b)));
        if (s.fuel >= kWallFuel) {
            if (const std::optional<WallStroke> w = WallAhead(s, m, hand)) {
                // The band round that fish walks into the same wall.
                const SeenEnemy* target = nullptr;
                for (const SeenEnemy& e : s.enemies)
                    if (e.id == w->fish) target = &e;
                for (const SeenEnemy& e : s.enemies)
                    if (target && Vec2::Distance(e.at, target->at) < 1.2f)
                        m.walledUntil[e.id] = s.frame + kWallFrames;
                return Named("lay a fire wall", Drag(s.ToScreen(w->from), s.ToScreen(w->to)));
            }
        }
    }

    // Then the economy and the defence.
    if (std::optional<Plan> p = SendVillager(s, m)) return p;
    if (std::optional<Plan> p = BuyUnicorn(s, m)) return p;
    if (std::optional<Plan> p = BuyDefence(s, m)) return p;

    // Otherwise get ready for the next band: burning in a fire where fire is what the fish ask for,
    // cold in front of the castle where only throwable crowds come.
    if (!s.cursor) return std::nullopt;
    if (WantsFire(s)) {
        if (s.mana < 1) return std::nullopt;
        if (const Vec2* f = NearestFire(s, s.cursorAt)) {
            const Vec2 at = s.ToScreen(*f);
            if (!s.cursorOnFire)
                return Named("fetch fire", {HandStep::Move(at), HandStep::Wait(kIgniteFrames)});
            if (Vec2::Distance(hand, at) > 8.0f) return Named("back to the fire", {HandStep::Move(at)});
        }
        return std::nullopt;
    }
    const Vec2 ready = s.ToScreen(OntoField(s, {s.castleAt.x + kReadyAhead, RoadY(s)}));
    if (Vec2::Distance(hand, ready) > 60.0f) return Named("wait cold for a crowd", {HandStep::Move(ready)});
    return std::nullopt;
}

}  // namespace tidekeep::autoplay
