/*
 * Exercises the core containers and small value helpers one by one: queues, a container keyed by
 * type, tuples, lazy values, read-only views and key comparison. Much of it pins down the edges,
 * such as empty queues, missing keys, failed computations and null keys, and which error each one
 * raises.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "core/container.h"
#include "core/errors.h"
#include "core/generic_compare.h"
#include "core/lazy.h"
#include "core/linked_queue.h"
#include "core/priority_queue_comparable.h"
#include "core/ro_dict.h"
#include "core/ro_list.h"
#include "core/tuple.h"

namespace orbisk {
namespace {

// Copies through the iterators, so the queue keeps its items and can be used further after a
// check.
template <class T>
std::vector<T> Items(const LinkedQueue<T>& queue) {
  return {queue.begin(), queue.end()};
}

TEST(LinkedQueue, FirstInFirstOutAndRemovalFromTheMiddle) {
  LinkedQueue<std::string> queue;
  EXPECT_THROW(queue.Dequeue(), InvalidOperationError);
  EXPECT_THROW(queue.Peek(), InvalidOperationError);
  queue.Clear();
  for (const char* item : {"A", "B", "C"}) queue.Enqueue(item);
  EXPECT_TRUE(queue.Remove("B"));
  EXPECT_FALSE(queue.Remove("B"));
  EXPECT_EQ(Items(queue), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(queue.Dequeue(), "A");
  EXPECT_EQ(queue.Peek(), "C");
  EXPECT_EQ(queue.Count(), 1);
}

TEST(LinkedQueue, RemoveAtRemovesTheItemAtTheIndexEvenWithEqualItemsBefore) {
  struct Case {
    std::vector<std::string> items;
    int index;
    std::vector<std::string> left;
  };
  // In X, Y, X, removing index 2 must leave X, Y; a search for an equal value would take the first
  // X and leave Y, X. The index -4 acts like 0 and removes the head.
  for (const auto& [items, index, left] : {
           Case{{"A", "B", "C"}, 2, {"A", "B"}},
           Case{{"X", "Y", "X"}, 2, {"X", "Y"}},
           Case{{"X", "Y", "X"}, 0, {"Y", "X"}},
           Case{{"X", "Y", "X"}, -4, {"Y", "X"}},
       }) {
    LinkedQueue<std::string> queue;
    for (const auto& item : items) queue.Enqueue(item);
    EXPECT_TRUE(queue.RemoveAt(index));
    EXPECT_EQ(Items(queue), left) << index;
  }
  LinkedQueue<int> queue;
  queue.Enqueue(1);
  // An index equal to the count is already past the end: the call throws and the queue keeps its
  // item.
  EXPECT_THROW(queue.RemoveAt(1), InvalidOperationError);
  EXPECT_EQ(queue.Count(), 1);
}

TEST(PriorityQueueComparable, DequeuesSmallestFirst) {
  PriorityQueueComparable<int> queue;
  for (int v : {5, 1, 4, 2, 3, 1}) queue.Enqueue(v);
  std::vector<int> order;
  while (queue.Count() > 0) order.push_back(queue.Dequeue());
  EXPECT_EQ(order, (std::vector<int>{1, 1, 2, 3, 4, 5}));
  // An empty priority queue raises an out-of-range error, where the linked queue raises an invalid
  // operation.
  EXPECT_THROW(queue.Dequeue(), ArgumentOutOfRangeError);
  EXPECT_THROW(queue.Peek(), ArgumentOutOfRangeError);
}

struct Service {
  virtual ~Service() = default;
};
struct MapService : Service {};
struct FancyMapService : MapService {};
struct Audio : Service {
  explicit Audio(int v) : volume(v) {}
  int volume;
};

TEST(Container, OneValuePerExactRunTimeType) {
  Container<Service> container;
  container.Map(MakeRef<Audio>(1));
  // The second Audio replaces the first because both have the same run-time type. With the map
  // service added below, the count is therefore 2, not 3.
  container.Map(MakeRef<Audio>(2));
  // Held through a base reference, so the container can find the key only from the object's
  // run-time type.
  Ref<Service> fancy = MakeRef<FancyMapService>();
  container.Map(fancy);
  EXPECT_EQ(container.Count(), 2u);
  EXPECT_EQ(container.Get<Audio>()->volume, 2);
  EXPECT_TRUE(Same(container.Get<FancyMapService>(), fancy));
  EXPECT_TRUE(container.Get<MapService>().IsEmpty());  // stored under its own type, not its base
  EXPECT_TRUE(Same(container.Get(RuntimeType::Of<FancyMapService>()), fancy));
  EXPECT_TRUE(container.Get(RuntimeType::Of<Service>()).IsEmpty()) << "T itself is a type it may be asked for";
  struct Stranger {};
  try {
    container.Get(RuntimeType::Of<Stranger>());
    ADD_FAILURE() << "a type that does not derive from the container's passed";
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "this expression must be true");
  }
  EXPECT_THROW(container.Map(Ref<Service>()), ArgumentNullError);
  container.Dispose();
  EXPECT_TRUE(container.Get<Audio>().IsEmpty());
  // Disposing must drop the container's reference, which leaves this local one as the sole owner.
  EXPECT_EQ(fancy.Shared().use_count(), 1);
}

TEST(Tuple, CreateTakesTheTypesOfItsItems) {
  auto pair = Tuple<>::Create(std::string("gold"), 7);
  static_assert(std::is_same_v<decltype(pair), Tuple<std::string, int>>);
  pair.Item2 = 8;
  EXPECT_EQ(pair.Item1, "gold");
  EXPECT_EQ(pair.Item2, 8);
}

TEST(Lazy, ComputesOnceAndRetriesAfterAFailure) {
  int calls = 0;
  // The first call throws and nothing is stored, so the second computes 7 and the third reads it
  // back: two calls in all.
  Lazy<int> lazy([&] {
    if (++calls == 1) throw std::runtime_error("first call fails");
    return 7;
  });
  EXPECT_FALSE(lazy.IsValueCreated());
  EXPECT_THROW(lazy.Value(), std::runtime_error);
  EXPECT_EQ(lazy.Value(), 7);
  EXPECT_EQ(lazy.Value(), 7);
  EXPECT_EQ(calls, 2);

  std::atomic<int> concurrent{0};
  // Were the function to run more than once among the four threads, the counter would pass 1 and
  // the last check would fail.
  Lazy<int> shared([&] { return ++concurrent; });
  std::vector<std::thread> readers;
  readers.reserve(4);
  for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(shared.Value(), 1); });
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(concurrent, 1);
}

struct Record {
  std::vector<int> items;
  std::map<std::string, int> scores;
};

TEST(ReadOnlyViews, ShowTheOwnersChangesAndKeepTheirTargetAlive) {
  auto record = MakeRef<Record>();
  // Both views are made while the record is still empty, so the values read later prove that they
  // look at the record and hold no copy.
  auto list = RoList<int>::Of(record, &Record::items);
  auto dict = RoDict<std::string, int, std::map<std::string, int>>::Of(record, &Record::scores);
  record->items.push_back(4);
  record->scores["gold"] = 9;
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], 4);
  EXPECT_EQ(list.IndexOf(4), 0);
  EXPECT_THROW(list[1], IndexOutOfRangeError);
  EXPECT_TRUE(RoList<int>::IsReadOnly());
  EXPECT_EQ(dict["gold"], 9);
  EXPECT_TRUE(dict.Contains({"gold", 9}));
  // TryGetValue reports a missing key with a null pointer, while the index operator throws.
  EXPECT_EQ(dict.TryGetValue("wood"), nullptr);
  EXPECT_THROW(dict["wood"], KeyNotFoundError);
  EXPECT_EQ(dict.Keys(), std::vector<std::string>{"gold"});

  record.Reset();  // the views still hold the record
  EXPECT_EQ(list[0], 4);
  EXPECT_EQ(dict.Count(), 1);
}

struct Requirement {
  std::optional<int> kind;
};

TEST(GenericCompare, ComparesByKeyAndNullKeysEqualNothing) {
  GenericCompare<Requirement, std::optional<int>> compare([](const Requirement& r) { return r.kind; });
  auto one = MakeRef<Requirement>(1), otherOne = MakeRef<Requirement>(1), two = MakeRef<Requirement>(2);
  auto none = MakeRef<Requirement>(std::nullopt), otherNone = MakeRef<Requirement>(std::nullopt);
  EXPECT_TRUE(compare.Equals(one, otherOne));
  EXPECT_FALSE(compare.Equals(one, two));
  EXPECT_TRUE(compare.Equals(Ref<Requirement>(), Ref<Requirement>()));
  EXPECT_FALSE(compare.Equals(one, Ref<Requirement>()));
  EXPECT_FALSE(compare.Equals(Ref<Requirement>(), one));
  EXPECT_FALSE(compare.Equals(none, otherNone));
  // A null key has no hash, so an item without a kind cannot be looked up in a hashed set.
  EXPECT_THROW(compare.GetHashCode(none), NullReferenceError);

  // The one comparer serves as both hash and equality, after the initial bucket count of 8. A
  // different object with the same kind, 1, is therefore found.
  std::unordered_set<Ref<Requirement>, decltype(compare), decltype(compare)> set(8, compare, compare);
  set.insert(one);
  EXPECT_TRUE(set.contains(otherOne));
  EXPECT_FALSE(set.contains(two));
}

}  // namespace
}  // namespace orbisk
