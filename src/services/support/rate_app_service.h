// Decides when to ask the player to rate the game, after moments of success, and remembers the answers in the
// preferences. Prompts start from the second completed connection; a prompt starts a five-minute cool-down, "later"
// one of 48 hours; five stars or "never" end the prompts for good. The screen is reached through IRateAppView.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "core/wall_clock.h"
#include "protocol/forward.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

enum class RateMessageType {
  Building = 0,
  Research = 1,
  LevelUp = 2,
  KillMonster = 3,
  SatelliteCaptured = 4,
  CraftedEquipment = 5,
  GemFused = 6,
  ArmyTrain = 7,
  TaskComplete = 8,
  SuccessfulAttack = 9,
};
std::string_view RateMessageTypeName(RateMessageType type);

// What the prompt needs from the screens above it.
class IRateAppView {
 public:
  virtual ~IRateAppView() = default;
  virtual void OpenRatePrompt(RateMessageType type) = 0;
  virtual void OpenStorePage(const std::string& url) = 0;
  // The help-desk ticket screen, for a rating below five stars.
  virtual void OpenRateTicket(int32_t stars) = 0;
};

class RateAppService {
 public:
  enum class Answer { Rate, Late, Close };
  static constexpr int64_t kPromptCooldownSeconds = 300;
  static constexpr int64_t kLaterCooldownSeconds = 172800;

  RateAppService(engine::PreferenceStore& prefs, const IWallClock& clock, IRateAppView& view, std::string appId);

  // A connection has completed.
  void LogSessionStart();
  // Opens the prompt when nothing holds it back; returns whether it did.
  bool TryShowRateAppWindow(RateMessageType type);
  bool IsShowedMessage(RateMessageType type) const;
  bool IsForeverDisabled() const;

  // The player's answer in the prompt; logs "rate_app" first.
  void Answered(RateMessageType type, int32_t stars, Answer answer);
  // Five stars: no prompt ever again, and the store's page.
  void ShowAppStore();
  // "Later": the trigger is used up unless the prompt's own cool-down still runs; then the 48 hours start.
  void SetShowedMessage(RateMessageType type);
  void InstalCD();
  void SetForeverDisabledRate();

  // Trigger conditions, one per moment of success.
  void BuildingChanged(bool builded, int32_t newLevel);
  void ResearchChanged(bool finished, int32_t citadelLevel);
  void HeroLevelUp(int32_t newLevel);
  void SatelliteAdd();
  // The push names crafted equipment, and its queue has no running timer any more.
  void CraftQueueChanged(bool namesCrafted, bool timerRunning);
  // `gemLevel`: the fused gem's level from its descriptor; nothing when it has none.
  void GemFuseQueueChanged(bool namesFused, std::optional<int32_t> gemLevel, bool timerRunning);
  void DailyQuestStatusChanged(bool completed, int32_t rarity);
  // `troopEntries`: the troop entries of the push's city delta; `delta`: the one entry's amount.
  void CityArmyChanged(bool trained, size_t troopEntries, int64_t delta);
  void MonsterReport(double healthBefore, double healthDelta);
  // Only a siege that the player led and won counts; losing one's own city is no success.
  void SiegeReport(bool playerIsAttacker, bool attackerWon, double losses, int64_t survivors);
  // A report fetched after its push: a monster's kill or a siege goes to its check, any other kind is ignored.
  void ParseNewReport(const Ref<ReportWrapperWithId>& report, int64_t ownUserId);
  void ProcessingMonsterKillReport(const ReportWrapper& report);
  void ProcessingSiegeReport(const ReportWrapper& report, int64_t ownUserId);

  // The service that the program runs; none while there is none.
  static RateAppService* Current() noexcept;
  static void Install(RateAppService* service) noexcept;

 private:
  // Whole seconds since 1970, UTC.
  int64_t GetCurrentTime() const;
  void SetCooldown(int64_t seconds);
  void Save();

  engine::PreferenceStore& _prefs;
  const IWallClock& _clock;
  IRateAppView& _view;
  std::string _appId;
};

}  // namespace orbisk
