/*
 * Ends lifetimes in many orders and checks which cleanup actions run, how often and in what
 * sequence. A definition is the side that ends a scope, while the lifetime it hands out is where
 * actions, brackets and children are attached. Most tests append to a string or a list from those
 * actions and compare it after Terminate. Weak pointers show whether an ended scope has let go of
 * what its actions captured.
 */
#include "core/lifetime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/empty_action.h"
#include "core/errors.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(Lifetime, ActionsRunNewestFirstAndAFailingOneIsLogged) {
  LogCapture log;
  auto def = Lifetimes::Define(Lifetime::Eternal(), "test");
  std::string order;
  def.Lifetime().AddAction([&] { order += "A"; });
  // The failing action sits between the other two in running order, so the A at the end of CBA
  // shows that an exception does not stop the older actions.
  def.Lifetime().AddAction([&] {
    order += "B";
    throw InvalidOperationError("boom");
  });
  def.Lifetime().AddAction([&] { order += "C"; });
  def.Terminate();
  EXPECT_EQ(order, "CBA");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Exception in lifetime termination action"), std::string::npos);
  EXPECT_NE(log.Errors()[0].find("boom"), std::string::npos);

  def.Terminate();  // a second end runs nothing and throws nothing
  EXPECT_EQ(order, "CBA");
  log.ExpectErrors(1);
}

TEST(Lifetime, AddingToAnEndedLifetimeFails) {
  auto def = Lifetimes::Define(Lifetime::Eternal());
  def.Terminate();
  try {
    def.Lifetime().AddAction([] {});
    FAIL();
  } catch (const ObjectDisposedError& e) {
    // Both spaces belong to the expected text; this definition was made without a name.
    EXPECT_EQ(e.Message(), "The  lifetime has already been terminated.");
    EXPECT_EQ(e.ObjectName(), "Lifetime");
  }
  bool opened = false;
  // The ended check comes before the opening action, so nothing is opened that would have no end
  // to close it.
  EXPECT_THROW(def.Lifetime().AddBracket([&] { opened = true; }, [] {}), ObjectDisposedError);
  EXPECT_FALSE(opened);
  // This lifetime has ended too, yet the null action is what gets reported: the argument is
  // checked first.
  EXPECT_THROW(def.Lifetime().AddAction(nullptr), ArgumentNullError);
}

TEST(Lifetime, EternalDropsActionsButOpensBrackets) {
  bool opened = false, closed = false;
  Lifetime::Eternal().AddBracket([&] { opened = true; }, [&] { closed = true; });
  // Ending the eternal definition does nothing, so the closing action of the bracket above does
  // not run.
  LifetimeDefinition::Eternal().Terminate();
  EXPECT_TRUE(opened);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(Lifetime::Eternal().IsTerminated());
  EXPECT_FALSE(Same(Lifetime::Eternal(), LifetimeDefinition::Eternal().Lifetime()));
}

TEST(Lifetime, NestedEndsWithParentAndLaterScopesEndFirst) {
  auto root = Lifetimes::Define(Lifetime::Eternal(), "Game");
  std::string order;
  root.Lifetime().AddAction([&] { order += "root-old "; });
  auto child = Lifetimes::Define(root.Lifetime(), "child");
  child.Lifetime().AddAction([&] { order += "child "; });
  // Added after the child was attached, so it runs before the child ends. The child takes its turn
  // in the parent's list like any other entry.
  root.Lifetime().AddAction([&] { order += "root-new "; });
  root.Terminate();
  EXPECT_EQ(order, "root-new child root-old ");
  EXPECT_TRUE(child.IsTerminated());

  auto late = Lifetimes::Define(root.Lifetime());  // under an ended parent: born ended, no error
  EXPECT_TRUE(late.IsTerminated());
  // A default-built lifetime counts as null and is refused, whereas an ended parent is accepted.
  EXPECT_THROW(Lifetimes::Define(Lifetime()), ArgumentNullError);
}

// A long-lived lifetime must not grow with short-lived children: each child that ends first leaves no entry.
TEST(Lifetime, ShortLivedChildrenLeaveNoTrace) {
  auto root = Lifetimes::Define(Lifetime::Eternal());
  std::weak_ptr<int> witness;
  for (int i = 0; i < 10000; ++i) {
    auto child = Lifetimes::Define(root.Lifetime());
    auto payload = std::make_shared<int>(i);
    witness = payload;
    child.Lifetime().AddAction([payload] {});
    child.Terminate();
  }
  // The local pointer went out of scope with its round, so the weak pointer would still be alive
  // if the root had kept the last child's action.
  EXPECT_TRUE(witness.expired());
  std::string order;
  root.Lifetime().AddAction([&] { order += "only"; });
  root.Terminate();
  EXPECT_EQ(order, "only");
}

