// The contact pairs' sort: the same order as a stable comparison sort, for keys of any width.
#include "engine/physics/RadixSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Item {
    uint64_t key;
    int order;  // where it came in, to see that equal keys keep it
    bool operator==(const Item&) const = default;
};

class RadixSortTest : public ::testing::TestWithParam<int> {};

TEST_P(RadixSortTest, MatchesAStableSortOfTheSameKeys) {
    const int bits = GetParam();
    std::mt19937_64 random(static_cast<uint64_t>(bits));
    // Few distinct keys among many items, so equal keys are common; the widest ones too.
    const uint64_t top = bits == 64 ? ~0ull : (1ull << bits) - 1;
    std::vector<uint64_t> pool = {0, top, top / 2};
    for (int i = 0; i < 40; ++i)
        pool.push_back(random() & top);
    std::vector<Item> items;
    for (int i = 0; i < 3000; ++i)
        items.push_back({pool[random() % pool.size()], i});
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<Item> scratch;
    engine::physics::RadixSort(items, scratch, bits, [](const Item& item) { return item.key; });
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(KeyWidths, RadixSortTest, ::testing::Values(1, 8, 13, 24, 40, 64));

TEST(RadixSort, NoItemsAndNoBitsLeaveTheListAsItIs) {
    std::vector<Item> none, scratch;
    engine::physics::RadixSort(none, scratch, 16, [](const Item& item) { return item.key; });
    EXPECT_TRUE(none.empty());
    std::vector<Item> items = {{0, 0}, {0, 1}, {0, 2}};
    engine::physics::RadixSort(items, scratch, 0, [](const Item& item) { return item.key; });
    EXPECT_EQ(items, (std::vector<Item>{{0, 0}, {0, 1}, {0, 2}}));
}

}  // namespace
