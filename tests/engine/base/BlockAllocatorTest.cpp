// The block allocator behind scene objects: blocks never overlap, freed ones come back in
// their own size class, large requests pass through, and threads can share it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <random>
#include <thread>
#include <vector>

#include "engine/base/BlockAllocator.h"

using engine::BlockAllocator;

namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char mark;
};

bool Intact(const Block& b) {
    return std::all_of(b.p, b.p + b.size, [&](unsigned char c) { return c == b.mark; });
}

TEST(BlockAllocatorTest, BlocksAreAlignedAndDisjointAndFreedOnesAreReusedByTheirClass) {
    BlockAllocator pool;
    std::mt19937 random(7);
    std::vector<Block> live;
    // Sizes across several chunks and every class, freed in a random order as it goes.
    for (int i = 0; i < 20000; ++i) {
        if (!live.empty() && random() % 3 == 0) {
            std::size_t k = random() % live.size();
            ASSERT_TRUE(Intact(live[k])) << "block " << k << " was overwritten";
            pool.Free(live[k].p, live[k].size);
            live[k] = live.back();
            live.pop_back();
            continue;
        }
        std::size_t size = 1 + random() % BlockAllocator::kMaxBlock;
        auto* p = static_cast<unsigned char*>(pool.Allocate(size));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % BlockAllocator::kStep, 0u);
        auto mark = static_cast<unsigned char>(i);
        std::memset(p, mark, size);
        live.push_back({p, size, mark});
    }
    for (const Block& b : live)
        ASSERT_TRUE(Intact(b));

    // The last block freed of a class is the next one given for any size of that class.
    void* a = pool.Allocate(40);
    pool.Free(a, 40);
    EXPECT_EQ(pool.Allocate(33), a);  // 33..48 share a class
    void* b = pool.Allocate(64);
    pool.Free(b, 64);
    EXPECT_NE(pool.Allocate(65), b);  // 65 is the next class up
}

TEST(BlockAllocatorTest, LargeRequestsAndAnUnpooledAllocatorUseTheSystem) {
    BlockAllocator pool;
    void* large = pool.Allocate(BlockAllocator::kMaxBlock + 1);
    std::memset(large, 1, BlockAllocator::kMaxBlock + 1);
    pool.Free(large, BlockAllocator::kMaxBlock + 1);
    EXPECT_EQ(pool.PooledCount(), 0u);
    pool.Free(pool.Allocate(8), 8);
    EXPECT_EQ(pool.PooledCount(), 1u);
    EXPECT_EQ(pool.GetStats().pooledBytes, BlockAllocator::kStep);  // its class's block
    EXPECT_EQ(pool.GetStats().chunkBytes, BlockAllocator::kChunk);

    BlockAllocator plain(false);
    void* p = plain.Allocate(8);
    plain.Free(p, 8);
    EXPECT_EQ(plain.PooledCount(), 0u);
}

TEST(BlockAllocatorTest, ThreadsSharingItNeverGetTheSameBlock) {
    BlockAllocator pool;
    constexpr int kThreads = 4;
    std::vector<int> broken(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &broken, t] {
            std::deque<Block> mine;
            for (int i = 0; i < 20000; ++i) {
                std::size_t size = 16 + (i % 8) * 16;
                auto* p = static_cast<unsigned char*>(pool.Allocate(size));
                std::memset(p, t + 1, size);
                mine.push_back({p, size, static_cast<unsigned char>(t + 1)});
                if (i % 2 == 1) {  // free every other block, so blocks move between threads
                    if (!Intact(mine.front())) ++broken[t];
                    pool.Free(mine.front().p, mine.front().size);
                    mine.pop_front();
                }
            }
            for (const Block& b : mine) {
                if (!Intact(b)) ++broken[t];
                pool.Free(b.p, b.size);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(broken[t], 0) << "thread " << t;
}

}  // namespace
