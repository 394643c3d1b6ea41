// Marches played over a signed-in client: an army chosen at the march capacity gathers on the field beside the
// city, is recalled and brings its load home; a march on its way offers the recall card; a reinforcement another
// player stationed in the city is looked at and sent home; a whole gathering brings home what the field's popup
// said it held, and spies sent there bring its report home.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/speed_containers.h"
#include "journeys/home_city.h"
#include "journeys/march_helpers.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/text_fit.h"
#include "model/format/data_format_ex.h"
#include "protocol/city/army_state_values.h"
#include "sandbox/account_store.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/kingdom/resource_blocks.h"
#include "screens/march/choose_army_tab.h"
#include "screens/march/troop_select_item.h"
#include "state/client_boosts_bag.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/ok_content.h"
#include "ui/tab.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/hero_state_info.h"
#include "ui/widgets/game/smart_slider.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;

Ref<CombatUnitType> Unit(CombatUnitKind kind, int tier) {
  for (const auto& unit : Game::Data().GetBarracksCombatUtits()) {
    if (unit && unit->Kind == kind && ArmyStates::GetTier(*unit) == tier) return unit;
  }
  return {};
}

std::uint64_t AtHome(const CombatUnitType& unit) {
  for (const auto& troop : Game::State().UserArmy().CityArmy()) {
    if (troop->CombatUnitType && troop->CombatUnitType->Kind == unit.Kind &&
        troop->CombatUnitType->Name.Value() == unit.Name.Value()) {
      return troop->Amount;
    }
  }
  return 0;
}

class MarchJourney : public Journey {
 protected:
  // A player whose city holds 600 infantry of tier 1, 800 of tier 2 and 500 cavalry, with a march capacity of
  // 1,000, room for 10,000 troops of allies and a recall card.
  Player Start(std::uint64_t capacity = 1000, std::uint64_t infantry = 600) {
    Player player = SignIn(GetParam());
    _infantry1 = Unit(CombatUnitKind::Infantry, 1);
    _infantry2 = Unit(CombatUnitKind::Infantry, 2);
    _cavalry = Unit(CombatUnitKind::Cavalry, 1);
    EXPECT_TRUE(_infantry1 && _infantry2 && _cavalry);
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      auto& army = owner->State->UserArmy->CityTroops;
      army.clear();
      for (const auto& [unit, amount] :
           {std::pair{_infantry1, infantry}, {_infantry2, std::uint64_t{800}}, {_cavalry, std::uint64_t{500}}}) {
        auto troop = MakeRef<Troop>();
        troop->CombatUnitType = unit;
        troop->Amount = amount;
        army.push_back(troop);
      }
      auto& limits = owner->State->Boosts->Boosts;
      for (const auto& boost : limits) {
        if (boost->BoostWithProvider->BoostKind == BoostKind::MarchCapacityValue) boost->Value = capacity;
      }
      auto capacity = MakeRef<BoostValueWithProvider>(*limits.front());
      capacity->BoostWithProvider = MakeRef<BoostWithProvider>(*capacity->BoostWithProvider);
      capacity->BoostWithProvider->BoostKind = BoostKind::TroopCapacityValue;
      capacity->Value = 10000;
      limits.push_back(capacity);
      auto card = MakeRef<InventoryItem>();
      card->Itemid = "CardRecallMarch";
      card->Count = 1;
      owner->State->Inventory->Items.push_back(card);
      _city = *owner->State->CityLocation;
    });
    player.Restart();
    player.ShowTestUi();
    player.Frames(2);
    return player;
  }

  KingdomLocation Beside(int dx, int dy) const {
    KingdomLocation location = _city;
    location.X += dx;
    location.Y += dy;
    return location;
  }

  static ChooseArmyTab& Chooser(Player& player) {
    auto tab = player.Screens()->GetTab(WindowId::ChooseArmy, 0);
    auto* chooser = dynamic_cast<ChooseArmyTab*>(tab.Get());
    if (!chooser) throw std::runtime_error("no army chooser");
    return *chooser;
  }

  static std::uint64_t Chosen(ChooseArmyTab& chooser, const Ref<CombatUnitType>& unit) {
    for (const auto& troop : chooser.CurrentArmy()->Troops) {
      if (troop->CombatUnitType->Name.Value() == unit->Name.Value()) return troop->Amount;
    }
    return 0;
  }

  // Aldric's 2,500 cavalry arrive to stand in the city, as the server pushes them.
  void StationAldric(Player& player) {
    ReinforcementNotification arrived;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      auto entry = MakeRef<ReinforcementEntry>();
      entry->OwnerInfo = MakeRef<UserInfoCropped>(*owner->State->UserInfo);
      entry->OwnerInfo->UserName = "Aldric";
      entry->OwnerInfo->Influence = 12500;
      entry->OwnerInfo->UserId = MakeRef<UserId>();
      entry->OwnerInfo->UserId->Id = 9001;
      entry->Army = MakeRef<ArmyState>();
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = _cavalry;
      troop->Amount = 2500;
      entry->Army->Troops.push_back(troop);
      entry->ReinforcementId = MakeRef<MarchId>();
      entry->ReinforcementId->Id = MakeRef<ProtoGuid>();
      entry->ReinforcementId->Id->FirstPart = 7;
      entry->ReinforcementId->Id->SecondPart = 11;
      entry->IsParticipantOfJointAttack = false;
      owner->Stationed.push_back(entry);
      arrived.ReinforcementId = entry->ReinforcementId;
      arrived.Action = ReinforcementUpdateActionKind::ReinforcementArrived;
      arrived.Data = entry;
    });
    Server().Push<sandbox::push::ReceivedReinforcementUpdated>(arrived);
    player.Frames(2);
  }

  // The way of a played lord's march of the kind, as the server keeps it, and where it set off; none while there is
  // none.
  std::optional<SharedTimerInfo> LordsMarch(MarchKind kind, KingdomLocation* from = nullptr) {
    std::optional<SharedTimerInfo> way;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& flight : world.Kingdom().Flights()) {
        if (flight.Owner < sandbox::PlayedLords::kFirstLord ||
            flight.Info->MarchKind != static_cast<std::int32_t>(kind))
          continue;
        way = *flight.Visual->TimerInfo;
        if (from) *from = *flight.Visual->From;
      }
    });
    return way;
  }

  static MapUserMarchesManager& Marches() { return Game::State().MapManager().Context().UserMarches(); }

  // Sends every troop of the chooser shown.
  static void MarchAll(Player& player) {
    player.Tap("All");
    player.Frames(2);
    player.Tap("March");
    player.Frames(kSettle);
  }

  // Sends every troop of the chooser shown and lets the march go there, do what it went for and come home again.
  static void MarchAllThereAndBack(Player& player) {
    MarchAll(player);
    ASSERT_EQ(Marches().Count(), 1u);
    ASSERT_TRUE(WaitUntilHome(player));
    player.Frames(kSettle);
  }

  // What the field's popup says the field holds, with the popup opened over the kingdom and closed again.
  std::string FieldShows(Player& player, const KingdomLocation& field) {
    player.ShowKingdom();
    EXPECT_TRUE(KingdomNavigation::OpenMapObject(field));
    player.Frames(kSettle);
    EXPECT_TRUE(player.Sees("Farmland"));
    std::string held;
    for (const auto& row : player.Stage().FindObjectsOfType<ResourceInfoItem>())
      if (row->Object().ActiveInHierarchy()) held = row->CountText();
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    return held;
  }

  // Everything the player's gathering reports say was brought in.
  std::uint64_t GatheredInReports() {
    std::uint64_t gathered = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      const auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      for (const auto& stored : owner->Reports) {
        const auto& yield = stored->Report->ResourceYieldReport;
        if (!yield || !yield->ResourceYield) continue;
        for (const auto& item : yield->ResourceYield->Items) gathered += item->Count;
      }
    });
    return gathered;
  }

  Ref<CombatUnitType> _infantry1, _infantry2, _cavalry;
  KingdomLocation _city;
};

