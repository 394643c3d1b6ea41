// What battle reports say about their outcome, and the figures that the report screens derive from their fields.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "protocol/messages.h"

namespace orbisk {

// The ten battle reports, the ones with two sides that fought; a monster's report is not one.
template <class T>
concept IBattleReport = std::is_same_v<T, FieldBattleReport> || std::is_same_v<T, SiegeBattleReport> ||
                        std::is_same_v<T, JointAttackReport> || std::is_same_v<T, EspionageReport> ||
                        std::is_same_v<T, EspionageResourceDepositReport> || std::is_same_v<T, NPCSiegeBattleReport> ||
                        std::is_same_v<T, NPCEspionageBattleReport> || std::is_same_v<T, RuinSiegeBattleReport> ||
                        std::is_same_v<T, RuinEspionageBattleReport> || std::is_same_v<T, SatelliteBattleReport>;

}  // namespace orbisk

namespace orbisk::ReportOutcomes {

// City battles: whether the attacking side won. An espionage is won when the spies succeeded.
constexpr bool AttackerWon(const SiegeBattleReport& report) noexcept {
  return report.BattleResult == BattleResult::AttackerWon;
}
constexpr bool AttackerWon(const JointAttackReport& report) noexcept {
  return report.BattleResult == BattleResult::AttackerWon;
}
constexpr bool AttackerWon(const EspionageReport& report) noexcept { return report.Succeeded; }

// An espionage in battle terms; a deposit's is that of its mission (NullReferenceError without one).
constexpr BattleResult Outcome(const EspionageReport& report) noexcept {
  return report.Succeeded ? BattleResult::AttackerWon : BattleResult::DefenderWon;
}
BattleResult Outcome(const EspionageResourceDepositReport& report);

// The span shown with the resources an espionage found, in whole seconds (halves to even); 0 without a timer.
std::int64_t FoundResourcesSpanSeconds(const EspionageReport& report);

// A monster's health after the hit (wrapping, as the numbers come from the server), and whether the hit killed it.
std::int64_t MonsterHealthAfter(const MonsterBattleReport& report) noexcept;
bool MonsterKilled(const MonsterBattleReport& report) noexcept;
// The hero's energy after the attack: before, less the size of the change (a missing change is none).
std::int64_t HeroEnergyAfter(const MonsterBattleReport& report) noexcept;

}  // namespace orbisk::ReportOutcomes

namespace orbisk {

// The battle reports of fights at a player's city or an alliance hall, which say whether the attacker won.
template <class T>
concept ICityBattleReport = IBattleReport<T> && requires(const T& report) {
  { ReportOutcomes::AttackerWon(report) } -> std::same_as<bool>;
};
static_assert(ICityBattleReport<SiegeBattleReport> && ICityBattleReport<JointAttackReport> &&
              ICityBattleReport<EspionageReport> && !ICityBattleReport<FieldBattleReport> &&
              !IBattleReport<MonsterBattleReport>);

}  // namespace orbisk
