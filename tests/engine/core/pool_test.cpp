// The small-object pool of components and sequence frames: blocks of one size class are reused as soon
// as they are freed, every block is aligned for any ordinary type and as large as asked, live blocks never
// share memory, and blocks made one after the other sit next to each other.
#include "engine/core/pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/support/harness.h"

namespace reef {
namespace {

using detail::PoolAllocate;
using detail::PoolFree;

bool Aligned(const void* p) {
    return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST(Pool, AFreedBlockIsTheNextOneItsSizeClassHandsOut) {
    // Sizes are pooled in classes of 16 bytes: 33 to 48 share one, 49 to 64 the next.
    struct Case {
        size_t freed, asked;
        bool reused;
    };
    const Case cases[] = {
        {40, 40, true},  {40, 33, true}, {40, 48, true}, {40, 49, false},
        {40, 32, false}, {1, 16, true},  {0, 1, true},   {1024, 1009, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "freed " << c.freed << " bytes, then asked for " << c.asked);
        void* p = PoolAllocate(c.freed);
        PoolFree(p, c.freed);
        void* q = PoolAllocate(c.asked);
        EXPECT_EQ(q == p, c.reused);
        PoolFree(q, c.asked);
    }
}

TEST(Pool, FreedBlocksComeBackLastFreedFirst) {
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i) blocks.push_back(PoolAllocate(72));
    for (void* p : blocks) PoolFree(p, 72);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) EXPECT_EQ(PoolAllocate(72), *it);
    for (void* p : blocks) PoolFree(p, 72);
}

TEST(Pool, FreeingNothingChangesNothing) {
    void* p = PoolAllocate(24);
    PoolFree(p, 24);
    PoolFree(nullptr, 24);
    EXPECT_EQ(PoolAllocate(24), p) << "a null free must not enter the free list";
    PoolFree(p, 24);
}

// Every size, pooled or not, gets a block of its own, aligned, that holds all of its bytes.
TEST(Pool, LiveBlocksAreAlignedWholeAndApart) {
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size = 0; size <= 1040; ++size)
        blocks.emplace_back(static_cast<unsigned char*>(PoolAllocate(size)), size);
    blocks.emplace_back(static_cast<unsigned char*>(PoolAllocate(64 * 1024)), 64 * 1024);
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_NE(blocks[i].first, nullptr);
        EXPECT_TRUE(Aligned(blocks[i].first)) << "size " << blocks[i].second;
        std::memset(blocks[i].first, static_cast<int>(i % 251), blocks[i].second);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto [p, size] = blocks[i];
        for (size_t b = 0; b < size; ++b)
            if (p[b] != static_cast<unsigned char>(i % 251)) {
                ADD_FAILURE() << "the block of " << size << " bytes was overwritten at byte " << b;
                break;
            }
    }
    for (const auto& [p, size] : blocks) PoolFree(p, size);
}

TEST(Pool, BlocksMadeOneAfterTheOtherSitSideBySide) {
    // 1000 bytes, in the class of 993 to 1008. Fresh blocks come in order; blocks that were freed come
    // back last freed first, so neighbours may come in the other order. A new slab may start between two.
    std::vector<char*> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(static_cast<char*>(PoolAllocate(1000)));
    int sideBySide = 0;
    for (size_t i = 1; i < blocks.size(); ++i) {
        const std::ptrdiff_t gap = blocks[i] - blocks[i - 1];
        sideBySide += gap == 1008 || gap == -1008 ? 1 : 0;
    }
    EXPECT_GE(sideBySide, 6);
    for (char* p : blocks) PoolFree(p, 1000);
}

// Components come from the pool: a destroyed component's memory serves the next one of its size.
TEST(Pool, ADestroyedComponentsMemoryServesTheNextOne) {
    struct Counter : Component {
        int count = 0;
    };
    testing::Harness h;
    GameObject& first = h.engine().CreateObject("first");
    const void* before = &first.Add<Counter>();
    h.engine().Destroy(first);
    h.Step();
    const void* after = &h.engine().CreateObject("second").Add<Counter>();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Aligned(after));
}

}  // namespace
}  // namespace reef
