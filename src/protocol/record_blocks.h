// RecordBlocks: the memory of the records that a read makes.
//
// A full area of the map is thousands of records of a few hundred bytes, each made as one block (the record and its
// handle's count together) and freed together when the area is dropped. The general heap sorts and merges blocks of
// that size on every free and splits them again on the next read, which was about half of the time of a read. Each
// thread keeps the blocks freed on it in a list per size, up to kKeptBytes in all, and hands them out again; what is
// past the bound, larger than kLargestKept or asked for after the thread's lists are gone goes to the heap as before.
// A block may be freed on any thread: it joins that thread's lists if the thread reads records itself, and goes to
// the heap otherwise, so that the workers that drop the replies they decoded keep none.
//
// Under the address sanitizer a kept block is poisoned until it is handed out again, so that a record used after its
// last handle let go of it is still found (until its block is reused).
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "core/ref.h"

namespace orbisk {

class RecordBlocks final {
 public:
  // Blocks are kept in sizes of kStep bytes, up to kLargestKept.
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargestKept = 512;
  // What one thread keeps at most: a few full areas' worth.
  static constexpr std::size_t kKeptBytes = std::size_t{2} << 20;

  // A block of at least `bytes`, aligned for any record; throws std::bad_alloc as the heap does.
  static void* Take(std::size_t bytes);
  // Gives back a block of `bytes` from Take.
  static void Give(void* block, std::size_t bytes) noexcept;

  // The bytes this thread keeps for later reads.
  static std::size_t KeptBytes() noexcept;

  // The allocator of the records' handles: single records from the blocks, anything else from the heap.
  template <class T>
  struct Allocator {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "a record aligned beyond the heap's blocks");

    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>& /*other*/) noexcept {}  // NOLINT(google-explicit-constructor): rebinding

    T* allocate(std::size_t count) {
      if (count == 1) return static_cast<T*>(Take(sizeof(T)));
      return std::allocator<T>().allocate(count);
    }
    void deallocate(T* block, std::size_t count) noexcept {
      if (count == 1) {
        Give(block, sizeof(T));
      } else {
        std::allocator<T>().deallocate(block, count);
      }
    }
    template <class U>
    friend bool operator==(const Allocator& /*a*/, const Allocator<U>& /*b*/) noexcept {
      return true;
    }
  };
};

// A new record for a read to fill, in a block of the reading thread.
template <class T>
Ref<T> MakeRecord() {
  return Ref<T>(std::allocate_shared<T>(RecordBlocks::Allocator<T>()));
}

}  // namespace orbisk
