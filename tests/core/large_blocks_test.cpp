#include "core/large_blocks.h"

#include <gtest/gtest.h>

#include <unistd.h>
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
