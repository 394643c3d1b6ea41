#include "core/large_blocks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbisk {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ORBISK_OWN_ALLOCATOR 1
#endif
#endif

// Fills a block as a picture would, where the compiler cannot leave the block out.
[[maybe_unused]] void* Filled(std::size_t bytes, int value) {
  void* block = std::malloc(bytes);
  if (block) std::memset(block, value, bytes);
  asm volatile("" : : "r"(block) : "memory");
  return block;
}

#if !defined(ORBISK_OWN_ALLOCATOR) && defined(__GLIBC__)
std::size_t HeapCount() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  malloc_info(0, out);
  std::fclose(out);
  std::size_t heaps = 0;
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++heaps;
  std::free(text);
  return heaps;
}

// The heaps in use while `count` threads are alive at once, as the pool's workers are, each holding a block.
std::size_t HeapsWhileThreadsHoldBlocks(int count) {
  std::atomic<int> holding{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i)
    threads.emplace_back([&] {
      void* block = Filled(256 << 10, 1);
      ++holding;
      while (!done) std::this_thread::yield();
      std::free(block);
    });
  while (holding < count) std::this_thread::yield();
  const std::size_t during = HeapCount();
  done = true;
  for (std::thread& thread : threads) thread.join();
  return during;
}
#endif

// Threads that begin before the client is made (the window's, the sandbox's beside it) share the heaps too: the
// limit holds from the program's start, with nothing asked for.
TEST(LargeBlocks, ThreadsShareHeapsFromTheProgramsStart) {
#if defined(ORBISK_OWN_ALLOCATOR) || !defined(__GLIBC__)
  GTEST_SKIP() << "the sanitizers' allocator keeps blocks its own way";
#else
  EXPECT_LE(HeapsWhileThreadsHoldBlocks(12), kHeaps);
#endif
}

// Threads alive at once past the first few share heaps, where each took a heap of its own, whose free top stayed
// with the process.
TEST(LargeBlocks, ThreadsPastTheFirstFewShareHeaps) {
#if defined(ORBISK_OWN_ALLOCATOR) || !defined(__GLIBC__)
  GTEST_SKIP() << "the sanitizers' allocator keeps blocks its own way";
#else
  ASSERT_TRUE(KeepLargeBlocksWithTheSystem());
  const std::size_t before = HeapCount();
  EXPECT_LE(HeapsWhileThreadsHoldBlocks(12), std::max(before, kHeaps)) << before << " heaps before";
#endif
}

// Pictures decoded on one thread after another, as the pool decodes sprite pages over restarts: each, once freed, has
// gone back to the system, not into the heap of the thread that decoded it.
TEST(LargeBlocks, AFreedPictureGoesBackToTheSystemWhicheverThreadMadeIt) {
#if defined(ORBISK_OWN_ALLOCATOR) || !defined(__GLIBC__)
  GTEST_SKIP() << "the sanitizers' allocator keeps blocks its own way";
#else
  ASSERT_TRUE(KeepLargeBlocksWithTheSystem());
  constexpr std::size_t kPicture = std::size_t{12} << 20;  // a 2048 x 1536 page
  const std::size_t freeBefore = mallinfo2().fordblks;
  for (int round = 0; round < 4; ++round) {
    std::thread([&] {
      void* pixels = Filled(kPicture, round);
      ASSERT_NE(pixels, nullptr);
      EXPECT_GE(mallinfo2().hblkhd, kPicture) << "round " << round << ": carved from a heap";
      std::free(pixels);
    }).join();
  }
  EXPECT_LT(mallinfo2().fordblks, freeBefore + kPicture) << "freed pictures are still held";
#endif
}

#if !defined(ORBISK_OWN_ALLOCATOR) && defined(__GLIBC__)
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
#endif

// A game's many smaller blocks, freed when it ends, with one still held above them so that the heap cannot simply
// shrink: their pages go back once the game has ended, and the next game does not start on them.
TEST(LargeBlocks, PagesFreedBelowABlockStillHeldGoBackWhenTheGameEnds) {
#if defined(ORBISK_OWN_ALLOCATOR) || !defined(__GLIBC__)
  GTEST_SKIP() << "the sanitizers' allocator keeps blocks its own way";
#else
  constexpr std::size_t kBlock = 64 << 10, kBlocks = 192;  // 12 MB in all
  std::size_t given = 0;
  std::thread([&] {
    std::vector<void*> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(Filled(kBlock, 1));
    void* held = Filled(kBlock, 1);
    for (void* block : blocks) std::free(block);
    const std::size_t before = ResidentBytes();
    GiveFreePagesBack();
    const std::size_t after = ResidentBytes();
    given = before > after ? before - after : 0;
    std::free(held);
  }).join();
  EXPECT_GE(given, kBlock * kBlocks / 2) << "only " << given / 1024 << " KB went back";
#endif
}

}  // namespace
}  // namespace orbisk