// Children of a long-lived lifetime end in any order, between its own actions; what is left still runs once each,
// newest first, and nothing that ended early runs again.
TEST(Lifetime, ChildrenEndingInAnyOrderLeaveTheRestInOrder) {
  LogCapture log;
  auto root = Lifetimes::Define(Lifetime::Eternal());
  std::vector<LifetimeDefinition> children;
  std::vector<int> ran;
  for (int i = 0; i < 40; ++i) {
    children.push_back(Lifetimes::Define(root.Lifetime()));
    children.back().Lifetime().AddAction([&ran, i] { ran.push_back(i); });
    // Every fourth child is followed by an action of the root's own, numbered from 1000. Running
    // newest first, 1036 therefore comes just before child 36.
    if (i % 4 == 0) root.Lifetime().AddAction([&ran, i] { ran.push_back(1000 + i); });
  }
  std::vector<int> expected;
  // These 24 children end out of order, with the first, the last and runs of neighbours among
  // them, so gaps of several shapes open between the root's remaining entries.
  for (int i : {3, 17, 0, 39, 8, 9, 10, 11, 25, 1, 2, 30, 31, 33, 4, 5, 6, 7, 12, 13, 14, 15, 16, 18}) {
    children[static_cast<std::size_t>(i)].Terminate();
    expected.push_back(i);
  }
  EXPECT_EQ(ran, expected);
  // Attached after the gaps were made, this child must still count as the newest, so 99 leads the
  // final list and does not turn up in an older entry's place.
  children.push_back(Lifetimes::Define(root.Lifetime()));
  children.back().Lifetime().AddAction([&ran] { ran.push_back(99); });
  // Cleared so that the next comparison would show any child that ran a second time.
  ran.clear();
  root.Terminate();
  EXPECT_EQ(ran, (std::vector<int>{99,   38, 37, 1036, 36, 35,   34, 1032, 32,   29,   1028, 28,   27,  26,
                                   1024, 24, 23, 22,   21, 1020, 20, 19,   1016, 1012, 1008, 1004, 1000}));
  EXPECT_TRUE(log.Errors().empty());
}

TEST(Lifetime, IntersectionEndsWithEitherAndDetachesFromTheOther) {
  auto a = Lifetimes::Define(Lifetime::Eternal());
  auto b = Lifetimes::Define(Lifetime::Eternal());
  auto both = Lifetimes::CreateIntersection({a.Lifetime(), b.Lifetime()});
  auto payload = std::make_shared<int>(1);
  std::weak_ptr<int> witness = payload;
  both.Lifetime().AddAction([p = std::move(payload)] {});
  b.Terminate();
  EXPECT_TRUE(both.IsTerminated());
  // The definition is still in scope and the first parent has not ended, yet the payload is gone:
  // ending drops the actions along with what they captured.
  EXPECT_TRUE(witness.expired());

  // The eternal member never ends, so the other one alone decides when this intersection does.
  auto withEternal = Lifetimes::CreateIntersection({a.Lifetime(), Lifetime::Eternal()});
  a.Terminate();
  EXPECT_TRUE(withEternal.IsTerminated());

  auto c = Lifetimes::Define(Lifetime::Eternal());
  // The second lifetime ended above. An intersection with an ended member throws, unlike Define
  // under an ended parent, which returns a definition already ended.
  EXPECT_THROW(Lifetimes::CreateIntersection({c.Lifetime(), b.Lifetime()}), ObjectDisposedError);
  EXPECT_THROW(Lifetimes::CreateIntersection({c.Lifetime(), Lifetime()}), ArgumentNullError);
}

TEST(Lifetime, TheSharedNoOpIsNeverStored) {
  auto def = Lifetimes::Define(Lifetime::Eternal());
  std::string order;
  def.Lifetime().AddAction(EmptyAction::Instance());
  // The opening action is the no-op, but the closing one must still be registered and run.
  def.Lifetime().AddBracket(EmptyAction::Instance(), [&] { order += "closed"; });
  def.Terminate();
  EXPECT_EQ(order, "closed");
}

TEST(Lifetime, UtlsAddKeepsAnItemForTheSpanOfALifetime) {
  std::vector<int> listeners;
  auto def = Lifetimes::Define(Lifetime::Eternal());
  // The item goes in at once and comes out when the lifetime ends, so the vector must still exist
  // at that moment.
  LifetimeUtls::Add(listeners, def.Lifetime(), 7);
  EXPECT_EQ(listeners, std::vector<int>{7});
  def.Terminate();
  EXPECT_TRUE(listeners.empty());
}

TEST(Lifetime, ConcurrentAddAndTerminateEitherRunsOrFails) {
  for (int round = 0; round < 50; ++round) {
    auto def = Lifetimes::Define(Lifetime::Eternal());
    std::atomic<int> ran{0}, refused{0}, added{0};
    std::thread adder([&] {
      // Terminate may land anywhere among these 200 calls; the rounds repeat the race to meet
      // different timings.
      for (int i = 0; i < 200; ++i) {
        try {
          def.Lifetime().AddAction([&] { ++ran; });
          ++added;
        } catch (const ObjectDisposedError&) {
          ++refused;
        }
      }
    });
    auto child = Lifetimes::Define(def.Lifetime());
    def.Terminate();
    adder.join();
    // Compared after the join, when both counts are final. An action that was accepted but never
    // run, or refused and run anyway, would make them differ.
    EXPECT_EQ(ran.load(), added.load());
    EXPECT_EQ(added + refused, 200);
    EXPECT_TRUE(child.IsTerminated());
  }
}

}  // namespace
}  // namespace orbisk
