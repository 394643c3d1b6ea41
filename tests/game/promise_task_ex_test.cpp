/*
 * Checks when waits on promise tasks hand over their results and how routines end, on a stage
 * whose frames the tests step by hand. The fixture installs the stage's routine provider in the
 * game's globals, where the waits find it, and resets the globals afterwards. Between calls of
 * Frames no routine advances, so a test can resolve a task and look before the routine has its
 * next turn.
 */
#include "game/promise_task_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enumerator_ex.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

class PromiseTaskExTest : public ::testing::Test {
 protected:
  PromiseTaskExTest() {
    // The deleter does nothing because the provider is part of `stage`. The destructor's Reset
    // runs before the members are destroyed.
    Game::Internal::SetRoutineProvider(std::shared_ptr<engine::IRoutineProvider>(&stage.routines, [](auto*) {}));
  }
  ~PromiseTaskExTest() override { Game::Internal::Reset(); }

  testing::StateStage stage;
};

TEST_F(PromiseTaskExTest, TheTypedWaitHandsTheResultOverInTheFirstFrameThatFindsTheTaskFinished) {
  auto later = PromiseTask<int>::Create();
  auto before = PromiseTask<int>::Create();
  before->Resolve(1);
  std::vector<std::string> seen;
  PromiseTaskEx::Wait(later, [&](const int& v) { seen.push_back("later " + std::to_string(v)); });
  PromiseTaskEx::Wait(before, [&](const int& v) { seen.push_back("before " + std::to_string(v)); });
  EXPECT_TRUE(seen.empty());  // never in the routine's first step
  stage.Frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{"before 1"});
  stage.Frames(2);
  later->Resolve(2);
  // Resolving does not call the action; the routine finds the task finished in the next frame.
  EXPECT_EQ(seen.size(), 1u);
  stage.Frames(1);
  stage.Frames(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"before 1", "later 2"}));
}

TEST_F(PromiseTaskExTest, AFailedTaskOrAFailingActionIsLoggedAndEndsTheTypedWait) {
  auto failed = PromiseTask<int>::Create();
  auto raising = PromiseTask<void>::Create();
  bool called = false;
  auto a = PromiseTaskEx::Wait(failed, [&](const int&) { called = true; });
  auto b = PromiseTaskEx::Wait(raising, [] { throw InvalidOperationError("the action broke"); });
  failed->Reject(std::make_exception_ptr(InvalidOperationError("no reply")));
  raising->Resolve();
  stage.log.ExpectErrors(2);
  stage.Frames(2);
  EXPECT_FALSE(called);
  const auto errors = stage.log.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no reply"), std::string::npos);
  EXPECT_NE(errors[1].find("the action broke"), std::string::npos);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
}

TEST_F(PromiseTaskExTest, TheUntypedWaitEndsWhenTheTaskEndsAndLetsAnotherRoutineWaitForIt) {
  auto task = PromiseTask<std::string>::Create();
  bool after = false;
  // The handle and the flag are parameters, which the coroutine frame keeps; captures would live
  // in the lambda object instead.
  auto waiting = [](engine::RoutineHandle wait, bool& done) -> engine::Routine {
    co_await wait;
    done = true;
  };
  stage.routines.StartRoutine(waiting(PromiseTaskEx::Wait(task), after));
  stage.Frames(3);
  EXPECT_FALSE(after);
  task->Resolve("done");
  stage.Frames(3);
  EXPECT_TRUE(after);
}

TEST_F(PromiseTaskExTest, ARoutineRunsOnTheGamesObjectOrOnTheComponentNamedAndStopsWithIt) {
  int onGame = 0, onOther = 0;
  auto counting = [](int& steps) -> engine::Routine {
    for (;;) {
      ++steps;
      co_await engine::NextFrame{};
    }
  };
  auto other = engine::SceneObject::Create("Other");
  auto component = other->AddComponent<engine::EmptyBehaviour>();
  auto game = EnumeratorEx::Run(counting(onGame));
  auto own = EnumeratorEx::Wait(counting(onOther), *component);
  stage.Frames(2);
  // One step at the start and one in each of two frames make 3. Two more frames make 5, while the
  // routine on the deactivated object has ended.
  EXPECT_EQ(onGame, 3);
  other->SetActive(false);
  stage.Frames(2);
  EXPECT_EQ(onGame, 5);
  EXPECT_FALSE(own.IsRunning());
  EXPECT_TRUE(game.IsRunning());
  EXPECT_TRUE(EnumeratorEx::Wait(counting(onGame)).IsRunning());
}

}  // namespace
}  // namespace orbisk
