// Each push that the player state binds, delivered through the push dispatcher as bytes, against a snapshot built
// here: what it changes, and which event it raises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "services/analytics/analytics_backend.h"
#include "services/analytics/analytics_context.h"
#include "services/analytics/analytics_host.h"
#include "state/player_state.h"
#include "state/recording_ui.h"
#include "support/city_cells.h"
#include "support/state_stage.h"

namespace orbisk {
namespace {

using testing::Cell;
using testing::CellId;

Ref<CombatUnitType> Unit(CombatUnitKind kind) {
  auto type = MakeRef<CombatUnitType>();
  type->Kind = kind;
  return type;
}

Ref<Troop> Troops(CombatUnitKind kind, std::uint64_t amount) {
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = Unit(kind);
  troop->Amount = amount;
  return troop;
}

Ref<TroopDelta> Delta(CombatUnitKind kind, std::int64_t delta) {
  auto troop = MakeRef<TroopDelta>();
  troop->CombatUnitType = Unit(kind);
  troop->Delta = delta;
  return troop;
}

Ref<ResearchInfo> Research(std::string id, int level, ResearchState state) {
  auto info = MakeRef<ResearchInfo>();
  info->Research = MakeRef<ResearchWithLevel>();
  info->Research->ResearchId = std::move(id);
  info->Research->Level = level;
  info->State = state;
  return info;
}

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

Ref<UserFullState> Snapshot() {
  auto state = MakeRef<UserFullState>();
  state->UserInfo = MakeRef<UserInfoCropped>();
  state->HaveSurvey = true;
  state->Buildings = MakeRef<CityBuildings>();
  for (auto [id, type, level] :
       {std::tuple{3, BuildingType::Farm, 2}, {7, BuildingType::Farm, 0}, {60, BuildingType::Farm, 1}}) {
    auto building = MakeRef<BuildingWithCell>();
    building->CellId = CellId(id);
    building->Cell = Cell(type, level, level ? BuildingCellState::Normal : BuildingCellState::Upgrading);
    state->Buildings->Buildings.push_back(building);
  }
  state->UserArmy = MakeRef<UserArmyState>();
  state->UserArmy->CityTroops = {Troops(CombatUnitKind::Infantry, 100)};
  state->UserArmy->JointAttackTroops = {Troops(CombatUnitKind::Infantry, 30)};
  auto healing = MakeRef<AutoHealArmyData>();
  healing->TimerId = Timer("heal1");
  state->UserArmy->HealingQueues = {healing};
  state->Researches = MakeRef<UserResearches>();
  state->Researches->Researches = {Research("Agriculture", 1, ResearchState::ResearchUpgrading),
                                   Research("Masonry", 2, ResearchState::ResearchNormal)};
  return state;
}

struct StatePushes : ::testing::Test, testing::StateStage {
  ~StatePushes() override { game.Terminate(); }

  std::string Cells() const {
    std::string text;
    for (int id : {3, 7}) {
      const auto& cell = state.City().GetCell(id);
      text += std::to_string(id) + ":" + std::string(EnumName(cell->State)) +
              (cell->Building ? std::to_string(cell->Building->Level) : "-") + " ";
    }
    return text;
  }
  std::string Army() const {
    const auto& army = state.UserArmy().UserArmy();
    std::string text = "city " + std::to_string(state.UserArmy().GetAmountInCityTotal()) + " joint ";
    text += army.JointAttackTroops.empty() ? "0" : std::to_string(army.JointAttackTroops[0]->Amount);
    text += " heal";
    for (const auto& q : army.HealingQueues) text += " " + q->TimerId->Id.Value();
    return text;
  }
  std::string Researches() const {
    const auto& active = state.ResearchLab().ActiveResearch();
    return "active " + (active ? active->Research->ResearchId.Value() : std::string("none"));
  }

