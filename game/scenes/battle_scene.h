// The battle scene, the game's own battle and the scene it opens in. The castle stands on the left with the
// princess wandering behind it and two torches by its walls; burning wrecks smoulder out on the field
// (the cursor catches fire at a torch or a wreck). Nothing defends the castle at first: the player buys
// every defender from the seven cards, and the battle starts with the first mana, when a converter is put
// on one of the two gems in front of the castle. The waves bring three kinds of fish that ask for
// different answers: crowds of small, fast minnows (a cold flick throws a crowd away), sturdy crabs that
// cannot be flicked and take several hits (the nets and the cannons), and big, slow whales that hit the
// castle hard. Every fish stands on a red ring, every unit of the player's on a pale one. From the second
// wave on a broken cannon, then a bomb factory, drop onto the field in turn, for converters to work.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace reef {
class Engine;
}

namespace tidekeep {

struct BattleTuning;

/// The battle scene's name.
inline constexpr std::string_view kBattleScene = "battle";

/// One kind of fish: how many swim in a band and how the band moves, and what each of them is.
struct FishKind {
    /// The band template's name.
    const char* name;
    /// The art catalogue's sprite.
    const char* sprite;
    /// Fish in one band in the first waves (1 to kMaxBandFish), riding in a formation round the leader.
    int count;
    /// Marching speed of the band, world units per second.
    float speed;
    /// Health of one fish.
    float health;
    /// Damage of one hit, on a unit or on the castle (a fish hits the castle once every attackDelay from
    /// the moment it touches its walls until its band reaches the middle).
    float damage;
    /// Seconds between hits while it fights.
    float attackDelay;
    /// The picture's size, world units across.
    float size;
    /// The trigger circle's radius, world units.
    float radius;
    /// The cursor can throw it (a cold press over it).
    bool flickable;
    /// The red ring under it, world units across.
    float ringSize;
    /// The bands grow as the battle goes on: one fish more from wave `growFrom` on, and one more every
    /// `growEvery` waves after it, up to `maxCount` (at most kMaxBandFish).
    int growFrom;
    int growEvery;
    int maxCount;
};

/// The most fish a band holds.
inline constexpr int kMaxBandFish = 12;

/// How many fish a band of `kind` holds when it comes in wave `wave` (1 for the first wave).
int BandSize(const FishKind& kind, int wave);

/// The kinds of fish the waves bring, in the order of the wave spawner's templates (each spawn picks
/// one of them at random).
std::span<const FishKind> BattleFishKinds();

/// The battle's tuning of the common objects: the start gold and mana, the castle, the income, the waves'
/// lulls and the resource spawner.
BattleTuning BattleSceneTuning();

/// Registers the scene "battle".
void RegisterBattleScene(reef::Engine& engine);

}  // namespace tidekeep
