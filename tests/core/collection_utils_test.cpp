/*
 * Covers backward search in lists, helpers for sequences that may be null, string tests and the
 * recognisable do-nothing action. The cases concentrate on bounds, null input and identity as
 * opposed to equality.
 */
#include "core/collection_utils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/empty_action.h"
#include "core/errors.h"
#include "core/reference_equality_comparer.h"
#include "core/sequence_ex.h"
#include "core/string_util.h"

namespace orbisk {
namespace {

TEST(CollectionUtils, LastIndexOfSearchesBackwardsWithinItsBounds) {
  auto a = MakeRef<std::string>("a"), b = MakeRef<std::string>("b");
  std::vector<Ref<std::string>> list{a, b, a};
  const auto& identity = ReferenceEqualityComparer<Ref<std::string>>::Default();
  // An empty list gives -1 before the start is checked; 5 would otherwise be out of range.
  EXPECT_EQ(CollectionUtils::LastIndexOf(std::vector<Ref<std::string>>{}, a, identity, 5, -1), -1);
  EXPECT_EQ(CollectionUtils::LastIndexOf(list, a, identity), 2);
  // From index 1 backwards, a count of -1 means no limit, so the search reaches the item at 0. A
  // count of 1 looks at index 1 alone, finds b there and gives -1.
  EXPECT_EQ(CollectionUtils::LastIndexOf(list, a, identity, 1, -1), 0);
  EXPECT_EQ(CollectionUtils::LastIndexOf(list, a, identity, 1, 1), -1);
  EXPECT_EQ(CollectionUtils::LastIndexOf(list, MakeRef<std::string>("a"), identity), -1);  // equal is not same
  struct Bad {
    int start, count;
    const char* param;
  };
  // Three items allow starts up to 2. From start 1 only two items lie at or before it, so a count
  // of 3 is too many, and -2 is below the no-limit value.
  for (auto [start, count, param] : {Bad{3, -1, "startSearchFromElement"}, Bad{-2, -1, "startSearchFromElement"},
                                     Bad{1, 3, "howManyElementsToSearch"}, Bad{1, -2, "howManyElementsToSearch"}}) {
    try {
      CollectionUtils::LastIndexOf(list, a, identity, start, count);
      ADD_FAILURE() << start << ", " << count;
    } catch (const ArgumentOutOfRangeError& error) {
      EXPECT_EQ(error.ParamName(), param);
    }
  }
}

TEST(CollectionUtils, SequencesThatMayBeAbsent) {
  const std::vector<int>* absent = nullptr;
  std::vector<int> numbers{1, 2, 3};
  EXPECT_EQ(IEnumerableExtensions::Count(absent), 0);
  EXPECT_FALSE(IEnumerableExtensions::Contains(absent, 1));
  EXPECT_EQ(IEnumerableExtensions::Count(&numbers), 3);
  EXPECT_TRUE(IEnumerableExtensions::Contains(numbers, 2));

  std::vector<int> seen;
  // The callback's error passes straight through and ends the loop, so 3 is never visited.
  EXPECT_THROW(CollectionUtils::ForEach(numbers,
                                        [&](int v) {
                                          seen.push_back(v);
                                          if (v == 2) throw std::runtime_error("stop");
                                        }),
               std::runtime_error);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  // Counting and searching treat a null sequence as empty, but iterating over one throws.
  EXPECT_THROW(CollectionUtils::ForEach(absent, [](int) {}), ArgumentNullError);
}

TEST(CollectionUtils, StringTestsAndTheEmptyAction) {
  EXPECT_TRUE(StringUtil::IsNullOrEmpty(""));
  EXPECT_FALSE(StringUtil::IsNullOrEmpty(" "));
  EXPECT_TRUE(StringUtil::IsNullOrEmpty(std::optional<std::string>()));
  EXPECT_TRUE(StringUtil::IsNotEmpty(std::optional<std::string>("x")));

  std::function<void()> copy = EmptyAction::Instance();
  // The action is still recognised after being copied into a std::function, while another lambda
  // with an empty body is not.
  EXPECT_TRUE(EmptyAction::IsEmptyAction(copy));
  EXPECT_FALSE(EmptyAction::IsEmptyAction([] {}));
  EXPECT_FALSE(EmptyAction::IsEmptyAction(nullptr));
}

}  // namespace
}  // namespace orbisk
