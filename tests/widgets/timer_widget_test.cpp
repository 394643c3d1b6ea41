// The timer widget over a player state with the packed sample game data: its free finish, its texts per kind, and
// the actions that must do nothing for a timer they do not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/monotonic_clock.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_service.h"
#include "net/notify_service_notification_processor.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "state/user_army_manager.h"
#include "support/log_capture.h"
#include "ui/binding/binding_layer.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {
namespace {

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kNow = 1000 * 86400 * kSecond;

Bytes ReadBundle() {
  std::ifstream in(ORBISK_GD_BUNDLE, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Ref<TimerId> Id(const std::string& text) {
  auto id = MakeRef<TimerId>();
  id->Id = text;
  return id;
}

struct TimerWidgetTest : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  BindingLayer bindings;
  std::unique_ptr<LocalizationService> texts;
  std::optional<LocalizationService::CurrentScope> textsScope;
  std::shared_ptr<GameDataStorage> data;
  ManualMonotonicClock clock{0};
  std::shared_ptr<TimerManager> timers;
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  NotifyServiceNotificationProcessor pushes{game.Lifetime()};
  ScriptedRpc rpc;
  std::shared_ptr<PlayerState> state;
  engine::Handle<TimerWidget> widget = engine::SceneObject::Create("Timer")->AddComponent<TimerWidget>();

  TimerWidgetTest() {
    texts = LocalizationService::Load(game.Lifetime(), ORBISK_TEXTS_DIR);
    textsScope.emplace(*texts);
    ClientInternalDataLoader loader(std::filesystem::temp_directory_path() / "orbisk-widgets-gd",
                                    [] { return std::optional<Bytes>(ReadBundle()); });
    data = std::make_shared<GameDataStorage>(loader);
    timers = std::make_shared<TimerManager>(game.Lifetime());
    state = std::make_shared<PlayerState>(
        game.Lifetime(),
        PlayerState::Services{
            .Routines = routines,
            .Now = [] { return LocalTicks(kNow); },
            .Data = [this] { return data.get(); },
            .Timers = [this](const Ref<TimerId>& id) { return id ? timers->GetTimerInfo(*id) : Ref<TimerInfo>{}; },
            .Rpc = [this] { return &rpc; }});
    Game::Internal::SetLifetime(game.Lifetime());
    Game::Internal::SetData(data);
    Game::Internal::SetState(state);
    Game::Internal::SetTimers(timers);
    Game::Internal::SetTimeSource(std::make_shared<TimeSource>(kNow, clock));
    WidgetServices::Plug({.rpc = [this] { return &rpc; }});
  }
  ~TimerWidgetTest() override {
    WidgetServices::Plug({});
    Game::Internal::SetTimeSource(nullptr);
    Game::Internal::SetTimers(nullptr);
    Game::Internal::SetState(nullptr);
    Game::Internal::SetData(nullptr);
    Game::Internal::SetLifetime(std::nullopt);
    game.Terminate();
  }

  // A timer of that kind with `left` seconds to go of 1000.
  Ref<TimerInfo> Running(const std::string& id, TimerKind kind, std::int64_t left) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = Id(id);
    timer->TimerKind = kind;
    timer->StartTime = kNow - (1000 - left) * kSecond;
    timer->FinishTime = kNow + left * kSecond;
    timers->AddTimer(timer);
    return timer;
  }
  void FreeTimerValue(std::uint64_t seconds) {
    auto provider = MakeRef<BoostWithProvider>();
    provider->ProviderId = MakeRef<BoostProviderId>();
    provider->ProviderId->ProviderKind = 1;
    provider->BoostKind = BoostKind::FreeTimerValue;
    auto value = MakeRef<BoostValueWithProvider>();
    value->BoostWithProvider = provider;
    value->Value = seconds;
    auto list = MakeRef<ExtendedBoostList>();
    list->Boosts = {value};
    state->BoostsBag().ApplyChange(list);
  }
  void Cell(int id, BuildingType type, int level, BuildingCellState cellState, const std::string& timer) {
    auto cellId = MakeRef<CityCellId>();
    cellId->Id = id;
    auto cell = MakeRef<CityCell>();
    cell->Building = MakeRef<BuildingWithLevel>();
    cell->Building->BuildingType = type;
    cell->Building->Level = level;
    cell->State = cellState;
    cell->TimerId = Id(timer);
    state->City().SetCell(cellId, cell, BuildAction::Init);
  }
  void Frame() { stage.Step(1.0 / 30); }
};

TEST_F(TimerWidgetTest, TurnsFreeOnlyBelowThePlayersFreeTimeAndStaysSo) {
  FreeTimerValue(300);
  struct Case {
    TimerKind kind;
    std::int64_t left;
    bool free;
  } cases[] = {
      {TimerKind::BuildTimer, 299, true}, {TimerKind::BuildTimer, 300, false}, {TimerKind::ResearchTimer, 1, true},
      {TimerKind::CraftTimer, 120, true}, {TimerKind::FuseTimer, 60, true},    {TimerKind::HealTimer, 1, false},
      {TimerKind::TrainTimer, 1, false},  {TimerKind::BuildTimer, 0, false},
  };
  int next = 0;
  for (const Case& c : cases) {
    const std::string id = "t" + std::to_string(next++);
    Running(id, c.kind, c.left);
    widget->Initialize(*Id(id));
    SCOPED_TRACE(id);
    EXPECT_EQ(widget->Free(), c.free);
    EXPECT_EQ(widget->ButtonKind(), c.free ? TimerButtonKind::Free : TimerButtonKind::Boost);
  }
  Running("build", TimerKind::BuildTimer, 200);
  widget->Initialize(*Id("build"));
  ASSERT_TRUE(widget->Free());
  FreeTimerValue(0);
  Frame();
  EXPECT_TRUE(widget->Free()) << "free for the rest of the binding";
  widget->Initialize(*Id("build"));
  EXPECT_FALSE(widget->Free()) << "a new binding asks again";
}

TEST_F(TimerWidgetTest, NamesWhatTheTimerDoesPerKind) {
  Running("up", TimerKind::BuildTimer, 500);
  Cell(3, BuildingType::Barracks, 9, BuildingCellState::Upgrading, "up");
  widget->Initialize(*Id("up"));
  EXPECT_EQ(widget->KindName(), "Construction");
  EXPECT_EQ(widget->TimerDescription(), "<color=#FFFFFF>Barracks</color> to level <color=#FFFFFF>10</color>");
  EXPECT_EQ(widget->Time(), DataFormatEx::ToTimerStr(std::uint64_t{500}));
  EXPECT_FALSE(widget->Time().empty());

  Running("down", TimerKind::BuildTimer, 500);
  Cell(4, BuildingType::Farm, 2, BuildingCellState::Deconstructing, "down");
  widget->Initialize(*Id("down"));
  EXPECT_EQ(widget->KindName(), "Demolition");
  EXPECT_EQ(widget->TimerDescription(), "Demolition");

  Running("lost", TimerKind::BuildTimer, 500);  // no cell holds it
  widget->Initialize(*Id("lost"));
  EXPECT_EQ(widget->KindName(), "");
  EXPECT_EQ(widget->TimerDescription(), "");

  Running("train", TimerKind::TrainTimer, 500);
  widget->Initialize(*Id("train"));
  EXPECT_EQ(widget->TimerDescription(), "") << "an empty training queue";

  auto army = MakeRef<UserArmyState>();
  for (const auto& [timer, count] : {std::pair{"heal", 30}, std::pair{"other", 7}, std::pair{"heal", 12}}) {
    auto entry = MakeRef<AutoHealArmyData>();
    entry->TimerId = Id(timer);
    entry->InProgress = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>();
    troop->Amount = count;
    entry->InProgress->Troops = {troop};
    army->HealingQueues.push_back(entry);
  }
  army->HealingQueue = {MakeRef<Troop>()};
  state->UserArmy().SetState(army);
  Running("heal", TimerKind::HealTimer, 500);
  widget->Initialize(*Id("heal"));
  EXPECT_EQ(widget->TimerDescription(), "Healing <color=#FFFFFF>42</color> troops");
}

TEST_F(TimerWidgetTest, ATimerThatEndsLeavesTheWidgetAsItWasAndItsActionsDoNothing) {
  Running("m", TimerKind::MarchTimer, 100);
  widget->Initialize(*Id("m"));
  EXPECT_TRUE(widget->CanBoost());
  // No march of the player carries the timer: no shop opens, nothing is read from a march that is not there.
  widget->Boost();
  widget->Cancel();
  widget->OpenActivity();
  EXPECT_TRUE(rpc.Sent().empty());

  timers->RemoveTimer(*Id("m"));
  Frame();
  EXPECT_EQ(widget->Info(), nullptr);
  EXPECT_EQ(widget->Time(), "");
  widget->BoostForFree();
  EXPECT_TRUE(rpc.Sent().empty());

  Running("r", TimerKind::ResearchTimer, 100);
  widget->Initialize(*Id("r"));
  widget->Initialize(TimerKind::CraftTimer);  // none runs: the binding stays
  ASSERT_TRUE(widget->BoundTimer());
  EXPECT_EQ(widget->BoundTimer()->Id.Value(), "r");
  widget->BoostForFree();
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"FreeBoostTimer"});
  EXPECT_EQ(rpc.Request<TimerId>()->Id.Value(), "r");
}

}  // namespace
}  // namespace orbisk::widgets_test
