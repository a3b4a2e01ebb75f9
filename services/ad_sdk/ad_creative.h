// AdCreative: what one advertisement of the local ad network shows: an advertiser of the undersea town,
// its slogan, two pictures of the game's art and its colours. The network picks one for each load.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace tidekeep::services {

struct AdCreative {
    /// The advertiser's name, shown large.
    std::string advertiser;
    /// One line under it.
    std::string slogan;
    /// The picture that swims across the video (a sprite of the atlas).
    std::string hero;
    /// A second picture that rises beside the name.
    std::string prop;
    /// The video's water, top and bottom, and the colour of its highlights.
    reef::Color top;
    reef::Color bottom;
    reef::Color accent;

    bool operator==(const AdCreative&) const = default;
};

/// The advertisement of the `serial`-th load (any serial; the catalogue repeats).
const AdCreative& CreativeFor(uint64_t serial);
/// How many different advertisements there are.
size_t CreativeCount();

}  // namespace tidekeep::services
