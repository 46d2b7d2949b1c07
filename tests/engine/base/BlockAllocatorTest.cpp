// The block allocator behind scene objects: blocks never overlap, freed ones come back in
// their own size class, large requests pass through, and threads can share it, with and
// without lists of their own.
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

// Uncached, every request takes the lock; cached, most stay on the thread's own lists and
// the blocks freed by one thread serve the next.
class BlockAllocatorThreadsTest : public ::testing::TestWithParam<bool> {};

TEST_P(BlockAllocatorThreadsTest, ThreadsSharingItNeverGetTheSameBlock) {
    // Only the threads below use it, and they end before it does.
    BlockAllocator pool(true, GetParam());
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
    // Every thread has ended, so all their requests are counted.
    EXPECT_EQ(pool.PooledCount(), static_cast<std::size_t>(kThreads) * 20000);
}

TEST_P(BlockAllocatorThreadsTest, TheBlocksOneThreadFreesAreTheOnesTheNextGets) {
    BlockAllocator pool(true, GetParam());
    constexpr int kBlocks = 5000;  // many batches, and not a whole number of them
    std::vector<Block> blocks;
    std::thread([&] {
        for (int i = 0; i < kBlocks; ++i) {
            auto* p = static_cast<unsigned char*>(pool.Allocate(48));
            std::memset(p, static_cast<unsigned char>(i), 48);
            blocks.push_back({p, 48, static_cast<unsigned char>(i)});
        }
    }).join();
    std::size_t chunks = pool.GetStats().chunkBytes;
    int broken = 0;
    std::thread([&] {
        for (const Block& b : blocks) {
            if (!Intact(b)) ++broken;
            pool.Free(b.p, b.size);
        }
    }).join();
    EXPECT_EQ(broken, 0);
    std::vector<void*> again;
    std::thread([&] {
        for (int i = 0; i < kBlocks; ++i)
            again.push_back(pool.Allocate(40));  // the same class
    }).join();
    // The freed blocks, and no others: the freeing thread handed back all it kept.
    EXPECT_EQ(pool.GetStats().chunkBytes, chunks);
    std::vector<void*> freed;
    for (const Block& b : blocks)
        freed.push_back(b.p);
    std::sort(freed.begin(), freed.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, freed);
    EXPECT_EQ(pool.PooledCount(), 2u * kBlocks);
}

INSTANTIATE_TEST_SUITE_P(Caches, BlockAllocatorThreadsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

}  // namespace
