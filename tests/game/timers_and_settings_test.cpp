/*
 * Drives timers, device quality levels and saved settings through their public calls and checks
 * what listeners, lookups and later readers see. The timer tests feed a manager snapshots and
 * single pushes, then compare the recorded listener calls with the timers still held. The quality
 * test is a table run through one static function. The settings tests work in a temporary
 * directory, and building new settings over stored values shows what outlives the object that
 * wrote them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "game/quality_manager.h"
#include "game/settings_manager.h"
#include "game/timer_manager.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

Ref<TimerInfo> Timer(std::string id, TimerKind kind, int64_t finish = 100) {
  auto timer = MakeRef<TimerInfo>();
  timer->Id = MakeRef<TimerId>();
  timer->Id->Id = std::move(id);
  timer->TimerKind = kind;
  timer->FinishTime = finish;
  return timer;
}

TimerId IdOf(std::string id) {
  TimerId timer;
  timer.Id = std::move(id);
  return timer;
}

using Action = TimerManager::TimerAction;

TEST(TimerManager, SnapshotIsSilentPushesNotifyNewestListenerFirst) {
  auto game = Lifetimes::Define(Lifetime::Eternal());
  TimerManager timers(game.Lifetime());
  std::vector<std::string> calls;
  auto a = Lifetimes::Define(Lifetime::Eternal());
  timers.ListenTimerChange(a.Lifetime(), [&](const TimerId& id, Action action) {
    calls.push_back("A " + std::string(id.Id) + " " + std::to_string(static_cast<int>(action)));
  });
  // B is registered last and so runs first; it ends A's lifetime before the walk reaches A, which
  // is why no A entry is expected below.
  timers.ListenTimerChange(game.Lifetime(), [&](const TimerId& id, Action action) {
    calls.push_back("B " + std::string(id.Id) + " " + std::to_string(static_cast<int>(action)));
    a.Terminate();  // A leaves during the walk and is skipped
  });

  timers.SetState({Timer("t1", TimerKind::BuildTimer), Timer("t2", TimerKind::BuildTimer)});
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(timers.GetAllTimers().size(), 2u);
  // Two timers share this kind, and the lookup gives the one that became known first.
  EXPECT_EQ(std::string(timers.GetTimerInfo(TimerKind::BuildTimer)->Id->Id), "t1");

  timers.UpdateTimer(Timer("t1", TimerKind::BuildTimer, 200));
  EXPECT_EQ(timers.GetTimerInfo(IdOf("t1"))->FinishTime, 200);
  // Removing an id that is not held still tells the listeners, with action 2, while adding a null
  // timer is silent. Updating with null throws instead.
  timers.RemoveTimer(IdOf("unknown"));
  timers.AddTimer({});
  EXPECT_EQ(calls, (std::vector<std::string>{"B t1 1", "B unknown 2"}));
  EXPECT_THROW(timers.UpdateTimer({}), ArgumentNullError);
  {
    LogCapture log;
    auto idless = MakeRef<TimerInfo>();
    // This snapshot holds no usable timer, yet t1 and t2 stay, so the count is still 2.
    timers.SetState({idless});
    timers.AddTimer(idless);
    timers.UpdateTimer(idless);
    EXPECT_EQ(timers.GetAllTimers().size(), 2u) << "a timer without an id is left out, and nobody is told";
    EXPECT_EQ(calls.size(), 2u);
  }

  // B listens on the game lifetime, so once that ends the add of t3 reaches nobody.
  game.Terminate();
  timers.AddTimer(Timer("t3", TimerKind::BuildTimer));
  EXPECT_EQ(calls.size(), 2u);
}

// Timers ended in any order, past the point where the table drops their places, leave the others found and in the
// order they became known; an id that comes back comes last.
TEST(TimerManager, TimersEndedInAnyOrderLeaveTheOthersFoundAndInOrder) {
  auto game = Lifetimes::Define(Lifetime::Eternal());
  TimerManager timers(game.Lifetime());
  // Each finish time equals the timer's number, and t7 alone is a TrainTimer, so the lookups by
  // kind below can tell exactly which timer they got.
  for (int i = 0; i < 10; ++i)
    timers.AddTimer(Timer("t" + std::to_string(i), i == 7 ? TimerKind::TrainTimer : TimerKind::BuildTimer, i));
  // Ten less these six leaves t2, t5, t6 and t7. Then t3 returns at the end with finish 33, while
  // the update of t5 keeps its place.
  for (const int i : {0, 3, 4, 8, 9, 1}) timers.RemoveTimer(IdOf("t" + std::to_string(i)));
  timers.AddTimer(Timer("t3", TimerKind::BuildTimer, 33));
  timers.UpdateTimer(Timer("t5", TimerKind::BuildTimer, 55));

  std::vector<std::string> held;
  for (const auto& timer : timers.GetAllTimers()) held.push_back(timer->Id->Id);
  EXPECT_EQ(held, (std::vector<std::string>{"t2", "t5", "t6", "t7", "t3"}));
  EXPECT_EQ(timers.GetTimerInfo(IdOf("t5"))->FinishTime, 55);
  EXPECT_EQ(timers.GetTimerInfo(IdOf("t3"))->FinishTime, 33);
  EXPECT_EQ(timers.GetTimerInfo(IdOf("t7"))->TimerKind, TimerKind::TrainTimer);
  EXPECT_FALSE(timers.GetTimerInfo(IdOf("t9")));
  EXPECT_EQ(std::string(timers.GetTimerInfo(TimerKind::BuildTimer)->Id->Id), "t2");
  EXPECT_EQ(timers.GetTimerInfo(TimerKind::TrainTimer)->FinishTime, 7);
  for (const int i : {2, 5, 6, 7, 3}) timers.RemoveTimer(IdOf("t" + std::to_string(i)));
  EXPECT_TRUE(timers.GetAllTimers().empty());
  EXPECT_FALSE(timers.GetTimerInfo(TimerKind::BuildTimer));
}

TEST(TimerManager, AFailingListenerIsLoggedAndTheOthersRun) {
  LogCapture log;
  log.ExpectErrors(1);
  auto game = Lifetimes::Define(Lifetime::Eternal());
  TimerManager timers(game.Lifetime());
  int told = 0;
  timers.ListenTimerChange(game.Lifetime(), [&](const TimerId&, Action) { ++told; });
  // The throwing listener is added last and so is called first; told reaching 1 then proves that
  // the walk went on after the exception.
  timers.ListenTimerChange(game.Lifetime(), [&](const TimerId&, Action) { throw InvalidOperationError("boom"); });
  timers.AddTimer(Timer("t", TimerKind::BuildTimer));
  EXPECT_EQ(told, 1);
  game.Terminate();
}

TEST(QualityManager, DeviceLevels) {
  struct Case {
    int64_t memory;
    int width, height;
    engine::Platform platform;
    bool browser;
    QualityLevel level;
  };
  using engine::Platform;
  // Unknown memory (0) gives High even with a small screen, and so does a browser with 512 MB.
  // Other rows change one input at a time: on Android with 2048 MB, 1080 by 1920 is High but 720
  // by 1280 is Medium; on iOS at 640 by 960, 1024 MB is Medium and 2048 MB is High.
  const Case cases[] = {
      {0, 100, 100, Platform::Android, false, QualityLevel::High},
      {512, 1920, 1080, Platform::Android, true, QualityLevel::High},
      {512, 1920, 1080, Platform::Android, false, QualityLevel::Low},
      {1024, 2560, 1440, Platform::Android, false, QualityLevel::Medium},
      {2048, 1080, 1920, Platform::Android, false, QualityLevel::High},
      {2048, 720, 1280, Platform::Android, false, QualityLevel::Medium},
      {1024, 640, 1136, Platform::Ios, false, QualityLevel::High},
      {1024, 640, 960, Platform::Ios, false, QualityLevel::Medium},
      {2048, 640, 960, Platform::Ios, false, QualityLevel::High},
  };
  for (const auto& c : cases) {
    engine::DeviceInfo device;
    device.systemMemoryMb = c.memory;
    device.screenWidth = c.width;
    device.screenHeight = c.height;
    device.platform = c.platform;
    EXPECT_EQ(QualityManager::DeviceLevel(device, c.browser), c.level) << c.memory << " " << c.height;
  }
}

class Settings : public ::testing::Test {
 protected:
  // The process id keeps parallel runs apart, and clearing the directory first stops files of an
  // aborted run from counting as stored settings.
  Settings() : dir(std::filesystem::temp_directory_path() / ("orbisk-settings-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
  }
  ~Settings() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(Settings, SurviveANewStoreAndFollowTheFirstRunShadowRule) {
  std::string shadowsKey;
  {
    engine::PreferenceStore store(dir);
    SettingsManager settings(Lifetime::Eternal(), store, QualityLevel::Medium);
    shadowsKey = settings.StoredKey("IsShadowsOn");
    EXPECT_FALSE(settings.IsShadowsOn);
    // The default of -1 tells a missing key from a stored 0: building the settings on a Medium
    // device has already written shadows as off.
    EXPECT_EQ(store.GetInt(shadowsKey, -1), 0);
    EXPECT_TRUE(settings.IsMusicOn);

    auto owner = Lifetimes::Define(Lifetime::Eternal());
    int told = 0;
    settings.ListenSettingsChange(owner.Lifetime(), [&] { ++told; });
    // Assigning a field neither tells listeners nor stores anything. SaveSettings does both, with
    // one call for all three changed fields.
    settings.IsMusicOn = false;
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(store.HasKey(settings.StoredKey("IsMusicOn")));
    settings.MusicVolume = 0.25f;
    settings.IsShadowsOn = true;
    settings.SaveSettings();
    EXPECT_EQ(told, 1);
    // No SaveSettings follows, yet Russian is read back below, so this value is kept without one.
    settings.SetChatTranslationLanguage("Russian");
    owner.Terminate();
  }
  engine::PreferenceStore store(dir);
  SettingsManager settings(Lifetime::Eternal(), store, QualityLevel::Low);
  EXPECT_FALSE(settings.IsMusicOn);
  EXPECT_FLOAT_EQ(settings.MusicVolume, 0.25f);
  EXPECT_TRUE(settings.IsShadowsOn);  // the stored choice stands on a low device
  EXPECT_EQ(settings.ChatTranslationLanguage(), "Russian");
}

TEST_F(Settings, StoredBoolsAndTheChatLanguageDefault) {
  engine::PreferenceStore store(dir);
  {
    SettingsManager probe(Lifetime::Eternal(), store, QualityLevel::High);
    // A stored 5 must read back as true, so a reader that accepts 1 alone would fail here.
    store.SetInt(probe.StoredKey("AudioMute"), 5);
    EXPECT_EQ(store.GetInt(probe.StoredKey("IsShadowsOn"), -1), 1);
  }
  SettingsManager settings(Lifetime::Eternal(), store, QualityLevel::High);
  EXPECT_TRUE(settings.AudioMute);
  EXPECT_TRUE(settings.IsShadowsOn);
  // No chat language was set, so the language chosen here stands in for it.
  settings.SetLanguage("Russian");
  EXPECT_EQ(settings.ChatTranslationLanguage(), "Russian");
}

}  // namespace
}  // namespace orbisk
