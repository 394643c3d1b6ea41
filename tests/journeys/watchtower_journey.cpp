// The watchtower's search on a signed-in player: fields found nearest first, one of them with the player's army on
// its way there (the row shows the march and its recall), a kind with nothing in sight, and the watchtower's level
// bands; without a watchtower the map's button shows the quest that builds one.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "journeys/home_city.h"
#include "journeys/march_helpers.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/city_works.h"
#include "sandbox/handler_table.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/watchtower/watchtower_items.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/watchtower_navigation.h"

namespace orbisk::journeys {
namespace {

constexpr std::int32_t kTowerCell = 7;
constexpr std::int32_t kTowerLevel = 4;

class WatchtowerJourney : public Journey {
 protected:
  // Builds a watchtower in the player's city, giving the range of its level, and lays two farmlands of level 1
  // beside it.
  void BuildTowerAndFields(Player& player) {
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      sandbox::PlaceBuilding(owner, world.GameData().Bundle(), kTowerCell, BuildingType::WatchTower, kTowerLevel,
                             world.Now(), pushes);
      const auto& city = *owner.State->CityLocation;
      for (const auto& [dx, dy] : {std::pair{2, 1}, std::pair{5, 4}}) {
        auto field = MakeRef<KingdomCellObjectRpc>();
        field->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator);
        field->GeneratorKind = static_cast<std::int32_t>(KingdomCellGeneratorType::FoodGenerator);
        field->ObjectLevel = 1;
        world.Kingdom().SetObject(city.X + dx, city.Y + dy, field);
      }
    });
  }

  // The range the game data gives the watchtower's level.
  static std::uint64_t TowerRange() {
    std::uint64_t range = 0;
    if (const auto level = Game::Data().GetDescriptorForBuilding(BuildingType::WatchTower, kTowerLevel))
      for (const auto& boost : level->Boosts)
        if (boost && boost->Kind == BoostKind::WatchTowerRangeValue) range = boost->Value;
    return range;
  }

  // The search's header, without its colours.
  static std::string Header(Player& player) {
    for (const auto& line : player.Screen())
      if (line.starts_with("Watched around your city")) return std::regex_replace(line, std::regex("<[^>]*>"), "");
    return {};
  }

  static KingdomLocation Near(std::int32_t dx, std::int32_t dy) {
    KingdomLocation location = *Game::State().MapManager().Context().User().Location();
    location.X += dx;
    location.Y += dy;
    return location;
  }

  // How far a row's buttons (found by the text of one of them) reach out of the row that lays them out, above or
  // below it: none when the row is as high as they are.
  static float ButtonsOverhang(const engine::SceneObject& row, const std::string& buttonText) {
    engine::Handle<engine::SceneObject> buttons;
    for (const auto& text : row.GetComponentsInChildren<engine::ui::Text>())
      if (text->GetText() == buttonText)
        buttons = text->GetComponentInParent<engine::ui::Selectable>()->Object().Parent();
    if (!buttons) return 1000;
    const Rect box = buttons->Transform().WorldRect();
    float overhang = 0;
    for (const auto& button : buttons->GetComponentsInChildren<engine::ui::Selectable>()) {
      const Rect rect = button->Object().Transform().WorldRect();
      overhang = std::max({overhang, rect.Top() - box.Top(), box.y - rect.y});
    }
    return overhang;
  }
};

// The map's watchtower button in a city without a watchtower shows the quest that builds one, not a dead click.
TEST_P(WatchtowerJourney, WithoutAWatchtowerTheMapButtonShowsTheQuestThatBuildsIt) {
  Player player = SignIn(GetParam());
  player.ShowKingdom();
  player.Tap("MapWatchtower");
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Build the Watchtower"));
  EXPECT_FALSE(player.Sees("Watched around your city")) << "no search without a watchtower";
  EXPECT_EQ(player.CallsOf("GetWatchTowerObjects"), 0);
  player.Picture("WatchtowerMissing");
}

