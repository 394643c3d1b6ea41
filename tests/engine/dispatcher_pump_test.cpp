#include "engine/scene/dispatcher_pump.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

struct CountingQueue final : IFrameActionQueue {
  std::thread::id mainThread;
  int pumps = 0;
  std::function<void()> onPump;
  void SetMainThread(std::thread::id thread) override { mainThread = thread; }
  void PumpActionQueue() override {
    ++pumps;
    if (onPump) onPump();
  }
};

struct DispatcherPumpTest : SceneTest {
  std::shared_ptr<CountingQueue> queue = std::make_shared<CountingQueue>();
};

TEST_F(DispatcherPumpTest, PumpsOncePerFrameBeforeTheUpdates) {
  EXPECT_THROW(DispatcherPump::Instance(), InvalidOperationError);
  auto object = SceneObject::Create("Dispatcher");
  auto pump = object->AddComponent<DispatcherPump>(queue);
  EXPECT_EQ(queue->mainThread, std::this_thread::get_id());
  EXPECT_TRUE(DispatcherPump::Instance() == pump);
  EXPECT_TRUE(object->Scene().IsSurvivors());

  auto watcher = Record(SceneObject::Create("Watcher"), "w");
  watcher->quiet.clear();
  queue->onPump = [this] { journal.entries.push_back("pump"); };
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "w.start w.resume pump w.update w.late w.eof");
  pump->SetEnabled(false);
  Frame();
  EXPECT_EQ(queue->pumps, 1) << "a disabled pump does not pump";
}

TEST_F(DispatcherPumpTest, OnlyTheRegisteredPumpUnregistersWhenDestroyed) {
  auto first = SceneObject::Create("First")->AddComponent<DispatcherPump>(queue);
  auto second = SceneObject::Create("Second")->AddComponent<DispatcherPump>(queue);
  second->Object().Destroy();
  Frame();
  EXPECT_TRUE(DispatcherPump::Instance() == first);
  first->Object().Destroy();
  Frame();
  EXPECT_FALSE(DispatcherPump::HasInstance());
  EXPECT_THROW(DispatcherPump::Instance(), InvalidOperationError);
}

}  // namespace
}  // namespace orbisk::engine::testing