// The mouse wheel over a troop's slider moves it, as a player on a PC expects: up for more, down for fewer, where the
// wheel did nothing there.
TEST_P(MarchJourney, TheWheelOverATroopsSliderMovesIt) {
  Player player = Start();
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  auto& chooser = Chooser(player);
  engine::Handle<engine::SceneObject> slider;
  for (const auto& row : player.Stage().FindObjectsOfType<TroopSelectItem>())
    if (row->Troop() && row->Troop()->CombatUnitType->Name.Value() == _infantry1->Name.Value() && row->slider &&
        row->slider->slider)
      slider = row->slider->slider->ObjectHandle();
  ASSERT_TRUE(slider) << "the militia's row";
  std::string why;
  const auto at = ScreenReader(player.Stage()).Locate(slider, why);
  ASSERT_TRUE(at) << why;
  engine::InputInjector wheel(player.Stage());
  wheel.Wheel(at->point, {0, 2});
  player.Frames(2);
  const auto raised = Chosen(chooser, _infantry1);
  EXPECT_GT(raised, 0u) << "two notches up chose none";
  wheel.Wheel(at->point, {0, -1});
  player.Frames(2);
  EXPECT_GT(Chosen(chooser, _infantry1), 0u);
  EXPECT_LT(Chosen(chooser, _infantry1), raised) << "a notch down left as many";
}

