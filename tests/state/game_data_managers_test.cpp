// Managers whose rules read the game data, over the packed sample data of this build.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "core/monotonic_clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/stage.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "sandbox/sandbox_fixture.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

using sandbox::testing::GameDataFile;

Bytes ReadBundle() {
  std::ifstream in(GameDataFile(), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

Ref<ActiveBoosterCardData> Card(std::string booster, std::string timer) {
  auto card = MakeRef<ActiveBoosterCardData>();
  card->BoosterId = std::move(booster);
  if (!timer.empty()) card->TimerId = Timer(std::move(timer));
  return card;
}

struct GameDataManagers : ::testing::Test {
  GameDataManagers() {
    ClientInternalDataLoader loader(std::filesystem::temp_directory_path() / "orbisk-state-gd",
                                    [] { return std::optional<Bytes>(ReadBundle()); });
    data = std::make_unique<GameDataStorage>(loader);
  }
  ~GameDataManagers() override { game.Terminate(); }

  Ref<TimerInfo> TimerEnding(std::string id, std::int64_t finish) {
    auto timer = MakeRef<TimerInfo>();
    timer->Id = Timer(id);
    timer->FinishTime = finish;
    timers[id] = timer;
    return timer;
  }

  LogCapture log;
  std::unique_ptr<GameDataStorage> data;
  std::map<std::string, Ref<TimerInfo>> timers;
  std::int64_t now = 1000 * 86400 * TicksPerSecond;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 800, .screenHeight = 600, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  NotifyServiceNotificationProcessor pushes{game.Lifetime()};
  PlayerState state{game.Lifetime(),
                    {.Routines = routines,
                     .Now = [this] { return LocalTicks(now); },
                     .Data = [this] { return data.get(); },
                     .Timers =
                         [this](const Ref<TimerId>& id) {
                           auto it = id ? timers.find(id->Id.Value()) : timers.end();
                           return it == timers.end() ? Ref<TimerInfo>{} : it->second;
                         }}};
};

TEST_F(GameDataManagers, BoostersRunOnePerKind) {
  auto snapshot = MakeRef<UserFullState>();
  snapshot->ActiveBoosters = {Card("Booster1", "t1"), Card("Booster3", "t3")};
  state.Load(snapshot, pushes);
  auto& boosters = state.Boosters();
  EXPECT_EQ(boosters.GetActiveBoosters().Size(), 2u);
  TimerEnding("t1", 500);
  TimerEnding("t3", 500);
  EXPECT_EQ(boosters.GetMinActiveTimerBoost()->BoosterId.Value(), "Booster1") << "equal ends: the first visited";
  TimerEnding("t3", 400);
  EXPECT_EQ(boosters.GetMinActiveTimer()->FinishTime, 400);

  std::vector<std::string> fired;
  boosters.SubscribeMarkerChanged(
      game.Lifetime(), [&](const Ref<ActiveBoosterCardData>&) { throw InvalidOperationError("first fails"); });
  boosters.SubscribeMarkerChanged(
      game.Lifetime(), [&](const Ref<ActiveBoosterCardData>& card) { fired.push_back(card->BoosterId.Value()); });
  log.ExpectErrors(2);
  pushes.Process("BoosterStateChanged", OurSerializer::Serialize(*Card("Booster2", "t2")));
  EXPECT_EQ(boosters.GetActiveBooster(BoostKind::BuildingSpeedPercent)->BoosterId.Value(), "Booster2")
      << "a new card replaces its kind's";
  pushes.Process("BoosterStateChanged", OurSerializer::Serialize(*Card("Booster3", "")));
  EXPECT_FALSE(boosters.GetActiveBooster(BoostKind::ResearchSpeedPercent)) << "no timer: the booster ended";
  EXPECT_EQ(fired, (std::vector<std::string>{"Booster2", "Booster3"}));
}

TEST_F(GameDataManagers, TheFreeShieldWaitsForItsCooldown) {
  auto snapshot = MakeRef<UserFullState>();
  const std::int64_t cooldown = data->GetGameConsts().FreeShieldCooldown.Ticks();
  snapshot->LastFreeShieldActivation = now - cooldown - 10 * TicksPerSecond + TicksPerSecond * 20;
  state.Load(snapshot, pushes);
  auto& shield = state.FreeShieldManager();
  EXPECT_EQ(shield.CooldownTicks(), cooldown / TicksPerSecond) << "counts seconds";
  EXPECT_EQ(shield.SecondsLeft(), 10);
  EXPECT_FALSE(shield.CanApplyFreeShield());
  now += 10 * TicksPerSecond + TicksPerSecond / 2;
  EXPECT_EQ(shield.SecondsLeft(), 0) << "half a second after the end";
  EXPECT_FALSE(shield.CanApplyFreeShield());
  now += 2 * TicksPerSecond;
  EXPECT_EQ(shield.SecondsLeft(), std::nullopt);
  EXPECT_TRUE(shield.CanApplyFreeShield());

  int changed = 0;
  shield.SubscribeOnFreeChestStateChanged(game.Lifetime(), [&] { ++changed; });
  FreeShieldActivationTicksChangedNotification push;
  push.LastActivationTicks = now;
  pushes.Process("FreeShieldActivationTicksChanged", OurSerializer::Serialize(push));
  EXPECT_EQ(changed, 1);
  EXPECT_FALSE(shield.CanApplyFreeShield());
  push.LastActivationTicks = 0;
  pushes.Process("FreeShieldActivationTicksChanged", OurSerializer::Serialize(push));
  EXPECT_TRUE(shield.CanApplyFreeShield()) << "never activated";
  EXPECT_FALSE(shield.IsInited());
}

TEST_F(GameDataManagers, LoadInstallsTheRequirementsOverThisPlayerAndKeepsTheId) {
  auto folder = std::filesystem::temp_directory_path() / "orbisk-state-prefs";
  std::filesystem::remove_all(folder);
  engine::PreferenceStore prefs(folder);
  std::shared_ptr<RequirementsManager> installed;
  LifetimeDefinition second = Lifetimes::Define(Lifetime::Eternal(), "Game");
  PlayerState player{
      second.Lifetime(),
      {.Routines = routines,
       .Now = [this] { return LocalTicks(now); },
       .Data = [this] { return data.get(); },
       .Prefs = &prefs,
       .InstallRequirements = [&](std::shared_ptr<RequirementsManager> r) { installed = std::move(r); }}};
  auto snapshot = MakeRef<UserFullState>();
  snapshot->UserInfo = MakeRef<UserInfoCropped>();
  snapshot->UserInfo->UserId = MakeRef<UserId>();
  snapshot->UserInfo->UserId->Id = 4200000001;
  player.Load(snapshot, pushes);
  EXPECT_TRUE(installed);
  EXPECT_EQ(prefs.GetString("UserId"), "4200000001");
  second.Terminate();

  LifetimeDefinition third = Lifetimes::Define(Lifetime::Eternal(), "Game");
  PlayerState withoutData{third.Lifetime(),
                          {.Routines = routines,
                           .Now = [this] { return LocalTicks(now); },
                           .InstallRequirements = [](std::shared_ptr<RequirementsManager>) {}}};
  EXPECT_THROW(withoutData.Load(snapshot, pushes), InvalidOperationError);
  EXPECT_FALSE(withoutData.Initialized());
  third.Terminate();
}

}  // namespace
}  // namespace orbisk
