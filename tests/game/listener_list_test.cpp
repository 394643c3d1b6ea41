// The listener list's copy: a component cloned from a template must not hear, nor tell, the template's listeners.
#include <gtest/gtest.h>

#include "core/lifetime.h"
#include "game/listener_list.h"

namespace orbisk {
namespace {

TEST(ListenerList, ACopyStartsWithNoListenersAndKeepsItsOwn) {
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  ListenerList<int> original("{0}");
  int heardByOriginal = 0;
  original.Add(owner.Lifetime(), owner.Lifetime(), [&](const int&) { ++heardByOriginal; });

  ListenerList<int> copy(original);
  int heardByCopy = 0;
  copy.Add(owner.Lifetime(), owner.Lifetime(), [&](const int&) { ++heardByCopy; });
  copy.Fire(1);
  EXPECT_EQ(heardByOriginal, 0);
  EXPECT_EQ(heardByCopy, 1);
  original.Fire(2);
  EXPECT_EQ(heardByOriginal, 1);
  EXPECT_EQ(heardByCopy, 1);

  copy = original;
  copy.Fire(3);
  EXPECT_EQ(heardByOriginal, 1);
  EXPECT_EQ(heardByCopy, 1);
  owner.Terminate();
}

}  // namespace
}  // namespace orbisk