// On a phone far narrower than the interface's pictures are drawn for, the "Hero goes" box keeps its outline on every
// side: each border's outer pixel shows the picture's edge, where an outline thinner than a pixel, beginning between
// two pixels' centres, drew none on some sides.
TEST_P(MarchJourney, TheHeroGoesBoxKeepsItsOutlineOnEverySideInASmallWindow) {
  if (GetParam() == BuildKind::Pc) GTEST_SKIP() << "a PC's smallest window draws the box several times larger";
  Player player = Start();
  // A third of the journeys' window, so that each of its pixels is three of the picture's.
  const int width = 240, height = 427;
  player.Reshape(width, height);
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  player.Tap("Hero goes");  // the mark off, the box's inside all of one colour
  player.Frames(2);
  const auto hero = player.Stage().FindObjectOfType<HeroStateInfo>();
  ASSERT_TRUE(hero);
  const auto box = hero->Object().FindChild("choose/toggle/goes/box");
  ASSERT_TRUE(box);
  const engine::Image screen = player.Capture();
  const Rect at = ScreenPixels(*box);
  ASSERT_GT(at.width, 4);
  // The outline's colour is brighter than the box's inside and than the raised panel around it: a side keeps its
  // outline where a pixel across it comes a quarter of the way or more from the panel's colour to the outline's (the
  // picture taken larger than the window blends the window's pixels at their edges).
  const auto brightness = [](engine::Color c) { return c.r + c.g + c.b; };
  const float raised = brightness(Theme::Color("raised"));
  const float threshold = raised + (brightness(Theme::Color("line")) - raised) / 4;
  const int middleX = static_cast<int>(at.x + at.width / 2), middleY = static_cast<int>(at.y + at.height / 2);
  // The picture is taken three times larger than the window: each of the window's pixels at its centre, the middle
  // of a pictured pixel.
  const float across = static_cast<float>(screen.Width()) / static_cast<float>(width);
  const float up = static_cast<float>(screen.Height()) / static_cast<float>(height);
  const auto outlined = [&](int fromX, int fromY, int stepX, int stepY) {
    for (int i = -1; i <= 2; ++i) {
      const int x = static_cast<int>((static_cast<float>(fromX + i * stepX) + 0.5f) * across);
      const int y = static_cast<int>((static_cast<float>(fromY + i * stepY) + 0.5f) * up);
      if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) continue;
      if (brightness(screen.ColorAt(x, screen.Height() - 1 - y)) >= threshold) return true;
    }
    return false;
  };
  EXPECT_TRUE(outlined(static_cast<int>(at.x), middleY, 1, 0)) << "left side";
  EXPECT_TRUE(outlined(static_cast<int>(at.Right()) - 1, middleY, -1, 0)) << "right side";
  EXPECT_TRUE(outlined(middleX, static_cast<int>(at.y), 0, 1)) << "bottom side";
  EXPECT_TRUE(outlined(middleX, static_cast<int>(at.Top()) - 1, 0, -1)) << "top side";
  player.Picture("HeroGoesBoxInASmallWindow");
}

TEST_P(MarchJourney, AnArmyAtCapacityGathersIsRecalledAndBringsItsLoadHome) {
  Player player = Start();
  const auto food = Game::State().Inventory().Get("Food");
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  auto& chooser = Chooser(player);
  EXPECT_TRUE(chooser.IsHeroChosen()) << "a fresh opening takes the hero along";
  // The toggle shows the chosen hero by a check mark in its box, as the other check toggles do.
  const auto hero = player.Stage().FindObjectOfType<HeroStateInfo>();
  ASSERT_TRUE(hero);
  const auto mark = hero->Object().FindChild("choose/toggle/goes/box/mark");
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->ActiveInHierarchy()) << "the chosen hero shows its check mark";
  const auto box = hero->Object().FindChild("choose/toggle/goes/box");
  ASSERT_TRUE(box);
  EXPECT_GE(mark->Transform().Size().x, 0.65f * box->Transform().Size().x) << "the tick fills most of its box";
  player.Picture("ChooseArmyHeroChosen");
  player.Tap("Hero goes");
  player.Frames(2);
  EXPECT_FALSE(mark->ActiveInHierarchy()) << "the hero left at home shows none";
  player.Tap("All");
  player.Frames(2);
  EXPECT_EQ(Chosen(chooser, _infantry1), 600u);
  EXPECT_EQ(Chosen(chooser, _infantry2), 400u);
  EXPECT_EQ(Chosen(chooser, _cavalry), 0u);
  EXPECT_FALSE(chooser.IsHeroChosen());
  EXPECT_TRUE(chooser.IsFull());
  // Each troop's row holds its slider with the most it takes under the number.
  const auto rows = player.Stage().FindObjectsOfType<TroopSelectItem>();
  EXPECT_GE(rows.size(), 2u);
  for (const auto& row : rows) {
    const Rect box = row->Transform().WorldRect();
    for (const auto& label : row->Object().GetComponentsInChildren<engine::ui::Text>()) {
      ExpectTextKeepsToItsBox(*label, label->GetText());
      ExpectWithinTheHeightOf(label->Object().Transform().WorldRect(), box, label->GetText());
    }
  }
  player.Picture("ChooseArmy");
  player.Tap("March");
  player.Frames(kSettle);
  ASSERT_EQ(Marches().Count(), 1u);
  EXPECT_EQ(AtHome(*_infantry1), 0u);
  EXPECT_EQ(AtHome(*_infantry2), 400u);

  // On its way: its row offers the recall card.
  auto march = Marches().GetList().front();
  ASSERT_TRUE(OpenMarchInfo(march));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("On the way"));
  player.Picture("MarchInfo");
  player.Tap("Recall");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("A march on its way turns back with a recall card."));
  player.Picture("RecallMarchPopup");
  player.Press(27);
  player.Frames(kSettle);

  // At the field it gathers; a recall from its row is free once confirmed.
  WaitOut(player, *march->TimerInfo);
  player.Frames(kSettle);
  march = Marches().GetList().front();
  EXPECT_EQ(march->MarchState, static_cast<std::int32_t>(MarchState::Gathering));
  EXPECT_TRUE(player.Sees("Gathering"));
  EXPECT_FALSE(player.Sees("Speed up"));
  player.Picture("MarchInfoGathering");
  // Halfway through the gathering, whose time is what its load of the field takes.
  const auto& gathering = *march->TimerInfo;
  player.Wait(std::chrono::milliseconds((gathering.FinishTime - gathering.StartTime) / 2 / 10'000));
  player.Tap("Recall");
  player.Frames(kSettle);
  player.Tap("Yes");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Returning home"));
  player.Picture("MarchInfoReturning");

  EXPECT_TRUE(WaitUntilHome(player));
  player.Frames(kSettle);
  EXPECT_EQ(AtHome(*_infantry1), 600u);
  EXPECT_EQ(AtHome(*_infantry2), 800u);
  EXPECT_GT(Game::State().Inventory().Get("Food"), food);

  // The field holds what the half gathering left in it, where it showed what it held whole.
  const std::uint64_t gathered = GatheredInReports();
  ASSERT_GT(gathered, 0u);
  ASSERT_LT(gathered, sandbox::KingdomMap::FieldHoldsPerLevel);
  EXPECT_EQ(FieldShows(player, Beside(3, 1)),
            DataFormatEx::ToResourceString(sandbox::KingdomMap::FieldHoldsPerLevel - gathered));
}

// A field's popup tells what it holds; an army that carries more brings that much home from a whole gathering, and
// its report counts the same.
TEST_P(MarchJourney, AWholeGatheringBringsHomeWhatTheFieldsPopupShowed) {
  Player player = Start();
  const std::string held = FieldShows(player, Beside(3, 1));
  ASSERT_FALSE(held.empty()) << "the popup shows what the field holds";

  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  ASSERT_NO_FATAL_FAILURE(MarchAllThereAndBack(player));
  EXPECT_EQ(DataFormatEx::ToResourceString(GatheredInReports()), held);
  // The emptied field has left the map for a while.
  const auto field = Beside(3, 1);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto left = world.Kingdom().ObjectAt(field.X, field.Y);
    EXPECT_NE(left ? left->ObjectType : 0, static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator));
  });
}

