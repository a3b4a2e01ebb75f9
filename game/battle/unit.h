// Unit: the value record of a unit card: the catalogue key, the costs and the description panel's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tidekeep {

struct Unit {
    std::string Name;
    int32_t GoldCost = 0;
    int32_t ManaCost = 0;
    std::string Description;

    Unit(std::string unitName, int32_t goldCost, int32_t manaCost, std::string description)
        : Name(std::move(unitName)),
          GoldCost(goldCost),
          ManaCost(manaCost),
          Description(std::move(description)) {}
};

/// The first entry of `catalogue` named `name` (exact, case-sensitive), or null.
inline const Unit* FindUnit(const std::vector<Unit>& catalogue, std::string_view name) {
    for (const Unit& u : catalogue)
        if (u.Name == name) return &u;
    return nullptr;
}

}  // namespace tidekeep
