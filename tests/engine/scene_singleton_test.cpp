/*
 * Checks how a SceneSingleton type gets its one instance: an active one in the scenes is taken, a
 * built-in template is copied, or a new object is made. Later tests cover the other end, where a
 * second instance is turned away and a destroyed one is not replaced. Destruction shows only after
 * a frame has run, so those tests step one before looking at handles.
 */
#include "engine/scene/scene_singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/stage.h"
#include "scene_fixture.h"

namespace orbisk::engine::testing {
namespace {

class Music final : public SceneSingleton<Music> {
 public:
  int setUps = 0;

 protected:
  void OnInstanceCreated() override { ++setUps; }
};

class EmptyComponentForTemplate final : public Component {};

using SceneSingletonTest = SceneTest;

TEST_F(SceneSingletonTest, InstanceIsMadeOnceWhenNoneExists) {
  auto first = Music::Instance();
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_EQ(first->Object().Name(), "Music");
  EXPECT_TRUE(first->Object().Scene().IsSurvivors());
  EXPECT_EQ(first->Object().ComponentCount(), 1u);
  EXPECT_EQ(first->setUps, 1);
  EXPECT_TRUE(Music::Instance() == first);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Creating instance of Music"});
  EXPECT_TRUE(Music::HasInstance());
}

TEST_F(SceneSingletonTest, AnActiveInstanceInTheScenesIsFound) {
  auto placed = SceneObject::Create("Placed")->AddComponent<Music>();
  EXPECT_TRUE(Music::Instance() == placed);
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SceneSingletonTest, ABuiltInTemplateIsInstantiatedAndRenamed) {
  // For another name the callback returns an empty handle, meaning no template. The count of 2
  // below shows that the copy kept both its components and got no second Music.
  stage.SetBuiltInTemplates([](std::string_view name) -> Handle<SceneObject> {
    if (name != "Music") return {};
    auto copy = SceneObject::Create("Music(Clone)");
    copy->AddComponent<EmptyComponentForTemplate>();
    copy->AddComponent<Music>();
    return copy;
  });
  auto made = Music::Instance();
  ASSERT_FALSE(made.IsEmpty());
  EXPECT_EQ(made->Object().Name(), "Music");
  EXPECT_EQ(made->Object().ComponentCount(), 2u);
}

TEST_F(SceneSingletonTest, ASecondInstanceIsRejectedAndItsEndLeavesTheFirst) {
  log.ExpectErrors(1);
  auto first = Music::Instance();
  auto canvas = SceneObject::Create("Canvas");
  auto second = SceneObject::Create("Player", canvas)->AddComponent<Music>();
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0],
            "Another instance of Music at Canvas/Player  is trying to replace existing instance at Music");
  // The rejected component never ran OnInstanceCreated, so set-up work placed there happens for
  // the accepted instance only.
  EXPECT_EQ(second->setUps, 0);
  Frame();
  EXPECT_TRUE(second.IsEmpty());
  EXPECT_FALSE(canvas.IsEmpty()) << "only the second instance's own object goes";
  EXPECT_TRUE(Music::Instance() == first) << "the rejected duplicate's end does not empty the instance";
}

TEST_F(SceneSingletonTest, AfterTheInstanceIsDestroyedNothingIsMadeAgain) {
  log.ExpectErrors(0);
  auto first = Music::Instance();
  first->Object().Destroy();
  Frame();
  EXPECT_FALSE(Music::HasInstance());
  EXPECT_TRUE(Music::Instance().IsEmpty());
  // Searches the stage as well, since an empty handle alone would not show that the call above
  // made nothing.
  EXPECT_TRUE(stage.FindObjectOfType<Music>().IsEmpty());
}

}  // namespace
}  // namespace orbisk::engine::testing
