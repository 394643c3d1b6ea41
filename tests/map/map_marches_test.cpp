// Marches on the map: the figure walking by the march's progress, its line of arrows inside the view, the centre
// marker, speed-ups, arrival, replacement, and a hero that stays fighting the monster it reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_march_controller.h"
#include "map/view/map_view_context.h"
#include "map_view_fixture.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_user_manager.h"

namespace orbisk {
namespace {

constexpr std::int64_t kEnemy = 900;

struct MapMarchesTest : MapViewTest {
  MapViewMarchController& Marches() { return *view->ViewContext()->Get<MapViewMarchController>(); }
  MapMarchesManager& Model() { return Kingdom().Marches(); }
  MapViewMarchContainer* Shown(std::int64_t n) {
    MarchId id;
    id.Id = MakeRef<ProtoGuid>();
    id.Id->SecondPart = n;
    id.UserId = MakeRef<UserId>();
    id.UserId->Id = kEnemy;
    return Marches().Get(id);
  }
  // Signs in at 100:200, shows the map and an enemy march from there to 100:320, a long line through the view.
  MapViewMarchContainer* ShowLongEnemyMarch(std::int64_t n) {
    SignIn(100, 200);
    Show();
    Model().Add(MakeMarch(n, kEnemy, {100, 200}, {100, 320}, 0, 100));
    Frames(3);
    return Shown(n);
  }
  Vector3 World(MapPoint cell) { return DVector3Ex::ToVector3(Map().Converter().MapToWorld(cell)); }
  static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  // Whether any picture of the arrow is drawn.
  static bool Drawn(const engine::Handle<engine::SceneObject>& arrow) {
    const auto sprites = arrow->GetComponentsInChildren<engine::WorldSprite>(engine::Inactive::Include);
    return std::ranges::any_of(sprites, [](const auto& sprite) { return sprite->IsActiveAndEnabled(); });
  }
};

TEST_F(MapMarchesTest, AnEnemyMarchWalksToTheCityOnItsRedLineAndGoesWhenItArrives) {
  SignIn(100, 200);
  Show();
  SetClock(0);
  Model().Add(MakeMarch(1, kEnemy, {108, 204}, {100, 200}, 0, 100));
  Frames(3);
  auto* march = Shown(1);
  ASSERT_NE(march, nullptr);
  ASSERT_TRUE(march->Figure().View());
  EXPECT_EQ(march->Figure().View()->Parent(), view->TransformProvider().MarchTransform());
  EXPECT_EQ(march->Figure().RequestedName(), "Prefabs/Marches/ArmyMarch");
  EXPECT_EQ(march->Center().RequestedName(), "Prefabs/MarchesCenter/MarchCenterRed");
  const auto path = Map().Converter().MapToWorldPath({108, 204}, {100, 200}, true);
  const auto figure = [&] { return march->Figure().View()->Transform().LocalPosition(); };
  EXPECT_LT(Distance(figure(), path.From), 0.01f);

  // The line: arrows from the red template, all on the segment, between 0.12 and 0.14 above the ground.
  const auto& arrows = march->Line().Arrows();
  ASSERT_GT(arrows.size(), 10u);
  const float length = Distance(path.From, path.To);
  EXPECT_NEAR(static_cast<float>(arrows.size()), length / 0.325f, 2.0f);
  for (const auto& arrow : arrows) {
    const Vector3 at = arrow->Transform().LocalPosition();
    EXPECT_NEAR(Distance(path.From, at) + Distance(at, path.To), length, 0.01f);
    EXPECT_GE(at.y, 0.12f);
    EXPECT_LE(at.y, 0.14f);
    EXPECT_EQ(arrow->Parent(), view->TransformProvider().MarchLineTransform());
  }
  // Each arrow faces along the line, also after the view has gone away and come back.
  const auto yaw = static_cast<float>(std::atan2(path.From.z - path.To.z, path.To.x - path.From.x) * 57.29578 - 90);
  const auto facing = engine::Quaternion::Euler({0, yaw, 0});
  Jump({300, 600});
  Frames(2);
  Jump({100, 200});
  Frames(2);
  ASSERT_FALSE(arrows.empty());
  for (const auto& arrow : arrows) {
    const auto turn = arrow->Transform().LocalRotation();
    EXPECT_NEAR(turn.x, facing.x, 1e-4f);
    EXPECT_NEAR(turn.y, facing.y, 1e-4f);
    EXPECT_NEAR(turn.z, facing.z, 1e-4f);
    EXPECT_NEAR(turn.w, facing.w, 1e-4f);
  }

  // Half way at half time; a speed-up of half the time left refills the same container further on.
  SetClock(50);
  Frames(1);
  EXPECT_LT(Distance(figure(), path.From + (path.To - path.From) * 0.5f), 0.01f);
  int updates = 0;
  Marches().SubscribeOnUpdate(view->ViewContext()->LifeTime(), [&](const auto&) { ++updates; });
  auto faster = MakeMarch(1, kEnemy, {108, 204}, {100, 200}, 0, 100);
  auto boost = MakeRef<MarchBoostRecord>();
  boost->OccuredAt = 50 * 10'000'000LL;
  boost->SpeedUpPercent = 50;
  faster->AppliedBoosts.push_back(boost);
  Model().Update(faster);
  SetClock(75);
  Frames(2);
  EXPECT_EQ(updates, 1);
  ASSERT_EQ(Shown(1), march);
  EXPECT_NEAR(march->Progress().Progress(), 1.0, 1e-6);
  EXPECT_LT(Distance(figure(), path.To), 0.01f);

  // Arrival: the march goes, its figure and arrows back under the pool.
  const auto kept = arrows;
  Model().Remove(faster->MarchId);
  Frames(1);
  EXPECT_EQ(Shown(1), nullptr);
  for (const auto& arrow : kept) EXPECT_EQ(arrow->Parent(), view->TransformProvider().PoolTransform());
}

TEST_F(MapMarchesTest, ArrowsFollowTheViewAndOnlyItsChange) {
  auto* march = ShowLongEnemyMarch(2);
  ASSERT_NE(march, nullptr);
  const auto first = march->Line().Arrows();
  ASSERT_FALSE(first.empty());
  // Only the stretch in the view has arrows: far fewer than the whole line would need.
  const auto path = Map().Converter().MapToWorldPath({100, 200}, {100, 320}, true);
  EXPECT_LT(static_cast<float>(first.size()), Distance(path.From, path.To) / 0.325f / 2);

  // A nudge inside the grown rectangle changes nothing; a jump away hides every arrow where it is, live with its
  // pictures off; coming back shows the same ones again.
  Jump({100, 200});
  Frames(2);
  EXPECT_EQ(march->Line().Arrows(), first);
  Jump({300, 600});
  Frames(2);
  EXPECT_TRUE(march->Line().Arrows().empty());
  for (const auto& arrow : first) {
    EXPECT_EQ(arrow->Parent(), view->TransformProvider().MarchLineTransform());
    EXPECT_TRUE(arrow->ActiveInHierarchy());
    EXPECT_FALSE(Drawn(arrow));
  }
  Jump({100, 200});
  Frames(2);
  EXPECT_EQ(march->Line().Arrows(), first);
  for (const auto& arrow : first) {
    EXPECT_TRUE(arrow->ActiveInHierarchy());
    EXPECT_TRUE(Drawn(arrow));
  }
  Jump({100, 210});
  Frames(2);
  EXPECT_FALSE(march->Line().Arrows().empty());
  // When the march goes, the shown and the hidden arrows go back to the pool, active and shown there as it keeps
  // them, so that the next line to take one draws it.
  Jump({300, 600});
  Frames(2);
  Model().Remove(MakeMarch(2, kEnemy, {100, 200}, {100, 320}, 0, 100)->MarchId);
  Frames(1);
  EXPECT_EQ(Shown(2), nullptr);
  for (const auto& arrow : first) {
    EXPECT_EQ(arrow->Parent(), view->TransformProvider().PoolTransform());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_TRUE(arrow->GetComponentsInChildren<engine::WorldSprite>(engine::Inactive::Include).front()->Enabled());
  }
}

// Moved along a long line a few cells at a time, the view keeps the arrows of the steps still in it where they stand:
// each frame shows the steps a fresh placement shows, one arrow a step, facing along the line, and an arrow of a
// step still covered is the same arrow as before.
TEST_F(MapMarchesTest, ArrowsOfStepsStillInViewStayAsTheViewMovesAlongTheLine) {
  auto* march = ShowLongEnemyMarch(6);
  ASSERT_NE(march, nullptr);
  const auto path = Map().Converter().MapToWorldPath({100, 200}, {100, 320}, true);
  const float length = Distance(path.From, path.To);
  const float step = length / std::floor(length / 0.325f);
  const auto yaw = static_cast<float>(std::atan2(path.From.z - path.To.z, path.To.x - path.From.x) * 57.29578 - 90);
  const auto facing = engine::Quaternion::Euler({0, yaw, 0});
  // The arrows by their step along the line.
  const auto bySteps = [&] {
    std::map<long, engine::Handle<engine::SceneObject>> steps;
    for (const auto& arrow : march->Line().Arrows()) {
      const Vector3 at = arrow->Transform().LocalPosition();
      EXPECT_NEAR(Distance(path.From, at) + Distance(at, path.To), length, 0.01f);
      const float along = Distance(path.From, at) / step;
      EXPECT_NEAR(along, std::round(along), 1e-3f);
      const auto turn = arrow->Transform().LocalRotation();
      EXPECT_NEAR(std::abs(turn.x * facing.x + turn.y * facing.y + turn.z * facing.z + turn.w * facing.w), 1, 1e-4f);
      EXPECT_TRUE(arrow->ActiveInHierarchy());
      EXPECT_TRUE(steps.emplace(std::lround(along), arrow).second) << "two arrows at one step";
    }
    return steps;
  };
  const auto keys = [](const std::map<long, engine::Handle<engine::SceneObject>>& steps) {
    std::vector<long> out;
    out.reserve(steps.size());
    for (const auto& entry : steps) out.push_back(entry.first);
    return out;
  };
  auto before = bySteps();
  ASSERT_FALSE(before.empty());
  const int rows[] = {203, 207, 212, 216, 221, 217, 210, 204, 200};
  std::vector<std::vector<long>> shown;
  int kept = 0;
  for (const int y : rows) {
    SCOPED_TRACE(y);
    Jump({100, y});
    Frames(2);
    const auto shifted = bySteps();
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(keys(shifted).back() - keys(shifted).front() + 1, static_cast<long>(shifted.size())) << "a gap";
    for (const auto& [at, arrow] : shifted) {
      if (!before.contains(at)) continue;
      EXPECT_EQ(arrow, before.at(at));
      ++kept;
    }
    shown.push_back(keys(shifted));
    before = shifted;
  }
  EXPECT_GT(kept, 0);
  // Shown afresh from far away, the line takes the same steps at each of those places.
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i]);
    Jump({300, 600});
    Frames(2);
    ASSERT_TRUE(march->Line().Arrows().empty());
    Jump({100, rows[i]});
    Frames(2);
    EXPECT_EQ(keys(bySteps()), shown[i]);
  }
}

