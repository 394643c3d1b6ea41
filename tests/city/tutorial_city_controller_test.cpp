/*
 * Runs the tutorial's control over the city's places and camera against a built city scene. A
 * campaign state decides which places are visible; the controller hides the others, holds back
 * taps and later opens places or flies the camera to them. Tests that depend on the campaign fill
 * it before they ask for the controller. Flights and fades move on only as frames are stepped, so
 * the checks are timed by frame counts.
 */
#include "city/tutorial/tutorial_city_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_camera_tools.h"
#include "engine/world/world_sprite.h"
#include "support/city_scene_fixture.h"

namespace orbisk {
namespace {

// Leaving out the quest places gives an act with no active quest at all, not a quest with an empty
// list.
Ref<CampaignActState> ActWithPlaces(std::vector<std::int32_t> places, std::vector<std::int32_t> questPlaces = {}) {
  auto act = MakeRef<CampaignActState>();
  act->Descriptor = MakeRef<CampaignActDescriptor>();
  act->Descriptor->BuildingPlaces = std::move(places);
  if (!questPlaces.empty()) {
    auto quest = MakeRef<CampaignQuestState>();
    quest->Descriptor = MakeRef<CampaignQuestDescriptor>();
    quest->Descriptor->BuildingPlaces = std::move(questPlaces);
    act->ActiveQuests.push_back(quest);
  }
  return act;
}

float SpotAlpha(const engine::Handle<PlaceComponent>& place) { return place->Spot()->GetMaterial().Tint().a; }

struct TutorialCity : ::testing::Test, testing::CitySceneFixture<> {
  Ref<CampaignState> campaign = MakeRef<CampaignState>();