// An army that carries less than the field holds brings home from a whole gathering what its troops carry by the
// game data, the load its chooser shows, where every troop carried ten whatever the chooser said.
TEST_P(MarchJourney, AWholeGatheringBringsHomeWhatTheTroopsCarry) {
  Player player = Start(100);
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  ASSERT_NO_FATAL_FAILURE(MarchAllThereAndBack(player));
  const auto unit = Game::Data().GetDescriptorForCombatUnit(*_infantry1);
  ASSERT_TRUE(unit);
  const std::uint64_t carried = 100 * unit->Capacity;
  ASSERT_LT(carried, sandbox::KingdomMap::FieldHoldsPerLevel) << "the field, not the load, would bound the gathering";
  EXPECT_EQ(GatheredInReports(), carried);
}

// While the player's army gathers at a field, the field's popup shows that gathering with its recall, where it
// said that nobody held the field and offered to take it.
TEST_P(MarchJourney, AFieldBeingGatheredShowsThePlayersGathering) {
  Player player = Start();
  player.ShowKingdom();
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  MarchAll(player);
  WaitForArrival(player, Beside(3, 1));
  player.Frames(kSettle);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(Beside(3, 1)));
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Nobody holds this spot."));
  EXPECT_TRUE(player.Sees("Recall")) << "the popup offers no recall of the gathering";
  EXPECT_GE(std::ranges::count(player.Screen(), std::string("Bold Falcon")), 2)
      << "the popup does not name who holds the field, as the HUD names the player";
  player.Picture("FieldBeingGathered");
  player.Tap("Recall");
  player.Frames(kSettle);
  player.Tap("Yes");
  player.Frames(kSettle);
  ASSERT_TRUE(WaitUntilHome(player));
  player.Frames(kSettle);
  EXPECT_TRUE(KingdomNavigation::OpenMapObject(Beside(3, 1)));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Nobody holds this spot.")) << "the field is held after the army left it";
}

