// Fuzz target: the art catalogue parser. Like the sound definitions it reads the game's own files, but
// it must take any text: bad lines are reported and left out, never a crash, and every entry it keeps has
// finite sizes and a name.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/art/art_catalog.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const reef::platform::art::ArtCatalog catalog = reef::platform::art::ParseArtCatalog(text, "fuzz.txt");
    for (const std::string& e : catalog.errors) Require(e.starts_with("fuzz.txt:"));
    for (const reef::platform::art::ArtEntry& e : catalog.entries) {
        Require(!e.name.empty());
        Require(std::isfinite(e.width) && std::isfinite(e.height) && std::isfinite(e.pivotX) &&
                std::isfinite(e.pivotY) && std::isfinite(e.ppu));
    }
    return 0;
}
