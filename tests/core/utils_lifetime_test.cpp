/*
 * Checks lifetimes that end with a string value, which is handed to each action as it runs. A
 * definition ends its lifetime, while actions, brackets and children are registered through the
 * lifetime it gives out. Registration order is the order of the run.
 */
#include "core/utils/lifetime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"

namespace orbisk {
namespace {

using Scope = utils::Lifetime<std::string>;

TEST(UtilsLifetime, ActionsRunOldestFirstWithTheValueOnce) {
  Scope::Definition definition("screen");
  std::string calls;
  definition.Lifetime().AddAction([&](const std::string& v) { calls += "1" + v; });
  auto opened = false;
  definition.Lifetime().AddBracket([&] { opened = true; }, [&](const std::string& v) { calls += "2" + v; });
  EXPECT_TRUE(opened);
  // The child takes its place in the parent's order and ends with the parent's value, which is why
  // "cx" comes last.
  auto child = Scope::Define(definition.Lifetime(), "child");
  child.Lifetime().AddAction([&](const std::string& v) { calls += "c" + v; });
  auto bridge = definition.Lifetime().LifeTime();
  EXPECT_TRUE(Same(bridge, definition.Lifetime().LifeTime()));

  definition.Terminate("x");
  // A second end does nothing, so "y" reaches no action.
  definition.Terminate("y");
  EXPECT_EQ(calls, "1x2xcx");
  EXPECT_TRUE(child.IsTerminated());
  EXPECT_TRUE(bridge.IsTerminated());

  definition.Lifetime().AddBracket([&] { calls += "late"; }, [](const std::string&) {});
  EXPECT_EQ(calls, "1x2xcx");  // after the end a bracket neither opens nor registers
}

TEST(UtilsLifetime, DuplicateActionsAndAFailingOneStopTheRun) {
  Scope::Definition definition("d");
  auto action = std::make_shared<const Scope::Action>([](const std::string&) {});
  definition.Lifetime().AddAction(action);
  // The same shared action is refused the second time.
  EXPECT_THROW(definition.Lifetime().AddAction(action), ArgumentError);

  std::string calls;
  // The exception leaves Terminate, and actions registered after this one are not run.
  definition.Lifetime().AddAction([&](const std::string&) { throw IoError("stop"); });
  definition.Lifetime().AddAction([&](const std::string&) { calls += "never"; });
  EXPECT_THROW(definition.Terminate("v"), IoError);
  EXPECT_EQ(calls, "");
}

TEST(UtilsLifetime, IntersectionEndsWithTheFirstInputsValue) {
  Scope::Definition a("a"), b("b");
  auto both = Scope::Intersection({a.Lifetime(), b.Lifetime()});
  std::string seen;
  both.Lifetime().AddAction([&](const std::string& v) { seen += v; });
  // The first input to end supplies the value; the later end of the other adds nothing.
  b.Terminate("from b");
  a.Terminate("from a");
  EXPECT_EQ(seen, "from b");
}

}  // namespace
}  // namespace orbisk
