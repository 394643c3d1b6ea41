#include "protocol/record_blocks.h"

#include <array>
#include <cstddef>
#include <new>

#include <sanitizer/asan_interface.h>

namespace orbisk {

namespace {

constexpr std::size_t kSizes = RecordBlocks::kLargestKept / RecordBlocks::kStep;

// A kept block's first bytes link it to the next one of its size.
struct FreeBlock {
  FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= RecordBlocks::kStep);

// Sizes 1 to kStep are kept as size 0, and so on; kSizes and beyond are not kept.
constexpr std::size_t SizeIndex(std::size_t bytes) noexcept {
  return bytes == 0 ? 0 : (bytes - 1) / RecordBlocks::kStep;
}
constexpr std::size_t SizeBytes(std::size_t index) noexcept { return (index + 1) * RecordBlocks::kStep; }

class ThreadBlocks {
 public:
  ThreadBlocks() = default;
  ThreadBlocks(const ThreadBlocks&) = delete;
  ThreadBlocks& operator=(const ThreadBlocks&) = delete;
  ~ThreadBlocks();

  void* Take(std::size_t index) noexcept {
    _reads = true;
    FreeBlock* block = _free[index];
    if (block == nullptr) return nullptr;
    ASAN_UNPOISON_MEMORY_REGION(block, SizeBytes(index));
    _free[index] = block->next;
    _keptBytes -= SizeBytes(index);
    return block;
  }
  // Only a thread that reads records keeps blocks: one that merely lets go of records read elsewhere (a worker
  // done with an area reply) would hold them with no read to hand them to.
  bool Keep(void* block, std::size_t index) noexcept {
    if (!_reads || _keptBytes + SizeBytes(index) > RecordBlocks::kKeptBytes) return false;
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = _free[index];
    ASAN_POISON_MEMORY_REGION(kept, SizeBytes(index));
    _free[index] = kept;
    _keptBytes += SizeBytes(index);
    return true;
  }
  std::size_t KeptBytes() const noexcept { return _keptBytes; }

 private:
  std::array<FreeBlock*, kSizes> _free{};
  std::size_t _keptBytes = 0;
  // Whether the thread has asked for a block.
  bool _reads = false;
};

// Set once the thread's lists are gone: records freed later in the thread's exit go straight to the heap. Trivially
// destroyed, so it can still be read then.
thread_local bool tListsGone = false;
thread_local ThreadBlocks tBlocks;

ThreadBlocks::~ThreadBlocks() {
  tListsGone = true;
  for (std::size_t index = 0; index < kSizes; ++index) {
    while (FreeBlock* block = _free[index]) {
      ASAN_UNPOISON_MEMORY_REGION(block, SizeBytes(index));
      _free[index] = block->next;
      ::operator delete(block);
    }
  }
  _keptBytes = 0;
}

}  // namespace

void* RecordBlocks::Take(std::size_t bytes) {
  const std::size_t index = SizeIndex(bytes);
  if (index >= kSizes) return ::operator new(bytes);
  if (!tListsGone) {
    if (void* block = tBlocks.Take(index)) return block;
  }
  // Always the whole size, so that any thread may keep the block once it is freed.
  return ::operator new(SizeBytes(index));
}

void RecordBlocks::Give(void* block, std::size_t bytes) noexcept {
  const std::size_t index = SizeIndex(bytes);
  if (index >= kSizes) {
    ::operator delete(block);
    return;
  }
  if (tListsGone || !tBlocks.Keep(block, index)) ::operator delete(block);
}

std::size_t RecordBlocks::KeptBytes() noexcept { return tListsGone ? 0 : tBlocks.KeptBytes(); }

}  // namespace orbisk
