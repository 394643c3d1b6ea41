// The blocks that a read's records are made in: kept per size when freed on a thread that reads, handed out again,
// bounded per thread and freed with the thread.
#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

#include "protocol/our_serializer.h"
#include "protocol/record_blocks.h"
#include "wire_test/messages.h"
#include "wire_test_support.h"

namespace orbisk::wire_test {
namespace {

// On a thread of its own, whose blocks no other test has filled to the bound.
TEST(RecordBlocks, AFreedBlockIsHandedOutAgainOnlyForItsOwnSize) {
  std::thread([] {
    void* block = RecordBlocks::Take(100);
    RecordBlocks::Give(block, 100);
    EXPECT_EQ(RecordBlocks::KeptBytes(), 112U);

    void* other = RecordBlocks::Take(120);  // the next size up
    EXPECT_NE(other, block);
    void* again = RecordBlocks::Take(97);  // the same size
    EXPECT_EQ(again, block);
    EXPECT_EQ(RecordBlocks::KeptBytes(), 0U);
    RecordBlocks::Give(other, 120);
    RecordBlocks::Give(again, 97);

    // Larger blocks are the heap's.
    RecordBlocks::Give(RecordBlocks::Take(RecordBlocks::kLargestKept + 1), RecordBlocks::kLargestKept + 1);
    EXPECT_EQ(RecordBlocks::KeptBytes(), 112U + 128U);
  }).join();
}

TEST(RecordBlocks, AThreadKeepsNoMoreThanItsBound) {
  std::thread([] {
    std::vector<void*> blocks(RecordBlocks::kKeptBytes / RecordBlocks::kLargestKept + 50);
    for (auto& block : blocks) block = RecordBlocks::Take(RecordBlocks::kLargestKept);
    for (void* block : blocks) RecordBlocks::Give(block, RecordBlocks::kLargestKept);
    EXPECT_EQ(RecordBlocks::KeptBytes(), RecordBlocks::kKeptBytes);
  }).join();
}

TEST(RecordBlocks, ARecordInAReusedBlockHoldsOnlyWhatItsOwnBytesSay) {
  Lists full;
  for (int i = 0; i < 50; ++i) {
    auto inner = MakeRef<Inner>();
    inner->Value = i;
    inner->Name = "a name too long to sit inside the string " + std::to_string(i);
    full.Inners.push_back(inner);
  }
  full.Names = {"north", "south"};
  Lists bare;
  for (int i = 0; i < 50; ++i) {
    auto inner = MakeRef<Inner>();
    inner->Value = 1000 + i;
    bare.Inners.push_back(inner);
  }
  // The first read's records go back to the blocks; the second read is made in them.
  OurSerializer::Deserialize<Lists>(OurSerializer::Serialize(full)).Reset();
  const auto read = OurSerializer::Deserialize<Lists>(OurSerializer::Serialize(bare));
  ASSERT_EQ(read->Inners.size(), 50U);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(read->Inners[static_cast<std::size_t>(i)]->Value, 1000 + i);
    EXPECT_FALSE(read->Inners[static_cast<std::size_t>(i)]->Name.HasValue());
  }
  EXPECT_TRUE(read->Names.empty());
  EXPECT_EQ(WireOf(*read), WireOf(bare));
}

// A thread that reads records keeps the blocks of those it frees; one that reads none (a worker handed a reply to
// decode) keeps none, since no read of its own would take them again.
TEST(RecordBlocks, ARecordReadOnOneThreadMayBeFreedOnAnother) {
  const auto read = [] {
    Lists list;
    for (int i = 0; i < 20; ++i) {
      auto inner = MakeRef<Inner>();
      inner->Value = i;
      list.Inners.push_back(inner);
    }
    return OurSerializer::Deserialize<Lists>(OurSerializer::Serialize(list));
  };
  for (const bool reads : {false, true}) {
    SCOPED_TRACE(reads ? "a reading thread" : "a thread that reads nothing");
    std::size_t keptThere = 0;
    std::thread([&, held = read()]() mutable {
      if (reads) read().Reset();
      const std::size_t before = RecordBlocks::KeptBytes();
      held.Reset();
      keptThere = RecordBlocks::KeptBytes() - before;
    }).join();
    if (reads) {
      EXPECT_GE(keptThere, 20 * sizeof(Inner));
    } else {
      EXPECT_EQ(keptThere, 0U);
    }
  }
}

}  // namespace
}  // namespace orbisk::wire_test