  void SetUp() override {
    BuildCity("orbisk-tutorial-city-gd");
    Frames(2);
  }
  // The campaign is passed as a callback that reads the fixture's field, so the controller sees
  // whatever chapter a test has put there. One frame runs before the return, so checks see the
  // city after it.
  engine::Handle<TutorialCityController> Controller() {
    auto controller = TutorialCityController::GetInstance(
        *root, {.Campaign = [this] { return campaign; }, .City = &city, .Timeline = nullptr});
    Frames(1);
    return controller;
  }
  // The places whose cells hold no building, and one that holds one.
  std::vector<int> EmptyPlaces() const {
    // The search starts at 1, so cell 0 is never offered. A missing cell counts as empty too, and
    // the ids come out ascending.
    std::vector<int> empty;
    for (int id = 1; id < CityManager::CellCount; ++id) {
      const auto& cell = city.GetCell(id);
      if (!cell || cell->State == BuildingCellState::EmptyCell) empty.push_back(id);
    }
    return empty;
  }
  // Gives the lowest built id from 1 up, or -1 when no such cell holds a building.
  int BuiltPlace() const {
    for (int id = 1; id < CityManager::CellCount; ++id) {
      if (city.GetCell(id) && city.GetCell(id)->State != BuildingCellState::EmptyCell) return id;
    }
    return -1;
  }
};

TEST(VisiblePlaces, EachPlaceOnceInOrderOfFirstAppearance) {
  CampaignState state;
  auto claimed = MakeRef<ChapterState>();
  // The claimed act gives its own 4 and 7 first, then its quest's 9 and 4; the second 4 is
  // dropped, leaving 4, 7, 9.
  claimed->ClaimedActs = {ActWithPlaces({4, 7}, {9, 4})};
  state.ClaimedChapters = {claimed};
  EXPECT_EQ(CampaignTutorialUtils::GetVisiblePlacesInCity(state), (std::vector<int>{4, 7, 9}))
      << "with no current chapter, the claimed ones";
  state.CurrentChapter = MakeRef<ChapterState>();
  // The current chapter's claimed acts follow the claimed chapters: 7 is already listed, so only
  // 12 is added. The current act then adds 15, but not its quest's 16.
  state.CurrentChapter->ClaimedActs = {ActWithPlaces({7, 12})};
  state.CurrentChapter->CurrentAct = ActWithPlaces({15}, {16});
  EXPECT_EQ(CampaignTutorialUtils::GetVisiblePlacesInCity(state), (std::vector<int>{4, 7, 9, 12, 15}))
      << "the current act's quests add none";
}

TEST_F(TutorialCity, HiddenPlacesFadeAndNoPlaceTakesTapsUntilOpened) {
  const auto empty = EmptyPlaces();
  ASSERT_GE(empty.size(), 3u);
  campaign->CurrentChapter = MakeRef<ChapterState>();
  // Only the first empty place is visible, so the second one can show what happens to a hidden
  // place.
  campaign->CurrentChapter->CurrentAct = ActWithPlaces({empty[0]});
  auto controller = Controller();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(TutorialCityController::GetInstance(*root, {}) == controller) << "one per city";
  EXPECT_EQ(SpotAlpha(controller->GetPlaceById(empty[1])), 0);
  EXPECT_EQ(SpotAlpha(controller->GetPlaceById(empty[0])), 1);
  EXPECT_FALSE(controller->GetPlaceById(empty[0])->Collider());
  // An unknown id gives an empty handle here, so callers must test the result before using it.
  EXPECT_FALSE(controller->GetPlaceById(99));

  // A place with a building stays as it is.
  ASSERT_FALSE(controller->GetPlaceById(BuiltPlace())->Collider()) << BuiltPlace();
  controller->ActivatePlace(BuiltPlace(), false);
  EXPECT_FALSE(controller->GetPlaceById(BuiltPlace())->Collider());

  // Unforced: the effect for 1.5 s and the spot fading in over 2 s.
  const auto place = controller->GetPlaceById(empty[1]);
  controller->ActivatePlace(empty[1], false);
  EXPECT_TRUE(place->Collider());
  EXPECT_TRUE(place->Object().Child(0)->ActiveSelf());
  // 32 steps of 0.05 s make 1.6 s: past the effect's 1.5 s but short of the fade's 2 s. The 18
  // steps below bring it to 2.5 s, when the fade must be complete.
  Frames(32, 0.05);
  EXPECT_FALSE(place->Object().Child(0)->ActiveSelf());
  EXPECT_LT(SpotAlpha(place), 1);
  Frames(18, 0.05);
  EXPECT_FLOAT_EQ(SpotAlpha(place), 1);
}

TEST_F(TutorialCity, AllPlacesAreLeftAloneAndOpenedAtOnceAfterTheFlight) {
  campaign->CurrentChapter = MakeRef<ChapterState>();
  campaign->CurrentChapter->CurrentAct = ActWithPlaces({TutorialCityController::kAllPlaces});
  const auto empty = EmptyPlaces();
  const bool tapsBefore = root->GetPlaceComponent(empty[0])->Collider();
  auto controller = Controller();
  EXPECT_EQ(controller->GetPlaceById(empty[0])->Collider(), tapsBefore) << "100: nothing touched";
  // Colliders are turned off by hand because the controller left them alone; otherwise the checks
  // after opening could pass without any change.
  for (const int id : empty) controller->GetPlaceById(id)->SetCollider(false);

  bool finished = false;
  controller->ActivatePlaces({TutorialCityController::kAllPlaces}, false, [&] { finished = true; });
  EXPECT_FALSE(finished);
  Frames(40);
  ASSERT_TRUE(finished);
  for (const int id : empty) {
    EXPECT_TRUE(controller->GetPlaceById(id)->Collider()) << id;
    EXPECT_FLOAT_EQ(SpotAlpha(controller->GetPlaceById(id)), 1) << "forced: at once, " << id;
  }
}

TEST_F(TutorialCity, AListWithoutAKnownPlaceLeavesTheCameraWhereItIs) {
  auto controller = Controller();
  // With no known place there is nothing to average, so the result is empty rather than a division
  // by zero.
  EXPECT_FALSE(controller->GetAveragePlacesPosition({99, 120}));
  const Vector3 before = root->Viewport->Position();
  bool finished = false;
  // The callback still runs, and within the call itself, so whoever waits for the flight is not
  // left hanging.
  controller->SetFocusToBuilding(99, [&] { finished = true; });
  EXPECT_TRUE(finished);
  Frames(40);
  const Vector3 after = root->Viewport->Position();
  EXPECT_FALSE(std::isnan(after.x) || std::isnan(after.y));
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

TEST_F(TutorialCity, TheCameraFliesToThePlaceAndZoomsToTheNearerOfTenAndItsLargest) {
  auto controller = Controller();
  const auto empty = EmptyPlaces();
  const auto target = *controller->GetAveragePlacesPosition({empty[0], empty[1]});
  const auto a = controller->GetPlaceById(empty[0])->Transform().WorldPosition();
  const auto b = controller->GetPlaceById(empty[1])->Transform().WorldPosition();
  EXPECT_FLOAT_EQ(target.x, (a.x + b.x) / 2);
  EXPECT_FLOAT_EQ(target.y, (a.y + b.y) / 2);
  bool finished = false;
  controller->SetFocusToBuilding(empty[0], [&] { finished = true; });
  Frames(40);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(root->Viewport->Size(), 10);

  auto small = engine::SceneObject::Create("Camera");
  // This viewport's largest size is 8, below the usual target of 10, so the zoom must stop at 8;
  // the city's own viewport above reaches 10.
  auto viewport = small->AddComponent<CityViewport>(CityViewportSettings{.minSize = 2, .maxSize = 8});
  TutorialCameraTools tools(viewport);
  bool arrived = false;
  tools.MoveToPosition({1, 1, 0}, [&] { arrived = true; });
  Frames(40);
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(viewport->Size(), 8);
}

}  // namespace
}  // namespace orbisk
