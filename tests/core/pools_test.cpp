/*
 * Exercises the reuse of lists and objects through free lists, and iteration by index over several
 * containers. A popped item belongs to the caller until it is pushed back, and the tests follow
 * free counts, storage addresses and creation counts to prove reuse. The list pools are reached
 * through static calls and keep their state between tests, whereas each PoolFactory is a local
 * object with its own free list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/indexed_sequence.h"
#include "core/list_pool.h"
#include "core/pool_factory.h"
#include "core/ref.h"
#include "core/ro_list.h"

namespace orbisk {
namespace {

// A pool per test, so that tests see only their own free lists.
template <int N>
struct Tag {
  int value;
};

TEST(ListPool, ReusesClearedListsWithTheirCapacity) {
  using Pool = ListPool<Tag<1>>;
  std::vector<Tag<1>> first = Pool::Pop();
  EXPECT_TRUE(first.empty());
  // A list made without a requested size starts with room for eight items.
  EXPECT_EQ(first.capacity(), 8u);
  first.resize(16);
  // Kept to recognise the buffer after it has gone through the pool.
  const Tag<1>* storage = first.data();
  Pool::Push(std::move(first));
  EXPECT_EQ(Pool::FreeCount(), 1u);

  std::vector<Tag<1>> again = Pool::Pop(4);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(again.data(), storage);  // the same storage, not shrunk
  EXPECT_GE(again.capacity(), 16u);
  Pool::Push(std::move(again));
  // A request beyond the pooled capacity must still be met, so the list handed out has room for at
  // least 20.
  EXPECT_GE(Pool::Pop(20).capacity(), 20u);

  // A moved-from list holds nothing and is not kept twice.
  std::vector<Tag<1>> moved = Pool::Pop();
  std::vector<Tag<1>> keeper = std::move(moved);
  Pool::Push(std::move(keeper));
  Pool::Push(std::move(moved));  // NOLINT(bugprone-use-after-move): the point of the test
  EXPECT_EQ(Pool::FreeCount(), 1u);
}

TEST(ListPool, FilledAndScopedLists) {
  std::vector<int> source{3, 1, 2};
  std::vector<int> filled = ListPool<int>::PopFilled(source);
  EXPECT_EQ(filled, source);
  ListPool<int>::Push(std::move(filled));
  // ListPool<int> is shared by the whole process, so the checks compare with this count rather
  // than a fixed one. The push above guarantees at least one free list to lend.
  size_t free = ListPool<int>::FreeCount();
  try {
    // Takes its list from the pool on construction and returns it on destruction, so the throw
    // below cannot lose it.
    PooledList<int> lent;
    lent->push_back(1);
    EXPECT_EQ(ListPool<int>::FreeCount(), free - 1);
    throw InvalidOperationError("leaving the scope");
  } catch (const InvalidOperationError&) {
  }
  EXPECT_EQ(ListPool<int>::FreeCount(), free);
}

TEST(IndexedSequence, WalksByIndexAndSeesItemsAppendedDuringTheWalk) {
  std::vector<std::string> list{"a", "b", "c"};
  std::string seen;
  // The item is copied on purpose: a reference into the vector would dangle after the push_back
  // below.
  for (std::string item : ListPool<std::string>::Enumerable(list)) {
    seen += item;
    if (item == "b") list.push_back("d");  // reallocates: walking by index stays sound
  }
  EXPECT_EQ(seen, "abcd");

  std::array<int, 3> array{1, 2, 3};
  int sum = 0;
  for (int v : EnumerablePool::Enumerator(array)) sum += v;
  EXPECT_EQ(sum, 6);

  std::vector<int> empty;
  auto sequence = EnumerablePool::Enumerator(empty);
  EXPECT_TRUE(sequence.begin() == sequence.end());

  auto shared = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
  // The view shares ownership of the vector, so the items stay alive while it is walked.
  RoList<int> view{std::shared_ptr<const std::vector<int>>(shared)};
  sum = 0;
  for (int v : EnumerablePool::Enumerator<int>(view)) sum += v;
  EXPECT_EQ(sum, 9);
}

struct Cell {
  int id;
};

TEST(PoolFactory, PopsFreeItemsBeforeMakingNewOnesAndRefusesDoublePush) {
  int made = 0;
  // Counts the factory's calls, so an unchanged count after a Pop proves that a free item was
  // reused.
  PoolFactory<Ref<Cell>> pool([&] { return MakeRef<Cell>(++made); });
  Ref<Cell> a = pool.Pop();
  EXPECT_EQ(made, 1);
  pool.Push(a);
  // Compares identity, not content: the very object pushed must come back.
  EXPECT_TRUE(Same(pool.Pop(), a));
  EXPECT_EQ(made, 1);

  pool.Push(a);
  // Accepting the same item twice would later hand one object to two holders. The refusal leaves
  // the free list unchanged.
  EXPECT_THROW(pool.Push(a), ArgumentError);
  EXPECT_EQ(pool.FreeCount(), 1u);
  EXPECT_THROW(pool.Push(Ref<Cell>()), ArgumentNullError);
  EXPECT_EQ(pool.FreeCount(), 1u);
}

TEST(PoolFactory, PurgeHandsOutItemsNewestFirst) {
  std::vector<int> purged;
  // The second callback sees each item as Purge drops it; here it records the ids to reveal the
  // order.
  PoolFactory<std::unique_ptr<Cell>> pool([] { return std::make_unique<Cell>(0); },
                                          [&](std::unique_ptr<Cell>& cell) { purged.push_back(cell->id); });
  for (int id : {1, 2, 3}) pool.Push(std::make_unique<Cell>(id));
  pool.Purge();
  // Items were pushed as 1, 2, 3 and leave from the end of the free list.
  EXPECT_EQ(purged, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(pool.FreeCount(), 0u);

  // The purge callback is optional; without one, Purge still empties the pool.
  PoolFactory<std::shared_ptr<Cell>> plain([] { return std::make_shared<Cell>(0); });
  plain.Push(std::make_shared<Cell>(1));
  plain.Purge();
  EXPECT_EQ(plain.FreeCount(), 0u);
}

}  // namespace
}  // namespace orbisk
