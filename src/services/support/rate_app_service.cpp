/*
 * Decides when to ask the player for a rating and acts on the answer. Game events and battle
 * reports are reduced to simple conditions, and those that pass go to TryShowRateAppWindow, which
 * checks the permanent switch, the number of starts, the cool-down and whether that trigger was
 * used. The answer then opens the store page or a ticket, postpones the prompt or disables it.
 * This state lives in the preference store, so it carries over between sessions.
 */
#include "services/support/rate_app_service.h"

#include <array>
#include <cmath>

#include "core/catch.h"
#include "core/log.h"
#include "core/text_format.h"
#include "engine/prefs/preference_store.h"
#include "protocol/messages.h"
#include "protocol/reports_shop/report_outcomes.h"
#include "services/analytics/analytics.h"

namespace orbisk {

namespace {

// These keys name saved values: changing one makes the state already stored on a device
// unreachable.
constexpr std::string_view kForeverDisabled = "isForeverDisableRate";
constexpr std::string_view kStartAmount = "rateStartAppAmount";
constexpr std::string_view kCooldown = "rateTimeCD";

// Indexed by the value of RateMessageType, so the order must follow that enum. The names also go
// into the stored keys and the analytics.
constexpr std::array<std::string_view, 10> kNames{"Building",          "Research",         "LevelUp",  "KillMonster",
                                                  "SatelliteCaptured", "CraftedEquipment", "GemFused", "ArmyTrain",
                                                  "TaskComplete",      "SuccessfulAttack"};
constexpr std::array<std::string_view, 3> kAnswers{"Rate", "Late", "Close"};

// Building, for example, is stored under "Rate_Building"; the presence of the key, not its value,
// marks the trigger as used.
std::string UsedKey(RateMessageType type) { return "Rate_" + std::string(RateMessageTypeName(type)); }

RateAppService*& Installed() noexcept {
  static RateAppService* service = nullptr;
  return service;
}

}  // namespace

std::string_view RateMessageTypeName(RateMessageType type) {
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

RateAppService::RateAppService(engine::PreferenceStore& prefs, const IWallClock& clock, IRateAppView& view,
                               std::string appId)
    : _prefs(prefs), _clock(clock), _view(view), _appId(std::move(appId)) {}

int64_t RateAppService::GetCurrentTime() const { return _clock.UtcNow().ToUnixMilliseconds() / 1000; }

// A failure to save is logged and goes no further, so it cannot interrupt the game event that led
// here.
void RateAppService::Save() {
  Catch::Error([&] { _prefs.Save(); }, "Saving the rate prompt's state failed: {0}");
}

// The cool-down's end is whole seconds since 1970; stored as the store's 32-bit integer, which holds them to 2038.
void RateAppService::SetCooldown(int64_t seconds) {
  _prefs.SetInt(kCooldown, static_cast<int32_t>(GetCurrentTime() + seconds));
  Save();
}

void RateAppService::LogSessionStart() {
  _prefs.SetInt(kStartAmount, _prefs.GetInt(kStartAmount) + 1);
  Save();
}

bool RateAppService::IsForeverDisabled() const { return _prefs.GetInt(kForeverDisabled) == 1; }
bool RateAppService::IsShowedMessage(RateMessageType type) const { return _prefs.HasKey(UsedKey(type)); }

// The prompt needs at least two recorded session starts. A cool-down ending at second 1000 still
// blocks during second 1000 and lets the prompt through from 1001.
bool RateAppService::TryShowRateAppWindow(RateMessageType type) {
  if (IsForeverDisabled() || _prefs.GetInt(kStartAmount) < 2) return false;
  if (_prefs.GetInt(kCooldown) >= GetCurrentTime() || IsShowedMessage(type)) return false;
  // Stored before the view is called, so the cool-down is already in place if opening the prompt
  // raises another trigger.
  SetCooldown(kPromptCooldownSeconds);
  _view.OpenRatePrompt(type);
  return true;
}

// Analytics gets the answer before it is acted on. Five stars lead to the store page, fewer to a
// ticket; the ticket branch writes no preference here, so the trigger is not marked as used.
void RateAppService::Answered(RateMessageType type, int32_t stars, Answer answer) {
  Analytics::LogRateApp(std::string(RateMessageTypeName(type)), stars,
                        std::string(kAnswers[static_cast<size_t>(answer)]));
  switch (answer) {
    case Answer::Rate:
      if (stars >= 5) {
        ShowAppStore();
      } else {
        _view.OpenRateTicket(stars);
      }
      return;
    case Answer::Late: SetShowedMessage(type); return;
    case Answer::Close: SetForeverDisabledRate(); return;
  }
}

void RateAppService::ShowAppStore() {
  // Going to the store counts as the final answer, so no later trigger prompts again.
  SetForeverDisabledRate();
  _view.OpenStorePage(Format("market://details?id={0}", _appId));
}

void RateAppService::SetShowedMessage(RateMessageType type) {
  // Within the prompt's own cool-down the trigger is not used up.
  if (_prefs.GetInt(kCooldown) < GetCurrentTime()) _prefs.SetInt(UsedKey(type), 1);
  // Must follow the test above, which reads the cool-down that this call overwrites. Its save also
  // covers the mark just set.
  InstalCD();
}

void RateAppService::InstalCD() { SetCooldown(kLaterCooldownSeconds); }

void RateAppService::SetForeverDisabledRate() {
  _prefs.SetInt(kForeverDisabled, 1);
  Save();
}

// The first level that counts is 5.
void RateAppService::BuildingChanged(bool builded, int32_t newLevel) {
  if (builded && newLevel > 4) TryShowRateAppWindow(RateMessageType::Building);
}

void RateAppService::ResearchChanged(bool finished, int32_t citadelLevel) {
  if (finished && citadelLevel > 4) TryShowRateAppWindow(RateMessageType::Research);
}

void RateAppService::HeroLevelUp(int32_t newLevel) {
  if (newLevel > 4) TryShowRateAppWindow(RateMessageType::LevelUp);
}

void RateAppService::SatelliteAdd() { TryShowRateAppWindow(RateMessageType::SatelliteCaptured); }

// A crafted item counts once the queue's timer no longer runs.
void RateAppService::CraftQueueChanged(bool namesCrafted, bool timerRunning) {
  if (namesCrafted && !timerRunning) TryShowRateAppWindow(RateMessageType::CraftedEquipment);
}

// An unknown gem level never prompts; a known one must be 3 or higher.
void RateAppService::GemFuseQueueChanged(bool namesFused, std::optional<int32_t> gemLevel, bool timerRunning) {
  if (namesFused && gemLevel && *gemLevel > 2 && !timerRunning) TryShowRateAppWindow(RateMessageType::GemFused);
}

void RateAppService::DailyQuestStatusChanged(bool completed, int32_t rarity) {
  if (completed && rarity > 2) TryShowRateAppWindow(RateMessageType::TaskComplete);
}

// Needs a change with exactly one troop entry and a gain of at least 100.
void RateAppService::CityArmyChanged(bool trained, size_t troopEntries, int64_t delta) {
  if (trained && troopEntries == 1 && delta > 99) TryShowRateAppWindow(RateMessageType::ArmyTrain);
}

void RateAppService::MonsterReport(double healthBefore, double healthDelta) {
  if (healthBefore - healthDelta < 1) TryShowRateAppWindow(RateMessageType::KillMonster);
}

void RateAppService::SiegeReport(bool playerIsAttacker, bool attackerWon, double losses, int64_t survivors) {
  if (!playerIsAttacker || !attackerWon) return;
  // The fraction is dropped before the ratio is taken: losses of 10.7 with 90 survivors give 10 /
  // 100 = 0.1, which still prompts, while 11 lost and 89 surviving do not.
  const double lost = std::trunc(losses);
  const double total = lost + static_cast<double>(survivors);
  // With neither losses nor survivors there is no ratio to take, and the division below would be
  // by zero.
  if (total <= 0) return;
  if (lost / total <= 0.1) TryShowRateAppWindow(RateMessageType::SuccessfulAttack);
}

RateAppService* RateAppService::Current() noexcept { return Installed(); }
// Stores the pointer without taking ownership, so null must be installed before the service is
// destroyed.
void RateAppService::Install(RateAppService* service) noexcept { Installed() = service; }

// Reports of other kinds, and wrappers without a report, are ignored.
void RateAppService::ParseNewReport(const Ref<ReportWrapperWithId>& report, int64_t ownUserId) {
  if (!report || !report->Report) return;
  switch (static_cast<ReportKind>(report->Report->ReportKind)) {
    case ReportKind::SiegeReportKind: ProcessingSiegeReport(*report->Report, ownUserId); return;
    case ReportKind::MonsterReportKind: ProcessingMonsterKillReport(*report->Report); return;
    default: return;
  }
}

void RateAppService::ProcessingMonsterKillReport(const ReportWrapper& report) {
  if (const auto& monster = report.MonsterBattleReport)
    MonsterReport(static_cast<double>(monster->MonsterHealthBeforeHit),
                  static_cast<double>(monster->MonsterHealthDelta));
}

// The player counts as attacker only when the report names an attacker with a matching user id.
void RateAppService::ProcessingSiegeReport(const ReportWrapper& report, int64_t ownUserId) {
  const auto& siege = report.SiegeBattleReport;
  if (!siege) return;
  const auto& attacker = siege->AttackerId;
  const bool playerIsAttacker = attacker && attacker->UserId && attacker->UserId->Id == ownUserId;
  double losses = 0;
  // Deltas are summed by size, so their sign does not matter: -30 and -20 give 50 lost. A missing
  // army leaves its sum at zero, and null entries are skipped.
  if (siege->AttackerLosses)
    for (const auto& troop : siege->AttackerLosses->Troops)
      if (troop) losses += std::abs(static_cast<double>(troop->Delta));
  int64_t survivors = 0;
  if (siege->SurvivedAttackerArmy)
    for (const auto& troop : siege->SurvivedAttackerArmy->Troops)
      if (troop) survivors += static_cast<int64_t>(troop->Amount);
  SiegeReport(playerIsAttacker, ReportOutcomes::AttackerWon(*siege), losses, survivors);
}

}  // namespace orbisk
