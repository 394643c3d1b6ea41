/*
 * Derives outcomes and figures from report fields, taking the differences of stored numbers in
 * unsigned arithmetic, because signed overflow would be undefined.
 */
#include "protocol/reports_shop/report_outcomes.h"

#include "core/numeric.h"

namespace orbisk {
namespace {

std::int64_t WrappingSubtract(std::int64_t a, std::uint64_t b) noexcept {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - b);
}

}  // namespace

BattleResult ReportOutcomes::Outcome(const EspionageResourceDepositReport& report) {
  return Outcome(*report.ReportBase);
}

std::int64_t ReportOutcomes::FoundResourcesSpanSeconds(const EspionageReport& report) {
  if (!report.TimerInfo) return 0;
  const auto ticks =
      WrappingSubtract(report.TimerInfo->FinishTime, static_cast<std::uint64_t>(report.TimerInfo->StartTime));
  // Ten million ticks make a second, and ties go to the even number: 25,000,000 ticks are 2.5 and
  // give 2, while 35,000,000 are 3.5 and give 4.
  return SaturatingCast<std::int64_t>(RoundHalfEven(static_cast<double>(ticks) / 10'000'000.0));
}

std::int64_t ReportOutcomes::MonsterHealthAfter(const MonsterBattleReport& report) noexcept {
  return WrappingSubtract(report.MonsterHealthBeforeHit, static_cast<std::uint64_t>(report.MonsterHealthDelta));
}

bool ReportOutcomes::MonsterKilled(const MonsterBattleReport& report) noexcept {
  // Overkill counts too: 100 health less a delta of 130 is -30, which is below 1.
  return MonsterHealthAfter(report) < 1;
}

std::int64_t ReportOutcomes::HeroEnergyAfter(const MonsterBattleReport& report) noexcept {
  const std::int64_t delta = report.EnergyDelta ? report.EnergyDelta->Delta : 0;
  // The size in unsigned arithmetic, so that the most negative change has one too.
  const auto size = delta < 0 ? 0u - static_cast<std::uint64_t>(delta) : static_cast<std::uint64_t>(delta);
  // The sign of the change is dropped, so energy 50 with a delta of -10 or 10 gives 40.
  return WrappingSubtract(report.Energy, size);
}

}  // namespace orbisk