TEST_P(WatchtowerJourney, FindsFieldsNearestFirstShowsTheMarchThereAndAnEmptyKind) {
  Player player = SignIn(GetParam());

  BuildTowerAndFields(player);
  player.ShowKingdom();
  SendOneUnit(player, Near(2, 1));
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Farmlands));
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Farmland"));
  // What the search watches is what the tower's level gives, no more: the range its levels tell of, wide enough
  // for the fields beside the city.
  EXPECT_GE(TowerRange(), 7u) << "the tower's level sees the field five cells across and four down";
  EXPECT_EQ(Header(player), "Watched around your city: " + std::to_string(TowerRange()));
  EXPECT_TRUE(player.Sees("Recall")) << "the nearest field has the player's march on its way";
  EXPECT_TRUE(player.Sees("On the way"));
  EXPECT_TRUE(player.Sees("Gather")) << "the free fields offer a gathering, as the field's own popup does";
  EXPECT_FALSE(player.Sees("Capture")) << "troops gather at a field";
  EXPECT_FALSE(player.Sees("Scout")) << "a field is not scouted from the watchtower";
  EXPECT_FALSE(player.Sees("Stop")) << "no gathering is under way";
  EXPECT_GE(player.CallsOf("GetWatchTowerObjects"), 1);
  player.Picture("WatchtowerSearch");

  // The march's row counts its time down once a second: it shows the time left, or the second before.
  const auto rows = player.Stage().FindObjectsOfType<WatchtowerItemGenerator>();
  const auto marching = std::ranges::find_if(rows, [](const auto& row) { return row->HoldsMarch(); });
  ASSERT_NE(marching, rows.end());
  const auto left = [&] {
    return TimerInfoEx::SecondsToFinish(*(*marching)->HeldMarch()->TimerInfo, Game::TimeSource().Now());
  };
  const auto showsTimeLeft = [&] {
    return player.Sees(DataFormatEx::ToTimerStr(left())) || player.Sees(DataFormatEx::ToTimerStr(left() + 1));
  };
  // The march's state stands clear of the row's buttons below it.
  engine::Handle<engine::ui::Text> status;
  for (const auto& text : (*marching)->Object().GetComponentsInChildren<engine::ui::Text>())
    if (text->GetText() == "On the way") status = text;
  ASSERT_TRUE(status);
  const auto capture = (*marching)->ButtonCapture->targetGraphic;
  ASSERT_TRUE(capture);
  EXPECT_GE(status->CanvasRect().y - capture->CanvasRect().Top(), 12.0f) << "a gap between the state and Gather";
  const auto before = left();
  EXPECT_TRUE(showsTimeLeft());
  player.Wait(2s);
  EXPECT_LT(left(), before);
  EXPECT_TRUE(showsTimeLeft()) << "the shown time follows the march";

  // Places that have gone by the time their rows ask for them leave the list, each by its own place.
  EXPECT_TRUE(player.Sees("103:101"));
  EXPECT_TRUE(player.Sees("105:104"));
  const auto city = Near(0, 0);
  Server().AddHandlers([city](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::GetSingleObject>([city](sandbox::CallContext& call, const KingdomLocation& at) {
      const bool gone = (at.X == city.X + 3 && at.Y == city.Y + 1) || (at.X == city.X + 5 && at.Y == city.Y + 4);
      auto object = gone ? Ref<KingdomCellObjectRpc>() : call.World().Kingdom().ObjectAt(at.X, at.Y);
      return object ? *object : KingdomCellObjectRpc{};
    });
  });
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  ASSERT_TRUE(WatchtowerNavigation::Open());
  player.Wait(2s);
  EXPECT_FALSE(player.Sees("103:101"));
  EXPECT_FALSE(player.Sees("105:104"));
  EXPECT_TRUE(player.Sees("102:101"));

  // A kind with nothing in sight shows the empty list.
  player.Tap("Farmland");
  player.Frames(12);
  player.Picture("ToggleListSelectorPopup");
  player.Tap("Satellite city");
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Nothing of this kind within the watchtower's sight."));
  player.Picture("WatchtowerSearchEmpty");

  // The level bands: the first two are reached by a level-4 watchtower.
  if (GetParam() == BuildKind::Phone) {
    player.Tap("levels");
    player.Frames(6);
  }
  EXPECT_TRUE(player.Sees("Watchtower levels"));
  EXPECT_TRUE(player.Sees("3-4"));
  player.Picture("WatchtowerLevels");
  // The last band lies at the list's end, below the window's height on a PC.
  for (const auto& list : player.Stage().FindObjectsOfType<engine::ui::ScrollView>())
    list->SetVerticalNormalizedPosition(0);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("21"));
}

// A city kept from the days when every new city watched a flat 40 cells, and a watchtower added a cell a level, comes
// back after a restart watching what its tower's level gives, not the two together.
TEST_P(WatchtowerJourney, AKeptCityWatchesWhatItsTowerGivesAfterARestart) {
  KeepWorldOnDisk();
  Player player = SignIn(GetParam());
  BuildTowerAndFields(player);
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& boosts = world.FindPlayer(sandbox::AccountStore::FirstId)->State->Boosts->Boosts;
    for (const auto& boost : boosts)
      if (boost->BoostWithProvider->BoostKind == BoostKind::WatchTowerRangeValue) boost->Value = kTowerLevel;
    boosts.push_back(FlatLimit(BoostKind::WatchTowerRangeValue, 40));
  });
  player.Stop();
  RestartServer();
  Player again = SignIn(GetParam());
  again.ShowKingdom();
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Farmlands));
  again.Wait(1s);
  EXPECT_EQ(Header(again), "Watched around your city: " + std::to_string(TowerRange()));
  EXPECT_TRUE(again.Sees("Farmland")) << "the fields beside the city are in sight";
}