  PlayerState state{game.Lifetime(), {.Routines = routines, .Now = [] { return LocalTicks(0); }}};
};

TEST_F(StatePushes, TheSnapshotFillsEveryManager) {
  std::vector<std::string> fired;
  state.City().ListenCityCellChange(game.Lifetime(), [&](const Ref<CityCellId>& id, const Ref<CityCell>&) {
    fired.push_back(std::to_string(id->Id));
  });
  state.Load(Snapshot(), pushes);
  EXPECT_TRUE(state.HaveSurvey());
  EXPECT_EQ(fired, (std::vector<std::string>{"3", "7"})) << "once per building; a cell outside the city is ignored";
  EXPECT_EQ(Cells(), "3:Normal2 7:Upgrading0 ");
  EXPECT_EQ(state.City().GetEmptyCityCells().size(), 50u);
  EXPECT_EQ(state.City().GetCellId(BuildingType::Farm), 3);
  EXPECT_EQ(state.City().GetBuildinsCountWithLevel({.BuildingType = BuildingType::Farm, .Level = 0}), 1)
      << "an upgrading farm does not count";
  EXPECT_EQ(Army(), "city 100 joint 30 heal heal1");
  EXPECT_EQ(state.UserArmy().GetTotalAmount(*Unit(CombatUnitKind::Infantry)), 130u);
  EXPECT_EQ(Researches(), "active Agriculture");
  EXPECT_TRUE(state.ResearchLab().IsResearchFinished("Masonry", 2));
  EXPECT_FALSE(state.ResearchLab().IsResearchFinished("Masonry", 3));
  EXPECT_FALSE(state.ResearchLab().IsResearchFinished("Unknown", 0));
}

TEST_F(StatePushes, EachPushChangesItsManagerAndRaisesItsEvent) {
  state.Load(Snapshot(), pushes);
  std::vector<std::string> events;
  state.City().ListenCityCellChange(game.Lifetime(), [&](const Ref<CityCellId>& id, const Ref<CityCell>& cell) {
    events.push_back("cell " + std::to_string(id->Id) + " " + std::string(EnumName(cell->State)));
  });
  state.UserArmy().ListenArmyChange(game.Lifetime(), [&](const auto&) { events.push_back("army old"); });
  state.UserArmy().ListenArmyChange(game.Lifetime(), [&](const auto&) { events.push_back("army new"); });
  state.ResearchLab().ListenResearchesChange(game.Lifetime(), [&](const Ref<ResearchInfo>& info) {
    events.push_back("research " + info->Research->ResearchId.Value());
  });

  auto building = [](int id, Ref<CityCell> cell, BuildAction action) {
    BuildingChangedNotification push;
    push.CellId = CellId(id);
    push.Building = std::move(cell);
    push.Action = action;
    return OurSerializer::Serialize(push);
  };
  auto armyPush = [](const std::function<void(UserArmyDelta&)>& fill) {
    CityArmyChangedNotification push;
    push.Delta = MakeRef<UserArmyDelta>();
    fill(*push.Delta);
    return OurSerializer::Serialize(push);
  };
  auto healing = [](HealingQueueChangeKind kind, std::string timer) {
    auto delta = MakeRef<HealingQueueDelta>();
    delta->ChangeKind = kind;
    delta->AssociatedTimerId = Timer(std::move(timer));
    return delta;
  };
  auto research = [](Ref<ResearchInfo> info) {
    ResearchChangedNotification push;
    push.ResearchInfo = std::move(info);
    push.ResearchAction = ResearchAction::ResearchStarted;
    return OurSerializer::Serialize(push);
  };

  struct Case {
    const char* what;
    const char* push;
    Bytes payload;
    std::string state;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"a cancelled first construction empties the cell",
       "BuildingChanged",
       building(7, Cell(BuildingType::Farm, 0, BuildingCellState::Upgrading), BuildAction::Cancelled),
       "3:Normal2 7:EmptyCell0 ",
       {"cell 7 EmptyCell"}},
      {"a cancelled upgrade restores the cell",
       "BuildingChanged",
       building(3, Cell(BuildingType::Farm, 3, BuildingCellState::Upgrading), BuildAction::Cancelled),
       "3:Normal3 7:EmptyCell0 ",
       {"cell 3 Normal"}},
      {"a demolition empties the cell",
       "BuildingChanged",
       building(3, Cell(BuildingType::Farm, 3, BuildingCellState::Deconstructing), BuildAction::Destroyed),
       "3:EmptyCell- 7:EmptyCell0 ",
       {"cell 3 EmptyCell"}},
      {"a cell outside the city is dropped",
       "BuildingChanged",
       building(52, Cell(BuildingType::Farm, 1, BuildingCellState::Normal), BuildAction::Builded),
       "3:EmptyCell- 7:EmptyCell0 ",
       {}},
      {"troop lists, the joint attack's too",
       "CityArmyChanged",
       armyPush([](UserArmyDelta& d) {
         d.CityDelta = {Delta(CombatUnitKind::Infantry, -40), Delta(CombatUnitKind::Cavalry, 5)};
         d.JointAttackDelta = {Delta(CombatUnitKind::Infantry, -30)};
       }),
       "city 65 joint 0 heal heal1",
       {"army new", "army old"}},
      {"healing queues one by one",
       "CityArmyChanged",
       armyPush([&](UserArmyDelta& d) {
         d.HealingQueuesDeltas = {healing(HealingQueueChangeKind::HealingQueueRemoved, "nothing"),
                                  healing(HealingQueueChangeKind::HealingQueueAdded, "heal1"),
                                  healing(HealingQueueChangeKind::HealingQueueAdded, "heal2"),
                                  healing(HealingQueueChangeKind::HealingQueueRemoved, "heal1")};
       }),
       "city 65 joint 0 heal heal2",
       {"army new", "army old"}},
      {"another research ending leaves the active one",
       "ResearchChanged",
       research(Research("Masonry", 3, ResearchState::ResearchNormal)),
       "active Agriculture",
       {"research Masonry"}},
      {"the active research ends",
       "ResearchChanged",
       research(Research("Agriculture", 2, ResearchState::ResearchNormal)),
       "active none",
       {"research Agriculture"}},
      {"a research starts",
       "ResearchChanged",
       research(Research("Masonry", 3, ResearchState::ResearchUpgrading)),
       "active Masonry",
       {"research Masonry"}},
  };
  for (const auto& c : cases) {
    events.clear();
    pushes.Process(c.push, c.payload);
    const std::string_view push = c.push;
    const std::string now = push == "BuildingChanged" ? Cells() : push == "CityArmyChanged" ? Army() : Researches();
    EXPECT_EQ(now, c.state) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
  }
  EXPECT_EQ(state.UserArmy().GetAmountInCity(*Unit(CombatUnitKind::Cavalry)), 5u);
  // The toasts of these pushes read terms that this test has no texts for.
  const auto warnings = log.Warnings();
  EXPECT_EQ(std::ranges::count_if(warnings, [](const std::string& w) { return !w.starts_with("Missing term"); }), 1)
      << "the push for cell 52";
}

Ref<VipStatus> Vip(unsigned level) {
  auto status = MakeRef<VipStatus>();
  status->VipLevel = level;
  status->VipTimer = Timer("vip");
  return status;
}

Ref<BoostValueWithProvider> Boost(BoostKind kind, std::int32_t provider, std::int32_t cell, std::uint64_t value) {
  auto entry = MakeRef<BoostValueWithProvider>();
  entry->BoostWithProvider = MakeRef<BoostWithProvider>();
  entry->BoostWithProvider->BoostKind = kind;
  entry->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
  entry->BoostWithProvider->ProviderId->ProviderKind = provider;
  entry->BoostWithProvider->ProviderId->KingdomBoostId = std::to_string(cell);
  entry->Value = value;
  return entry;
}

TEST_F(StatePushes, AVipChangeIsStoredBeforeItsWindowAndAFailingListenerReachesTheDispatcher) {
  auto snapshot = Snapshot();
  snapshot->VipStatus = Vip(2);
  state.Load(snapshot, pushes);
  std::vector<unsigned> seen;
  state.VipStatusManager().ListenVipStatusChange(game.Lifetime(), [&](const Ref<VipStatus>& status) {
    seen.push_back(status->VipLevel);
    if (status->VipLevel == 1) throw InvalidOperationError("listener failed");
  });
  state.VipStatusManager().ListenVipStatusChange(game.Lifetime(), [&](const Ref<VipStatus>&) { seen.push_back(0); });
  pushes.Process("VipChanged", OurSerializer::Serialize(*Vip(3)));
  EXPECT_EQ(state.VipStatusManager().GetState()->VipLevel, 3u) << "stored although no UI exists yet";
  RecordingUi ui;
  state.Ui().Attach(game.Lifetime(), ui);
  EXPECT_EQ(ui.vipLevels, std::vector<unsigned>{3});
  pushes.Process("VipChanged", OurSerializer::Serialize(*Vip(3)));
  EXPECT_EQ(ui.vipLevels, std::vector<unsigned>{3}) << "the same level opens nothing";
  log.ExpectErrors(1);
  pushes.Process("VipChanged", OurSerializer::Serialize(*Vip(1)));
  EXPECT_EQ(ui.vipLevels, (std::vector<unsigned>{3, 1})) << "a lower level opens the window too";
  EXPECT_EQ(seen, (std::vector<unsigned>{3, 0, 3, 0, 1})) << "no guard: a failure ends the firing";
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(state.VipStatusManager().VipStatusIsActive());
}

// The events that the state's managers report as the pushes arrive.
struct EventRecorder final : IAnalytics, IAnalyticsHost {
  std::vector<std::pair<std::string, AnalyticsParams>> events;
  engine::PreferenceStore prefs{std::filesystem::temp_directory_path() / "state_pushes_analytics"};
  bool IsDebug() const override { return false; }
  void Init() override {}
  void SetUserId(const std::string&) override {}
  void LogEvent(const std::string& name, const AnalyticsParams& data) override { events.emplace_back(name, data); }
  const IAnalyticsPlayer* Player() const override { return nullptr; }
  std::string ServerHostname() const override { return {}; }
  bool AnalyticsDisabled() const override { return false; }
  DateTime GameNow() const override { return {}; }
  engine::PreferenceStore& Preferences() override { return prefs; }
  void StartMeters(const std::string&) override {}
};

// A VIP status that gains its timer and two levels reports both the activation and the raise, with the seconds left
// on the timer as the state's timers know it.
TEST(StateAnalytics, AVipChangeReportsItsActivationAndRaiseWithTheTimeLeft) {
  testing::StateStage stage;
  auto timer = MakeRef<TimerInfo>();
  timer->FinishTime = 120 * kTicksPerSecond;
  PlayerState state{stage.game.Lifetime(),
                    {.Routines = stage.routines,
                     .Now = [] { return LocalTicks(0); },
                     .Timers = [timer](const Ref<TimerId>& id) { return id ? timer : Ref<TimerInfo>{}; }}};
  auto recorder = std::make_shared<EventRecorder>();
  AnalyticsContext::Install(*recorder, {.List = {recorder}});
  auto snapshot = Snapshot();
  snapshot->VipStatus = MakeRef<VipStatus>();
  snapshot->VipStatus->VipLevel = 1;
  state.Load(snapshot, stage.pushes);
  stage.pushes.Process("VipChanged", OurSerializer::Serialize(*Vip(3)));
  AnalyticsContext::Uninstall();
  stage.game.Terminate();

  std::vector<std::string> names;
  for (const auto& [name, data] : recorder->events) names.push_back(name);
  ASSERT_EQ(names, (std::vector<std::string>{"vip_activated", "vip_increase"}));
  EXPECT_EQ(recorder->events[0].second.Get<double>("vip_time_work"), 120.0);
  EXPECT_EQ(recorder->events[1].second.Get<uint32_t>("vip_increasePoints"), 2u);
  EXPECT_EQ(recorder->events[1].second.Get<uint32_t>("previous_vip_level"), 1u);
}

TEST_F(StatePushes, BoostPushesFireTheNewTotalOfEachChangedKind) {
  auto snapshot = Snapshot();
  auto list = MakeRef<ExtendedBoostList>();
  list->Boosts = {Boost(BoostKind::FoodProductionSpeedPercent, 1, 3, 100)};
  snapshot->Boosts = list;
  state.Load(snapshot, pushes);
  EXPECT_EQ(state.BoostsBag().GetCurrentValue(BoostKind::FoodProductionSpeedPercent), 100u);
  std::vector<std::string> fired;
  state.BoostsBag().ListenBoostChange(game.Lifetime(), [&](const Ref<SimpleBoostsList>& boosts) {
    for (const auto& b : boosts->Boosts)
      fired.push_back(std::string(EnumName(b->Kind)) + " " + std::to_string(b->Value));
  });
  auto push = [&](std::vector<Ref<BoostValueWithProvider>> entries) {
    ExtendedBoostList boosts;
    boosts.Boosts = std::move(entries);
    pushes.Process("BoostChanged", OurSerializer::Serialize(boosts));
  };
  push({Boost(BoostKind::FoodProductionSpeedPercent, 1, 3, 100)});
  EXPECT_TRUE(fired.empty()) << "a repeated value changes nothing";
  push({Boost(BoostKind::FoodProductionSpeedPercent, 1, 3, 150),
        Boost(BoostKind::FoodProductionSpeedPercent, 1, 4, 50)});
  EXPECT_EQ(fired, std::vector<std::string>{"FoodProductionSpeedPercent 200"});
  fired.clear();
  push({Boost(BoostKind::FoodProductionSpeedPercent, 1, 3, 0), Boost(BoostKind::FoodProductionSpeedPercent, 1, 4, 0)});
  EXPECT_EQ(fired, std::vector<std::string>{"FoodProductionSpeedPercent 0"});
  EXPECT_FALSE(state.BoostsBag().CurrentBoosts().Contains(BoostKind::FoodProductionSpeedPercent));
}

TEST_F(StatePushes, ALevelUpBeforeTheUiExistsIsStoredAndShownOnceItAttaches) {
  auto snapshot = Snapshot();
  snapshot->Hero = MakeRef<HeroInfo>();
  snapshot->Hero->Level = 3;
  state.Load(snapshot, pushes);
  int levelEvents = 0;
  state.Hero().ListenHeroLevelChange(game.Lifetime(), [&] { ++levelEvents; });
  auto level = [](int value) {
    HeroLevelInfo push;
    push.NewLevel = value;
    return OurSerializer::Serialize(push);
  };
  pushes.Process("HeroLevelChanged", level(4));
  pushes.Process("HeroLevelChanged", level(5));
  EXPECT_EQ(state.Hero().HeroInfo()->Level, 5u);
  EXPECT_EQ(levelEvents, 2);
  EXPECT_EQ(state.Ui().HeldCalls(), 2u);

  RecordingUi ui;
  auto root = Lifetimes::Define(game.Lifetime(), "UiRoot");
  state.Ui().Attach(root.Lifetime(), ui);
  EXPECT_EQ(ui.levels, (std::vector<int>{4, 5}));
  pushes.Process("HeroLevelChanged", level(6));
  EXPECT_EQ(ui.levels, (std::vector<int>{4, 5, 6}));
  root.Terminate();
  pushes.Process("HeroLevelChanged", level(7));
  EXPECT_EQ(ui.levels.size(), 3u) << "a UI that went away is not called";
  EXPECT_EQ(state.Ui().HeldCalls(), 1u);
  game.Terminate();
  EXPECT_EQ(state.Ui().HeldCalls(), 0u) << "an ended game drops what waits";
}

TEST_F(StatePushes, TalentsAndForgeQueues) {
  auto snapshot = Snapshot();
  snapshot->CraftQueue = MakeRef<CraftQueue>();
  snapshot->CraftQueue->CraftingEquipment = std::string("Sword1");
  state.Load(snapshot, pushes);
  EXPECT_FALSE(state.Hero().InMarch());
  pushes.Process("HeroLevelChanged", OurSerializer::Serialize(HeroLevelInfo{.NewLevel = 2}));
  EXPECT_EQ(state.Ui().HeldCalls(), 0u) << "no hero record: nothing changes";

  std::vector<std::string> events;
  state.HeroSkills().ListenResearchesChange(game.Lifetime(), [&](const Ref<HeroTalentWithLevel>& talent) {
    events.push_back(talent->TalentId.Value() + std::to_string(talent->Level));
  });
  state.CraftQueue().ListenQueueChanged(game.Lifetime(), [&] { events.push_back("craft"); });
  state.GemFuseQueue().ListenQueueChanged(game.Lifetime(), [&] { events.push_back("fuse"); });
  for (int level : {1, 2}) {
    HeroTalentWithLevel talent;
    talent.TalentId = std::string("Might");
    talent.Level = level;
    pushes.Process("HeroTalentMastered", OurSerializer::Serialize(talent));
  }
  EXPECT_EQ(state.HeroSkills().GetCurrentTalentLevel("Might"), 2);
  EXPECT_EQ(state.HeroSkills().GetCurrentTalentLevel("Never"), 0);
  EXPECT_EQ(state.HeroSkills().GetAllHeroTalents().size(), 1u);

  pushes.Process("CraftQueueChanged", OurSerializer::Serialize(CraftQueueChangeNotification{}));
  EXPECT_EQ(state.CraftQueue().State()->CraftingEquipment, "Sword1") << "no record keeps the slot";
  GemFuseQueueChangeNotification fuse;
  fuse.Queue = MakeRef<GemFuseQueue>();
  fuse.Queue->GemInFuse = std::string("Gem2");
  pushes.Process("GemFuseQueueChanged", OurSerializer::Serialize(fuse));
  EXPECT_EQ(state.GemFuseQueue().State()->GemInFuse, "Gem2");
  EXPECT_EQ(events, (std::vector<std::string>{"Might1", "Might2", "craft", "fuse"}));
}

}  // namespace
}  // namespace orbisk
