// The contact table against a reference map, under the access pattern of a battle: keys that share
// their low bits (block-allocated contacts), runs of inserts and erases, and lookups of missing keys.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/physics/contact_table.h"

namespace reef::detail {
namespace {

TEST(ContactTable, MatchesAReferenceMapThroughManyBeginsAndEnds) {
    std::mt19937 rng(7);
    ContactTable table;
    std::unordered_map<uintptr_t, uint32_t> reference;
    std::vector<uintptr_t> live;
    // 64-byte strides from one base, like a block allocator's: the low bits carry nothing.
    auto key = [](uint32_t n) { return static_cast<uintptr_t>(0x7f0000001000ULL + 64ULL * n); };
    uint32_t nextValue = 0;
    for (int op = 0; op < 200000; ++op) {
        const bool insert = live.empty() || (rng() % 100) < (live.size() < 3000 ? 60u : 40u);
        if (insert) {
            const uintptr_t k = key(rng() % 20000);
            if (reference.count(k)) continue;
            table.Insert(k, nextValue);
            reference[k] = nextValue++;
            live.push_back(k);
        } else {
            const size_t i = rng() % live.size();
            const uintptr_t k = live[i];
            live[i] = live.back();
            live.pop_back();
            ASSERT_EQ(table.Erase(k), reference[k]);
            reference.erase(k);
            ASSERT_EQ(table.Erase(k), ContactTable::kNone) << "a second erase finds nothing";
        }
        if (op % 1000 == 0) {
            for (uintptr_t k : live) ASSERT_EQ(table.Find(k), reference[k]);
            ASSERT_EQ(table.Find(key(20001)), ContactTable::kNone);
        }
        ASSERT_EQ(table.size(), reference.size());
    }
}

TEST(ContactTable, AnEmptyTableFindsNothing) {
    ContactTable table;
    EXPECT_EQ(table.Find(64), ContactTable::kNone);
    EXPECT_EQ(table.Erase(64), ContactTable::kNone);
    table.Reserve(1000);
    EXPECT_EQ(table.Find(64), ContactTable::kNone);
    EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace reef::detail