// Spies sent to the field beside the city come home with its report, as from the other places they scout: where the
// field lies and what it holds.
TEST_P(MarchJourney, SpiesAtAFieldBringHomeItsReport) {
  Player player = Start();
  const auto spies = Unit(CombatUnitKind::Spies, 1);
  ASSERT_TRUE(spies);
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = spies;
    troop->Amount = 100;
    owner->State->UserArmy->CityTroops.push_back(troop);
  });
  player.Restart();
  player.ShowTestUi();
  player.Frames(2);
  ASSERT_TRUE(ChooseArmy::OpenSpy(Beside(3, 1)));
  player.Frames(kSettle);
  ASSERT_NO_FATAL_FAILURE(MarchAllThereAndBack(player));
  EXPECT_EQ(AtHome(*spies), 100u);

  Ref<EspionageResourceDepositReport> found;
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    for (const auto& stored : owner->Reports)
      if (stored->Report->EspionageResourceDepositReport) found = stored->Report->EspionageResourceDepositReport;
  });
  ASSERT_TRUE(found) << "the spies brought no report home";
  ASSERT_TRUE(found->ResourceDepositLocation);
  EXPECT_EQ(found->ResourceDepositLocation->X, Beside(3, 1).X);
  EXPECT_EQ(found->ResourceDepositLocation->Y, Beside(3, 1).Y);
  EXPECT_EQ(found->EspionageTargetType, static_cast<std::int32_t>(ResourceSpotKind::FoodSpot));
  ASSERT_TRUE(found->ReportBase && found->ReportBase->Succeeded);
  ASSERT_TRUE(found->ReportBase->DefenderResources);
  ASSERT_EQ(found->ReportBase->DefenderResources->Items.size(), 1u);
  EXPECT_EQ(found->ReportBase->DefenderResources->Items.front()->Count, 5000u) << "what the field of level 1 holds";

  player.Tap("Mail");
  player.Frames(kSettle);
  player.Tap("Location: Farmland");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Farmland"));
  player.Picture("FieldEspionageReport");
}

TEST_P(MarchJourney, AReinforcementStationedInTheCityIsLookedAtAndSentHome) {
  Player player = Start();
  StationAldric(player);
  ASSERT_EQ(Game::State().ReinforcementManager().StationedReinforcementsCount(), 1);

  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Garrison, 1, {}));
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Aldric"));
  player.Picture("GarrisonReinforcements");
  player.Tap("Details");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("2500"));
  player.Picture("ReinforcementDetail");
  player.Tap("Send home");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().ReinforcementManager().StationedReinforcementsCount(), 0);
  EXPECT_TRUE(player.Sees("No reinforcements are stationed here."));
  player.Picture("GarrisonEmpty");
}

// A played lord's reinforcement stands in the player's city for a while, as the garrison shows, and then the lord
// calls it home: it leaves the city's reinforcements and marches back.
TEST_P(MarchJourney, ALordsReinforcementStandsAWhileAndLeaves) {
  Player player = Start();
  // The first turn reinforces the player; the two after it only gather.
  using sandbox::PlayedLords::Turn;
  sandbox::PlayedLords::Schedule schedule{1, TimeSpan::FromMinutes(2)};
  const auto fits = [&] {
    return sandbox::PlayedLords::TurnOf(schedule, 1) == Turn::Reinforce &&
           sandbox::PlayedLords::TurnOf(schedule, 2) == Turn::Gather &&
           sandbox::PlayedLords::TurnOf(schedule, 3) == Turn::Gather;
  };
  while (!fits()) ++schedule.Seed;
  // A lord reinforces only an ally: one joins the player's alliance.
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  Server().PlayLords(schedule);
  player.Frames(4);
  Clock().Advance(TimeSpan::FromMinutes(3).Ticks());
  std::optional<SharedTimerInfo> way;
  ASSERT_TRUE(player.WaitUntil([&] { return (way = LordsMarch(MarchKind::ReinforcingMarch)).has_value(); }))
      << "no lord's reinforcement set off";
  // The lords rest while the troops are on their way.
  Server().PlayLords(std::nullopt);
  WaitOut(player, *way);
  const auto& stationed = Game::State().ReinforcementManager();
  ASSERT_TRUE(player.WaitUntil([&] { return stationed.StationedReinforcementsCount() == 1; }))
      << "the lord's troops do not stand in the city";
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Garrison, 1, {}));
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("No reinforcements are stationed here."));
  player.Picture("GarrisonALordsReinforcement");

  Server().PlayLords(schedule);
  Clock().Advance(schedule.Every.Ticks() + TimeSpan::FromMinutes(1).Ticks());
  EXPECT_TRUE(player.WaitUntil([&] { return stationed.StationedReinforcementsCount() == 0; }))
      << "the lord's reinforcement never leaves";
  Server().PlayLords(std::nullopt);
  EXPECT_TRUE(player.Sees("No reinforcements are stationed here."));
  Server().Run([&](sandbox::SandboxWorld& world) {
    bool goingHome = false;
    for (const auto& flight : world.Kingdom().Flights())
      goingHome |= flight.Owner >= sandbox::PlayedLords::kFirstLord &&
                   flight.Info->MarchKind == static_cast<std::int32_t>(MarchKind::ReinforcingMarch) &&
                   flight.Info->MarchState == static_cast<std::int32_t>(MarchState::MovingBackward);
    EXPECT_TRUE(goingHome) << "the lord's troops do not march home";
  });
}