TEST_F(MapMarchesTest, HeightsByColourAndOwner) {
  struct Case {
    MarchColor color;
    bool own;
    float base;
  };
  for (const Case& c : {Case{MarchColor::Gray, false, 0.0f}, Case{MarchColor::Gray, true, 0.02f},
                        Case{MarchColor::Red, false, 0.12f}, Case{MarchColor::Red, true, 0.14f},
                        Case{MarchColor::Blue, false, 0.08f}, Case{MarchColor::Green, true, 0.06f}}) {
    EXPECT_FLOAT_EQ(MapViewMarchLine::BaseHeight(static_cast<std::int32_t>(c.color), c.own), c.base);
  }
  EXPECT_FLOAT_EQ(MapViewMarchLine::BaseHeight(7, true), 0.0f);
}

TEST_F(MapMarchesTest, AMarchOfAKnownIdReplacesItsContainerWithOneRemovalAndOneAddition) {
  SignIn(100, 200);
  Show();
  int added = 0, removed = 0;
  Marches().SubscribeOnAdded(view->ViewContext()->LifeTime(), [&](const auto&) { ++added; });
  Marches().SubscribeOnRemove(view->ViewContext()->LifeTime(), [&](const auto&) { ++removed; });
  Model().Add(MakeMarch(3, kEnemy, {104, 204}, {100, 200}, 0, 100));
  Model().Remove(MakeMarch(3, kEnemy, {}, {}, 0, 0)->MarchId);
  Model().Add(MakeMarch(3, kEnemy, {106, 204}, {100, 200}, 0, 100));
  Frames(2);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Marches().Count(), 1u);
  // Removing a march the view does not show changes nothing.
  Model().Remove(MakeMarch(4, kEnemy, {}, {}, 0, 0)->MarchId);
  EXPECT_EQ(removed, 1);
}

