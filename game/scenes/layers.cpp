#include "game/scenes/layers.h"

#include "engine/physics/physics2d.h"

namespace tidekeep::layers {

void PairBattleLayers(reef::Physics2D& physics) {
    struct Rule {
        int a, b;
        bool pair;
    };
    // What each contact means to the game: a fish fights a defender, attacks the castle and catches fire
    // on a wall, which a defender puts out (UnitBehaviour's trigger hooks); a villager harvests a spot
    // (Villager); the unicorn heals the castle and the princess (Unicorn); the cursor catches fire, flicks
    // fish, lights bombs and knows the groups under it (CursorFollow); a wall lights a bomb (Bomb); a
    // bullet hits a fish (its UnitBehaviour).
    static constexpr Rule kRules[] = {
        {kEnemy, kPlayer, true},   {kEnemy, kCastle, true},    {kEnemy, kFire, true},
        {kPlayer, kFire, true},    {kEnemy, kEnemy, false},    {kPlayer, kPlayer, false},
        {kPlayer, kCastle, false}, {kCastle, kCastle, false},  {kCastle, kFire, false},
        {kFire, kFire, false},     {kPickup, kPlayer, true},   {kPickup, kEnemy, false},
        {kPickup, kCastle, false}, {kPickup, kFire, false},    {kPickup, kPickup, false},
        {kSupport, kCastle, true}, {kSupport, kPlayer, true},  {kSupport, kEnemy, false},
        {kSupport, kFire, false},  {kSupport, kPickup, false}, {kSupport, kSupport, false},
        {kCursor, kFire, true},    {kCursor, kEnemy, true},    {kCursor, kBomb, true},
        {kCursor, kDefault, true}, {kCursor, kPlayer, false},  {kCursor, kCastle, false},
        {kCursor, kPickup, false}, {kCursor, kSupport, false}, {kCursor, kShot, false},
        {kCursor, kCursor, false}, {kBomb, kFire, true},       {kBomb, kDefault, false},
        {kBomb, kEnemy, false},    {kBomb, kPlayer, false},    {kBomb, kCastle, false},
        {kBomb, kPickup, false},   {kBomb, kSupport, false},   {kBomb, kShot, false},
        {kBomb, kBomb, false},     {kShot, kEnemy, true},      {kShot, kDefault, false},
        {kShot, kPlayer, false},   {kShot, kCastle, false},    {kShot, kFire, false},
        {kShot, kPickup, false},   {kShot, kSupport, false},   {kShot, kShot, false},
    };
    for (const Rule& r : kRules) physics.SetLayersPair(r.a, r.b, r.pair);
}

}  // namespace tidekeep::layers