// A lord's reinforcement standing in the player's city is in the city, not on the map: its march leaves the map as
// it arrives, and is on it again when it marches home. Its line stayed on the map, from the city, while it stood.
TEST_P(MarchJourney, ALordsReinforcementStandingInTheCityLeavesTheMapUntilItMarchesHome) {
  Player player = Start();
  player.ShowKingdom();
  using sandbox::PlayedLords::Turn;
  sandbox::PlayedLords::Schedule schedule{1, TimeSpan::FromMinutes(2)};
  while (sandbox::PlayedLords::TurnOf(schedule, 1) != Turn::Reinforce ||
         sandbox::PlayedLords::TurnOf(schedule, 2) != Turn::Gather)
    ++schedule.Seed;
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  Server().PlayLords(schedule);
  player.Frames(4);
  Clock().Advance(TimeSpan::FromMinutes(3).Ticks());
  std::optional<SharedTimerInfo> way;
  ASSERT_TRUE(player.WaitUntil([&] { return (way = LordsMarch(MarchKind::ReinforcingMarch)).has_value(); }));
  Server().PlayLords(std::nullopt);
  Ref<MarchId> id;
  Server().Run([&](sandbox::SandboxWorld& world) {
    for (const auto& flight : world.Kingdom().Flights())
      if (flight.Owner >= sandbox::PlayedLords::kFirstLord) id = flight.Info->MarchId;
  });
  ASSERT_TRUE(id);
  const auto& drawn = Game::State().MapManager().Context().UserKingdom().Marches();
  ASSERT_TRUE(player.WaitUntil([&] { return static_cast<bool>(drawn.Get(id)); })) << "the march is seen coming";
  WaitOut(player, *way);
  ASSERT_TRUE(
      player.WaitUntil([&] { return Game::State().ReinforcementManager().StationedReinforcementsCount() == 1; }));
  player.Frames(kSettle);
  EXPECT_FALSE(drawn.Get(id)) << "the troops stand in the city, not on the map";

  Server().PlayLords(schedule);
  Clock().Advance(schedule.Every.Ticks() + TimeSpan::FromMinutes(1).Ticks());
  ASSERT_TRUE(
      player.WaitUntil([&] { return Game::State().ReinforcementManager().StationedReinforcementsCount() == 0; }));
  Server().PlayLords(std::nullopt);
  EXPECT_TRUE(player.WaitUntil([&] { return static_cast<bool>(drawn.Get(id)); })) << "marching home it is seen again";
}

// Each opening says whether a success closes every screen, whatever an earlier one said; all troops of a stock
// that single precision rounds upwards are no more than the stock; a popup over the chooser keeps the choice.
TEST_P(MarchJourney, EachOpeningStartsAfreshAndChoosesNoMoreThanTheCityHolds) {
  constexpr std::uint64_t kUnevenStock = 16'777'219;  // the nearest float is 16,777,220
  Player player = Start(20'000'000, kUnevenStock);
  ASSERT_TRUE(ChooseArmy::OpenReinforcementAllianceHall(Beside(6, 6), MakeRef<AllianceHallId>(), false));
  player.Frames(kSettle);
  EXPECT_FALSE(Chooser(player).Data().CloseAllUIOnSuccess);
  EXPECT_TRUE(player.Sees("Reinforce"));
  player.Press(27);
  player.Frames(kSettle);

  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  auto& chooser = Chooser(player);
  EXPECT_TRUE(chooser.Data().CloseAllUIOnSuccess);
  EXPECT_TRUE(chooser.CurrentArmy()->Troops.empty()) << "a fresh opening chooses nothing";
  EXPECT_EQ(chooser.RemainTime(), "\u2013") << "no troops, no travel time: a dash holds its place";
  EXPECT_TRUE(player.Sees("\u2013"));
  EXPECT_FALSE(player.Sees("0s"));
  player.Tap("All");
  player.Frames(2);
  EXPECT_EQ(Chosen(chooser, _infantry1), kUnevenStock);
  EXPECT_EQ(Chosen(chooser, _infantry2), 800u);
  EXPECT_EQ(Chosen(chooser, _cavalry), 500u);

  // A popup above the chooser leaves the choice as it was, the hero left at home too.
  player.Tap("Hero goes");
  player.Frames(2);
  ASSERT_FALSE(chooser.IsHeroChosen());
  Navigator::Current().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "A word from the scouts"});
  player.Frames(kSettle);
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_EQ(Chosen(chooser, _infantry1), kUnevenStock);
  EXPECT_EQ(Chosen(chooser, _cavalry), 500u);
  EXPECT_FALSE(chooser.IsHeroChosen());
}

