// The small-object pool of components, objects, lists and sequence frames: blocks of one size class are
// reused as soon as they are freed, every block is aligned for any type of the size asked for and as large
// as asked, live blocks never share memory, and blocks made one after the other sit next to each other.
#include "engine/core/pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/support/harness.h"

namespace reef {
namespace {

using detail::PoolAllocate;
using detail::PoolFree;

bool Aligned(const void* p, size_t alignment = alignof(std::max_align_t)) {
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

/// The alignment a type of `size` bytes may need: the largest power of two that divides its size (a
/// type's size is a multiple of its alignment), no more than the pool promises.
size_t AlignmentForSize(size_t size) {
    size_t a = 1;
    while (a < detail::kPoolMaxAlign && size % (2 * a) == 0) a *= 2;
    return a;
}

TEST(Pool, AFreedBlockIsTheNextOneItsSizeClassHandsOut) {
    // Sizes are pooled in classes of 8 bytes: 33 to 40 share one, 41 to 48 the next.
    struct Case {
        size_t freed, asked;
        bool reused;
    };
    const Case cases[] = {
        {40, 40, true}, {40, 33, true}, {40, 41, false}, {40, 32, false},    {48, 41, true},
        {1, 8, true},   {1, 9, false},  {0, 1, true},    {1024, 1017, true}, {1024, 1016, false},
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

// Every size, pooled or not, gets a block of its own, aligned for any type of that size, that holds all
// of its bytes.
TEST(Pool, LiveBlocksAreAlignedWholeAndApart) {
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size = 0; size <= 1040; ++size)
        blocks.emplace_back(static_cast<unsigned char*>(PoolAllocate(size)), size);
    blocks.emplace_back(static_cast<unsigned char*>(PoolAllocate(64 * 1024)), 64 * 1024);
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_NE(blocks[i].first, nullptr);
        EXPECT_TRUE(Aligned(blocks[i].first, AlignmentForSize(blocks[i].second)))
            << "size " << blocks[i].second;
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

// Classes that are an odd multiple of 8 put their blocks 8 bytes off 16 every other time; the classes of
// multiples of 16 must not, for many blocks in a row across slabs: that is where a type aligned to 16 goes.
TEST(Pool, BlocksOfSizesThatAreMultiplesOf16StayAlignedTo16AmongOthers) {
    std::vector<std::pair<void*, size_t>> blocks;
    for (int i = 0; i < 3000; ++i)
        for (size_t size : {24, 48, 40, 80, 136, 144}) blocks.emplace_back(PoolAllocate(size), size);
    int misplaced = 0;
    for (const auto& [p, size] : blocks)
        if (size % 16 == 0 && !Aligned(p, 16)) ++misplaced;
    EXPECT_EQ(misplaced, 0);
    for (const auto& [p, size] : blocks) PoolFree(p, size);
}

TEST(Pool, BlocksMadeOneAfterTheOtherSitSideBySide) {
    // 1000 bytes, in the class of 993 to 1000. Fresh blocks come in order; blocks that were freed come
    // back last freed first, so neighbours may come in the other order. A new slab may start between two.
    std::vector<char*> blocks;
    for (int i = 0; i < 8; ++i) blocks.push_back(static_cast<char*>(PoolAllocate(1000)));
    int sideBySide = 0;
    for (size_t i = 1; i < blocks.size(); ++i) {
        const std::ptrdiff_t gap = blocks[i] - blocks[i - 1];
        sideBySide += gap == 1000 || gap == -1000 ? 1 : 0;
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
    EXPECT_TRUE(Aligned(after, alignof(Counter)));
}

// A component with a member aligned to 16 gets a block aligned to 16, made between components whose size
// is an odd multiple of 8 (whose blocks sit 8 bytes off 16 every other time).
TEST(Pool, AComponentAlignedTo16GetsItsAlignment) {
    struct Narrow : Component {
        int64_t a = 0;
    };
    struct Wide : Component {
        alignas(16) float lanes[4] = {};
    };
    static_assert(sizeof(Narrow) % 16 == 8 && alignof(Wide) == 16);
    testing::Harness h;
    GameObject& g = h.engine().CreateObject("mixed");
    for (int i = 0; i < 64; ++i) {
        g.Add<Narrow>();
        const Wide& w = g.Add<Wide>();
        EXPECT_TRUE(Aligned(&w, 16)) << "the wide component " << i;
        EXPECT_TRUE(Aligned(w.lanes, 16)) << "the wide component " << i;
    }
}

// The pool's lists keep their elements in order as they grow past the pool's sizes and lose some, and
// an emptied list takes new ones.
TEST(Pool, ListsKeepTheirOrderAsTheyGrowAndShrink) {
    int things[300] = {};
    PooledList<int> list;
    std::vector<int*> expected;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    for (int& t : things) {
        list.push_back(&t);
        expected.push_back(&t);
        ASSERT_TRUE(std::ranges::equal(list, expected)) << "after " << expected.size();
    }
    // Taking out one that is there twice takes both; one that is not there changes nothing.
    list.push_back(&things[7]);
    list.erase(&things[7]);
    std::erase(expected, &things[7]);
    int stranger = 0;
    list.erase(&stranger);
    EXPECT_TRUE(std::ranges::equal(list, expected));
    while (!list.empty()) {
        list.pop_back();
        expected.pop_back();
        ASSERT_TRUE(std::ranges::equal(list, expected));
    }
    list.push_back(&things[1]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], &things[1]);
    list.Release();
    EXPECT_TRUE(list.empty());
    list.push_back(&things[2]);
    EXPECT_EQ(list[0], &things[2]);
}

}  // namespace
}  // namespace reef
