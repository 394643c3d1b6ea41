/*
 * Exercises template loading and instance pooling through ResourceManager, using templates
 * registered from inline XML. A path gives one shared ResourceResult; callers queue on it with
 * LoadAsync and are answered once a stage step has run, so the tests ask, step a frame and then
 * look. Instances go out through Instantiate and come back through Release, and their destruction
 * by Collect or by the manager's Dispose is checked after a further frame.
 */
#include <gtest/gtest.h>

#include "assets/resources/resource_manager.h"
#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk::assets {
namespace {

// Members are built in declaration order: routines needs host, and manager needs library and
// routines, so manager has to stay last.
struct Resources : ::testing::Test {
  Resources() {
    library.AddSource("Effects/Spark", R"(<SceneObject name="spark"><SceneObject name="glow"/></SceneObject>)");
  }
  void Frame() { stage.Step(1.0 / 60); }

  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 64, .screenHeight = 64, .dpi = 96, .processorCount = 2}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Routines");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  engine::TemplateLibrary library{"/nonexistent"};
  ResourceManager manager{library, routines};
};

TEST_F(Resources, LoadsOnceForEveryWaitingCallerStillAlive) {
  ResourceResult& spark = manager.GetTemplate("Effects/Spark");
  EXPECT_EQ(&manager.GetTemplate("Effects/Spark"), &spark);
  int calls = 0;
  auto gone = Lifetimes::Define(Lifetime::Eternal());
  // The weights tell the callers apart: two live successes make 2, while an error would add 100
  // and the ended lifetime 10.
  spark.LoadAsync(Lifetime::Eternal(), [&](ResourceResult& r) { calls += r.IsError() ? 100 : 1; });
  spark.LoadAsync(Lifetime::Eternal(), [&](ResourceResult&) { ++calls; });
  spark.LoadAsync(gone.Lifetime(), [&](ResourceResult&) { calls += 10; });
  gone.Terminate();
  EXPECT_FALSE(spark.IsCompleted());
  Frame();
  EXPECT_EQ(calls, 2);
  spark.LoadAsync(Lifetime::Eternal(), [&](ResourceResult&) { ++calls; });
  EXPECT_EQ(calls, 3) << "at once once completed";

  ResourceResult& missing = manager.GetTemplate("Effects/Nothing");
  log.ExpectErrors(1);
  bool error = false;
  missing.LoadAsync(Lifetime::Eternal(), [&](ResourceResult& r) { error = r.IsError(); });
  Frame();
  EXPECT_TRUE(error);
}

TEST_F(Resources, InstancesComeFromTheEnginesPool) {
  ResourceResult& spark = manager.GetTemplate("Effects/Spark");
  auto parent = engine::SceneObject::Create("Parent");
  auto first = spark.Instantiate<TemplateRoot>(parent);
  EXPECT_EQ(first->Object().Name(), "spark");
  EXPECT_TRUE(first->Object().FindChild("glow"));
  EXPECT_EQ(spark.Instances(), 1u);
  spark.Release(first);
  EXPECT_EQ(spark.Instantiate<TemplateRoot>(parent), first) << "a released instance is reused";
  spark.Release(first);
  // Releasing twice throws, so one instance cannot sit in the pool twice and be handed to two
  // users.
  EXPECT_THROW(spark.Release(first), ArgumentError);
  spark.Collect();
  Frame();
  EXPECT_FALSE(first);
  auto fresh = spark.Instantiate<TemplateRoot>(parent);
  EXPECT_TRUE(fresh);

  ResourceResult& other = manager.GetTemplate("Effects/Spark2");
  // The source may be added after its ResourceResult was obtained.
  library.AddSource("Effects/Spark2", R"(<SceneObject name="spark2"/>)");
  other.GetTemplate();
  EXPECT_THROW(other.Release(fresh), ArgumentError);
  manager.Dispose();
  Frame();
  EXPECT_FALSE(fresh);
  EXPECT_EQ(spark.Instances(), 0u);
}

}  // namespace
}  // namespace orbisk::assets