// The chooser's summary (troops, travel time, load) reads at the look's sizes: every caption and figure at its
// style's size, none shrunk to fit the card, and none under the small text's 30. Its captions stand on one line
// whether a travel time shows or not: before a troop is chosen the time is a dash, and its caption once sat half a
// line below the others, jumping up when the time came.
TEST_P(MarchJourney, TheChoosersSummaryReadsAtTheLooksSizes) {
  Player player = Start(2'000, 500);
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  const auto card = [&] {
    engine::Handle<engine::SceneObject> found;
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>())
      if (text->GetText() == "Travel time" && text->Object().ActiveInHierarchy() && text->Object().Parent())
        found = text->Object().Parent()->Parent();
    return found;
  };
  // Each caption's left edge and top on the screen.
  const auto captionsPlaces = [&] {
    std::map<std::string, Vector2> places;
    if (const auto summary = card())
      for (const auto& text : summary->GetComponentsInChildren<engine::ui::Text>())
        for (const char* words : {"Troops", "Travel time", "Load"})
          if (text->GetText() == words) {
            const auto pixels = ScreenPixels(text->Object());
            places[words] = {pixels.Min().x, pixels.Max().y};
          }
    return places;
  };
  const auto before = captionsPlaces();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_FLOAT_EQ(before.at("Travel time").y, before.at("Troops").y) << "no time yet";
  EXPECT_FLOAT_EQ(before.at("Load").y, before.at("Troops").y) << "no time yet";
  player.Picture("ChooseArmySummaryNoTroops");
  player.Tap("All");
  player.Frames(kSettle);
  EXPECT_EQ(captionsPlaces(), before) << "the captions stay where they stood when the time shows";
  const auto summary = card();
  ASSERT_TRUE(summary);
  int figures = 0;
  for (const auto& text : summary->GetComponentsInChildren<engine::ui::Text>()) {
    if (text->GetText().empty()) continue;
    const auto layout = text->CurrentLayout();
    ASSERT_TRUE(layout) << text->GetText();
    EXPECT_FLOAT_EQ(layout->FontSize(), text->FontSize()) << "\"" << text->GetText() << "\" is shrunk";
    EXPECT_GE(layout->FontSize(), 30.0f) << text->GetText();
    ++figures;
  }
  EXPECT_GE(figures, 6) << "three captions and their figures";
  player.Picture("ChooseArmySummary");
}

// The chooser's travel time is what the march takes on the server: an army at its slowest unit's pace, cavalry
// alone at theirs and spies at theirs, each from the game data's speeds, to the field beside the city and to cells
// farther off; a talent of the hero's that speeds marches counts where the hero goes along, and not where it stays
// at home (the hero goes with the first march it may: after it, the hero is out).
TEST_P(MarchJourney, TheChoosersTravelTimeIsWhatTheMarchTakes) {
  Player player = Start();
  const auto spies = Unit(CombatUnitKind::Spies, 1);
  ASSERT_TRUE(spies);
  struct Case {
    const char* name;
    std::vector<Ref<CombatUnitType>> units;
    bool spy;
    KingdomLocation to;
    std::uint64_t talent = 0;  // the hero's march speed, per mille
    bool heroStays = false;
  };
  const Case cases[] = {
      {"infantry, the hero with the talent at home", {_infantry1}, false, Beside(-8, -2), 500, true},
      {"infantry with the hero's talent", {_infantry1}, false, Beside(8, 2), 500},
      {"infantry and cavalry", {_infantry1, _cavalry}, false, Beside(3, 1)},
      {"cavalry", {_cavalry}, false, Beside(5, -6)},
      {"spies", {spies}, true, Beside(-4, -3)},
      {"infantry far off", {_infantry1}, false, Beside(-7, 12)},
  };
  std::map<std::string, std::int64_t> taken;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's troops alone at home, and a march slot for every case.
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      auto& army = owner->State->UserArmy->CityTroops;
      army.clear();
      for (const auto& unit : c.units) {
        auto troop = MakeRef<Troop>();
        troop->CombatUnitType = unit;
        troop->Amount = 100;
        army.push_back(troop);
      }
      auto& boosts = owner->State->Boosts->Boosts;
      const auto slots = std::ranges::find_if(boosts, [](const Ref<BoostValueWithProvider>& boost) {
        return boost->BoostWithProvider->BoostKind == BoostKind::MarchesNumberValue;
      });
      ASSERT_NE(slots, boosts.end());
      (*slots)->Value = std::size(cases);
      std::erase_if(boosts, [](const Ref<BoostValueWithProvider>& boost) {
        return boost->BoostWithProvider->BoostKind == BoostKind::MarchSpeedPercent;
      });
      if (c.talent == 0) return;
      auto talent = MakeRef<BoostValueWithProvider>();
      talent->BoostWithProvider = MakeRef<BoostWithProvider>();
      talent->BoostWithProvider->BoostKind = BoostKind::MarchSpeedPercent;
      talent->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
      talent->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::HeroTalentProvider);
      talent->BoostWithProvider->ProviderId->TalentId = "Swift march";
      talent->Value = c.talent;
      boosts.push_back(talent);
    });
    player.Restart();
    player.ShowTestUi();
    player.Frames(2);
    const std::size_t out = Marches().Count();
    ASSERT_TRUE(c.spy ? ChooseArmy::OpenSpy(c.to) : ChooseArmy::OpenAttack(c.to, false));
    player.Frames(kSettle);
    if (c.heroStays) {
      player.Tap("Hero goes");
      player.Frames(2);
    }
    if (c.talent != 0) ASSERT_EQ(Chooser(player).IsHeroChosen(), !c.heroStays);
    player.Tap("All");
    player.Frames(2);
    const std::string shown = Chooser(player).RemainTime();
    EXPECT_TRUE(player.Sees(shown));
    player.Tap("March");
    player.Frames(kSettle);
    const auto march = Marches().GetPlayerMarchToLocation(c.to);
    ASSERT_EQ(Marches().Count(), out + 1);
    ASSERT_TRUE(march && march->TimerInfo);
    const auto& timer = *march->TimerInfo;
    EXPECT_EQ(DataFormatEx::ToTimeString(TimeSpan::FromTicks(timer.FinishTime - timer.StartTime), false), shown)
        << "the chooser showed another time than the march takes";
    taken[c.name] = timer.FinishTime - timer.StartTime;
  }
  // The two ways are as long, so the talent alone tells them apart: a third off, 1.5 times the pace.
  EXPECT_NEAR(static_cast<double>(taken["infantry with the hero's talent"]),
              static_cast<double>(taken["infantry, the hero with the talent at home"]) / 1.5, 1e7)
      << "the hero's talent did not speed the march it went with, or sped the one it stayed home from";
}

