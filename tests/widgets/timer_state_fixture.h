// A player state over the packed sample game data, the game's timer table and clock, and a stage: what the timer
// widget and the timer panels read.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/monotonic_clock.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_service.h"
#include "net/notify_service_notification_processor.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "state/user_army_manager.h"
#include "support/build_paths.h"
#include "support/log_capture.h"
#include "ui/binding/binding_layer.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {

// One second in ticks. Timer times are whole ticks, so seconds are multiplied by this before they
// are added.
inline constexpr std::int64_t kSecond = 10'000'000;
// A fixed present, 1000 days in ticks. Start and finish times are counted from it, so results do
// not depend on the machine's clock.
inline constexpr std::int64_t kNow = std::int64_t{1000} * 86400 * kSecond;

// Reads the file byte for byte: binary mode and the stream buffer iterator keep line ends and
// blanks as they are. A file that cannot be opened gives an empty result, not an error.
inline Bytes ReadBundle() {
  std::ifstream in(test_paths::GdBundle(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline Ref<TimerId> Id(const std::string& text) {
  auto id = MakeRef<TimerId>();
  id->Id = text;
  return id;
}

// Members are destroyed in reverse order, so each stands below what it uses: the scope below the
// texts, the host object below the stage, the pushes below the game lifetime.
struct TimerStateTest : ::testing::Test {
  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  BindingLayer bindings;
  std::unique_ptr<LocalizationService> texts;
  // Optional because a scope needs a loaded service, and the texts are loaded only in the
  // constructor's body.
  std::optional<LocalizationService::CurrentScope> textsScope;
  std::shared_ptr<GameDataStorage> data;
  // Starts at 0 and does not run by itself. Together with kNow it gives the time source its
  // present.
  ManualMonotonicClock clock{0};
  std::shared_ptr<TimerManager> timers;
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  NotifyServiceNotificationProcessorImpl pushes{game.Lifetime()};
  ScriptedRpc rpc;
  std::shared_ptr<PlayerState> state;

  TimerStateTest() {
    texts = LocalizationService::Load(game.Lifetime(), test_paths::TextsDir());
    textsScope.emplace(*texts);
    ClientInternalDataLoader loader(std::filesystem::temp_directory_path() / "orbisk-widgets-gd",
                                    [] { return std::optional<Bytes>(ReadBundle()); });
    data = std::make_shared<GameDataStorage>(loader);
    timers = std::make_shared<TimerManager>(game.Lifetime());
    // Comes after the data and the timer table, since the state reaches both through the functions
    // given to it.
    state = MakeState(game.Lifetime());
    // From here on the widgets find everything through Game, so each value set must be taken back
    // in the destructor.
    Game::Internal::SetLifetime(game.Lifetime());
    Game::Internal::SetData(data);
    Game::Internal::SetState(state);
    Game::Internal::SetTimers(timers);
    Game::Internal::SetTimeSource(std::make_shared<TimeSource>(kNow, clock));
    WidgetServices::Plug({.rpc = [this] { return &rpc; }});
  }
  // Takes the globals back in about the reverse order, then ends the game lifetime while the
  // members that depend on it still exist.
  ~TimerStateTest() override {
    WidgetServices::Plug({});
    Game::Internal::SetTimeSource(nullptr);
    Game::Internal::SetTimers(nullptr);
    Game::Internal::SetState(nullptr);
    Game::Internal::SetData(nullptr);
    Game::Internal::SetLifetime(std::nullopt);
    game.Terminate();
  }

  // The functions capture the fixture and look up data, timers and rpc at each call, so a state
  // must not be used after the fixture is gone. Its Now is fixed at kNow. A null timer id gives a
  // null timer, without asking the table.
  std::shared_ptr<PlayerState> MakeState(const Lifetime& lifetime) {
    return std::make_shared<PlayerState>(
        lifetime,
        PlayerState::Services{
            .Routines = routines,
            .Now = [] { return LocalTicks(kNow); },
            .Data = [this] { return data.get(); },
            .Timers = [this](const Ref<TimerId>& id) { return id ? timers->GetTimerInfo(*id) : Ref<TimerInfo>{}; },
            .Rpc = [this] { return &rpc; }});
  }
  // A timer of that kind with `left` seconds to go of 1000.
  Ref<TimerInfo> Running(const std::string& id, TimerKind kind, std::int64_t left) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = Id(id);
    timer->TimerKind = kind;
    // Start and finish are always 1000 s apart: with 50 left, the timer began 950 s before kNow
    // and ends 50 s after it. `left` above 1000 would put the start in the future.
    timer->StartTime = kNow - (1000 - left) * kSecond;
    timer->FinishTime = kNow + left * kSecond;
    timers->AddTimer(timer);
    // Handed back so that a test can go on to set further fields, such as a boost.
    return timer;
  }
  // Gives the player a single boost of the free timer kind, passed to the boosts bag as a change
  // list the way an update would be.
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
  // The cell is tied to a timer by the id's text alone: Id builds a new object here, so the same
  // string must be given to Running.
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
  // Moves the stage by a thirtieth of a second but leaves the manual clock alone. Animations
  // advance, while the time left on the timers does not shrink.
  void Frame() { stage.Step(1.0 / 30); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
};

}  // namespace orbisk::widgets_test
