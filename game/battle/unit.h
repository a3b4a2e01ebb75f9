// Unit: the value record of a unit card: the catalogue key, the costs and the description panel's text.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace tidekeep