// A unit that the game data no longer know keeps the pace of the march's known units, and a lord's convoy to the
// player's city takes the game data's convoy pace, as a player's own convoy does: neither takes a flat time a cell.
TEST_P(MarchJourney, AnUnknownUnitAndALordsConvoyTakeThePaceTheGameDataGive) {
  Player player = Start();
  const auto& boosts = Game::State().BoostsBag();
  auto forgotten = MakeRef<CombatUnitType>(*_infantry1);
  forgotten->Name = "Infantry_Forgotten";
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = forgotten;
    troop->Amount = 50;
    world.FindPlayer(sandbox::AccountStore::FirstId)->State->UserArmy->CityTroops.push_back(troop);
  });
  auto army = MakeRef<ArmyState>();
  for (const auto& unit : {_cavalry, forgotten}) {
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = unit;
    troop->Amount = 50;
    army->Troops.push_back(troop);
  }
  const auto to = Beside(6, -8);
  Marches().StartMarch(MarchKind::ArmyMarch, army, MakeRef<KingdomLocation>(to), false, {});
  player.Frames(kSettle);
  const auto march = Marches().GetPlayerMarchToLocation(to);
  ASSERT_TRUE(march && march->TimerInfo) << "the march with the forgotten unit was refused";
  auto cavalry = MakeRef<ArmyState>(*army);
  cavalry->Troops.pop_back();
  const auto pace =
      SpeedContainers::TimeRequired(SpeedContainers::ArmySpeed(*cavalry, boosts, false, Game::Data()), _city, to);
  EXPECT_EQ(march->TimerInfo->FinishTime - march->TimerInfo->StartTime, pace.Ticks())
      << "the army did not march at its cavalry's pace";

  // The first turn of the lords' schedule sends the player resources.
  sandbox::PlayedLords::Schedule schedule{1, TimeSpan::FromMinutes(2)};
  while (sandbox::PlayedLords::TurnOf(schedule, 1) != sandbox::PlayedLords::Turn::SendResources) ++schedule.Seed;
  Server().PlayLords(schedule);
  player.Frames(4);
  Clock().Advance(TimeSpan::FromMinutes(3).Ticks());
  std::optional<SharedTimerInfo> way;
  KingdomLocation from;
  ASSERT_TRUE(player.WaitUntil([&] { return (way = LordsMarch(MarchKind::TradeConvoyMarch, &from)).has_value(); }))
      << "no lord's convoy set off";
  Server().PlayLords(std::nullopt);
  const auto convoy =
      SpeedContainers::TimeRequired(SpeedContainers::GetTradeConvoySpeedContainer(boosts, Game::Data()), from, _city);
  EXPECT_EQ(way->FinishTime - way->StartTime, convoy.Ticks()) << "the lord's convoy did not take the convoy's pace";
}

// A gathering march recalled, and an ally's reinforcement sent home, each over a rewritten reply: the client
// neither crashes nor hangs, and it is in its city again once the server behaves.
TEST_P(MarchJourney, ARecallAndASendingHomeOverRewrittenRepliesLeaveTheClientStanding) {
  Player player = Start();
  TolerateHostileServer();
  ASSERT_TRUE(ChooseArmy::OpenAttack(Beside(3, 1), false));
  player.Frames(kSettle);
  MarchAll(player);
  ASSERT_EQ(Marches().Count(), 1u);
  WaitOut(player, *Marches().GetList().front()->TimerInfo);
  ASSERT_TRUE(OpenMarchInfo(Marches().GetList().front()));
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Gathering"));
  player.Tap("Recall");
  player.Frames(kSettle);
  auto rewritten = UnderRewrittenReplies(Server(), player, 0x3A9C, [&] { player.Tap("Yes"); });
  EXPECT_TRUE(rewritten.contains("RecallMarch"));
  ASSERT_TRUE(BackInTheCity(Server(), player));
  CloseEverything(player);

  StationAldric(player);
  ASSERT_TRUE(Navigator::Current().OpenTab(WindowId::Garrison, 1, {}));
  player.Frames(kSettle);
  player.Tap("Details");
  player.Frames(kSettle);
  rewritten = UnderRewrittenReplies(Server(), player, 0x3A9D, [&] { player.Tap("Send home"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Garrison"));
  EXPECT_TRUE(rewritten.contains("ExpelReinforcements"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(MarchJourney);

}  // namespace
}  // namespace orbisk::journeys