// A reply of the visible marches repeats every march it knows. One equal to what is shown keeps its views as they
// are, its line at its height; a change to the record, or to how the march stands to the player, shows it anew.
// Either way the container takes the new record and its update is told.
TEST_F(MapMarchesTest, ARepeatedMarchKeepsItsViewsAndAChangedOneIsShownAnew) {
  SignIn(100, 200);
  Show();
  SetClock(20);
  struct Case {
    const char* what;
    std::function<void(MarchVisualData&)> change;
    bool kept;
  };
  const Case cases[] = {
      {"the same march", [](MarchVisualData&) {}, true},
      {"a speed-up",
       [](MarchVisualData& m) {
         m.AppliedBoosts.push_back(
             MakeRef<MarchBoostRecord>(MarchBoostRecord{.OccuredAt = 10 * 10'000'000LL, .SpeedUpPercent = 50}));
       },
       false},
      {"a later arrival", [](MarchVisualData& m) { m.TimerInfo->FinishTime += 10 * 10'000'000LL; }, false},
      {"another origin", [](MarchVisualData& m) { m.From->X += 2; }, false},
      {"the player's city moved away",
       [this](MarchVisualData&) { Map().User().SetLocation(MakeRef<KingdomLocation>(At(150, 150))); }, false},
  };
  std::int64_t n = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto march = [&] { return MakeMarch(n, kEnemy, {106, 204}, {100, 200}, 0, 100); };
    Model().Update(MapMarchesManager::Marches{march()});
    Frames(3);
    auto* shown = Shown(n);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->Figure().View());
    ASSERT_FALSE(shown->Line().Arrows().empty());
    EXPECT_EQ(shown->Center().RequestedName(), "Prefabs/MarchesCenter/MarchCenterRed");
    const auto figure = shown->Figure().View();
    const auto arrows = shown->Line().Arrows();
    const float height = shown->Line().HeightOffset();
    int updates = 0;
    LifetimeDefinition listening = Lifetimes::Define(game.Lifetime());
    Marches().SubscribeOnUpdate(listening.Lifetime(), [&](const auto&) { ++updates; });

    auto again = march();
    c.change(*again);
    Model().Update(MapMarchesManager::Marches{again});
    Frames(2);
    ASSERT_EQ(Shown(n), shown);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Same(shown->March(), again));
    EXPECT_EQ(shown->Figure().From, MapPoint(*again->From));
    EXPECT_DOUBLE_EQ(shown->Progress().Progress(), MarchVisualDataEx::GetProgress(*again, now));
    if (c.kept) {
      EXPECT_EQ(shown->Figure().View(), figure);
      EXPECT_EQ(shown->Line().Arrows(), arrows);
      EXPECT_EQ(shown->Line().HeightOffset(), height);
    } else if (std::string_view(c.what) == "the player's city moved away") {
      EXPECT_EQ(shown->Center().RequestedName(), "Prefabs/MarchesCenter/MarchCenterGray");
    }
    listening.Terminate();
    ++n;
  }
}

