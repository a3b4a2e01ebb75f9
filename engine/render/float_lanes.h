// Four floats (or ints) handled at once with the compiler's vector extension (GCC and clang), for the
// render world's per-tick loops that step many fish or particles alike. Each lane's arithmetic is a lone
// float's, to the bit: the loops that use these give the same results as their one-at-a-time form.
#pragma once

#include <cstdint>
#include <cstring>

namespace reef::lanes {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

inline Float4 Load(const float (&lanes)[4]) {
    Float4 v;
    std::memcpy(&v, lanes, sizeof v);
    return v;
}
inline void Store(float (&lanes)[4], Float4 v) {
    std::memcpy(lanes, &v, sizeof v);
}
/// `v` in every lane.
inline Float4 Splat(float v) {
    return Float4{v, v, v, v};
}
/// Some lane of `mask` is set.
inline bool Any(Int4 mask) {
    uint64_t half[2];
    std::memcpy(half, &mask, sizeof half);
    return (half[0] | half[1]) != 0;
}
/// Every lane of `mask` is set.
inline bool All(Int4 mask) {
    return !Any(~mask);
}

}  // namespace reef::lanes
