/*
 * Checks that a pump component runs work queued by other threads at a fixed place in the frame,
 * and that it registers itself and its dispatcher as the current instances. The journal of the
 * scene fixture records the order of calls, which the tests compare as one string.
 */
#include "engine/scene/dispatcher_pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

struct DispatcherPumpTest : SceneTest {
  std::shared_ptr<FrameDispatcher> dispatcher = std::make_shared<FrameDispatcher>();
};

TEST_F(DispatcherPumpTest, RunsWhatOtherThreadsDispatchedBeforeTheUpdates) {
  EXPECT_THROW(DispatcherPump::Instance(), InvalidOperationError);
  auto object = SceneObject::Create("Dispatcher");
  auto pump = object->AddComponent<DispatcherPump>(dispatcher);
  EXPECT_TRUE(DispatcherPump::Instance() == pump);
  EXPECT_EQ(&FrameDispatcher::Instance(), dispatcher.get());
  EXPECT_TRUE(object->Scene().IsSurvivors());
  EXPECT_TRUE(dispatcher->IsMainThread());

  auto watcher = Record(SceneObject::Create("Watcher"), "w");
  watcher->quiet.clear();
  // Joining the thread ensures the job is queued before the frame begins. The job itself runs
  // inside Frame on the test's thread, so the journal needs no lock.
  std::thread([this] { dispatcher->Dispatch([this] { journal.entries.push_back("dispatched"); }); }).join();
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "w.start w.resume dispatched w.update w.late w.eof");

  pump->SetEnabled(false);
  std::thread([this] { dispatcher->Dispatch([this] { journal.entries.push_back("late"); }); }).join();
  Frame();
  EXPECT_EQ(journal.Take(), "w.update w.late w.eof") << "a disabled pump does not pump";
}

TEST_F(DispatcherPumpTest, DestroyingAnyPumpClearsTheRegistration) {
  auto first = SceneObject::Create("First")->AddComponent<DispatcherPump>(dispatcher);
  auto other = std::make_shared<FrameDispatcher>();
  auto second = SceneObject::Create("Second")->AddComponent<DispatcherPump>(other);
  EXPECT_TRUE(DispatcherPump::Instance() == first) << "the first live pump is the registered one";
  EXPECT_EQ(&FrameDispatcher::Instance(), dispatcher.get());
  // The second pump was never the registered one and the first still lives, yet destroying the
  // second empties both registrations. Destruction takes effect in the frame, hence the Frame call
  // before the checks.
  second->Object().Destroy();
  Frame();
  EXPECT_FALSE(DispatcherPump::HasInstance());
  EXPECT_THROW(DispatcherPump::Instance(), InvalidOperationError);
  EXPECT_THROW(FrameDispatcher::Instance(), InvalidOperationError);

  auto third = SceneObject::Create("Third")->AddComponent<DispatcherPump>(other);
  EXPECT_TRUE(DispatcherPump::Instance() == third) << "a pump created later registers again";
  // The same rule the other way round: the older, unregistered pump takes the third one's
  // registration with it.
  first->Object().Destroy();
  Frame();
  EXPECT_FALSE(DispatcherPump::HasInstance());
}

}  // namespace
}  // namespace orbisk::engine::testing