TEST_F(MapMarchesTest, AHeroThatReachedAMonsterStaysFightingUntilItsMarchComesAgain) {
  SignIn(100, 200);
  ShowWithData();
  auto beast = MakeRef<KingdomCellObjectRpc>();
  beast->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::Monster);
  beast->ObjectLevel = 3;
  beast->MonsterKindId = 1;
  Kingdom().Grid().Update(MapPoint(104, 202), beast, true);
  Frames(3);
  auto* monster = view->ViewContext()->Get<MapViewCellController>()->Get({104, 202});
  ASSERT_NE(monster, nullptr);
  auto hero = MakeMarch(5, kEnemy, {100, 200}, {104, 202}, 0, 10, MarchKind::HeroMarch);
  Model().Add(hero);
  Frames(2);
  SetClock(10);
  Model().Remove(hero->MarchId);
  Frames(2);
  auto* shown = Shown(5);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->Figure().Fighting());
  EXPECT_TRUE(monster->Fighting());
  // The monster turns towards the march's origin.
  if (auto animation = monster->View()->GetComponent<MapViewMonsterAnimationComponent>()) {
    EXPECT_TRUE(animation->WalkingBack() || animation->WantedTrigger() == animation->AttackTrigger);
  }
  Model().Add(MakeMarch(5, kEnemy, {104, 202}, {100, 200}, 10, 20, MarchKind::HeroMarch));
  Frames(1);
  EXPECT_FALSE(monster->Fighting());
  ASSERT_NE(Shown(5), nullptr);
  EXPECT_FALSE(Shown(5)->Figure().Fighting());
}

}  // namespace
}  // namespace orbisk