// A city's and an invader's rows lay their buttons out in a row as high as they are.
TEST_P(WatchtowerJourney, CityAndInvaderRowsHoldTheirButtonsWhole) {
  Player player = SignIn(GetParam());
  BuildTowerAndFields(player);
  const auto city = Near(3, 2);
  const auto invader = Near(-2, 3);
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto lord = MakeRef<KingdomCellObjectRpc>();
    lord->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
    lord->ObjectLevel = 3;
    lord->CityName = "Thornwall";
    world.Kingdom().SetObject(city.X, city.Y, lord);
    auto monster = MakeRef<KingdomCellObjectRpc>();
    monster->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::Monster);
    monster->ObjectLevel = 1;
    monster->MonsterKindId = 1;
    monster->MonsterHealth = Game::Data().GetMonsterDescriptor(1, 1)->Health;
    world.Kingdom().SetObject(invader.X, invader.Y, monster);
  });
  player.ShowKingdom();
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Town));
  player.Wait(1s);
  const auto cities = player.Stage().FindObjectsOfType<WatchtowerItemCity>();
  ASSERT_FALSE(cities.empty());
  EXPECT_LE(ButtonsOverhang(cities.front()->Object(), "Attack"), 0.5f) << "the buttons fit their row";
  player.Picture("WatchtowerCities");

  player.Press(engine::keys::kEscape);
  player.Frames(12);
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Invader));
  player.Wait(1s);
  const auto invaders = player.Stage().FindObjectsOfType<WatchtowerItemMonster>();
  ASSERT_FALSE(invaders.empty());
  EXPECT_LE(ButtonsOverhang(invaders.front()->Object(), "Attack"), 0.5f) << "the buttons fit their row";
  player.Picture("WatchtowerInvaders");
}

// A city of the player's own alliance is offered reinforcement and resources, not an attack or a scouting.
TEST_P(WatchtowerJourney, ACityOfTheOwnAllianceIsOfferedHelpNotAnAttack) {
  Player player = SignIn(GetParam());
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  BuildTowerAndFields(player);
  const auto city = Near(3, 2);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& oaks = *world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Info;
    auto alliance = MakeRef<AllianceInfoCropped>();
    alliance->AllianceId = oaks.AllianceId;
    alliance->AllianceName = oaks.AllianceName;
    alliance->AllianceTag = oaks.AllianceTag;
    auto mate = MakeRef<KingdomCellObjectRpc>();
    mate->ObjectType = static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
    mate->ObjectLevel = 3;
    mate->CityName = "Thornwall";
    mate->CityAllianceId = oaks.AllianceId;
    mate->ContextAllianceInfoCropped = alliance;
    world.Kingdom().SetObject(city.X, city.Y, mate);
  });
  player.ShowKingdom();
  ASSERT_TRUE(WatchtowerNavigation::Open(ELocationType::Town));
  player.Wait(1s);
  engine::Handle<WatchtowerItemCity> row;
  for (const auto& found : player.Stage().FindObjectsOfType<WatchtowerItemCity>())
    if (found->Target().Location && *found->Target().Location == city) row = found;
  ASSERT_TRUE(row) << "the mate's city is found";
  EXPECT_TRUE(row->SameAlliance());
  ASSERT_TRUE(row->ButtonAttack && row->ButtonReinforcement);
  EXPECT_FALSE(row->ButtonAttack->Object().ActiveInHierarchy());
  EXPECT_FALSE(row->ButtonSpy->Object().ActiveInHierarchy());
  EXPECT_TRUE(row->ButtonReinforcement->Object().ActiveInHierarchy());
  // The rows' left columns (picture, place, distance) keep one width, whichever buttons stand beside them: the
  // places and the lords line up down the list.
  for (const auto& other : player.Stage().FindObjectsOfType<WatchtowerItemCity>()) {
    ASSERT_GT(other->Object().ChildCount(), 0u);
    EXPECT_NEAR(other->Object().Child(0)->Transform().LocalRect().width,
                row->Object().Child(0)->Transform().LocalRect().width, 0.5f)
        << (other->SameAlliance() ? "a mate's row" : "a stranger's row");
  }
  player.Picture("WatchtowerAllianceCity");
}

ORBISK_JOURNEY_KINDS(WatchtowerJourney);

}  // namespace
}  // namespace orbisk::journeys
