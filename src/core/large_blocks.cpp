#include "core/large_blocks.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbisk {
namespace {
std::atomic<bool> g_asked{false};
}  // namespace

bool KeepLargeBlocksWithTheSystem() noexcept {
#if defined(__GLIBC__)
  // A fixed bar also keeps the allocator from moving it again. The heap's free top is given back past twice the bar,
  // as the allocator's own rule would have it, so that the frame's buffers of a few megabytes, freed and asked for
  // again in the next frame, are not returned and faulted in each time.
  const bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes)) == 1;
  const bool trimmed = mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kLargeBlockBytes)) == 1;
  // Each heap keeps a free top below that bar, which giving the free pages back does not reach. With a heap for each
  // thread, as the allocator gives up to eight a processor, each of the pool's workers kept what its busiest moment
  // left there for good; threads past the first few share heaps instead.
  const bool shared = mallopt(M_ARENA_MAX, static_cast<int>(kHeaps)) == 1;
  return mapped && trimmed && shared;
#else
  return false;
#endif
}

void GiveFreePagesBack() noexcept {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void AskToGiveFreePagesBack() noexcept { g_asked.store(true, std::memory_order_relaxed); }

bool TakeAskToGiveFreePagesBack() noexcept { return g_asked.exchange(false, std::memory_order_relaxed); }

namespace {
// Set as the program starts, before any thread: the allocator gives each thread that allocates a heap of its own
// while there are fewer than its limit, and keeps every heap it made. Set only when the client loop was made, it left
// the hour's play under the tests' harness eight heaps, taken by threads begun before it, each with a free top that
// no give-back reaches.
[[maybe_unused]] const bool g_keptFromTheStart = KeepLargeBlocksWithTheSystem();
}  // namespace

}  // namespace orbisk
