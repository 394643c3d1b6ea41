/*
 * Gives a timer's kind its texts and pictogram, and answers two questions about a running timer:
 * whether the player may finish it for free, from its kind and time left, and whether its bar runs
 * backwards, from the march or city cell that holds its id.
 */
#include "model/items/timer_info_ex.h"

#include <algorithm>

#include "core/enum_names.h"
#include "gamedata/city_manager.h"
#include "model/localization/localization_terms.h"

namespace orbisk::TimerInfoEx {

std::string GetLocalizedName(TimerKind kind) {
  // The enumerator's name is part of the term, as in "TimerKind_BuildTimer_Name", so renaming an
  // enumerator changes the text that is looked up.
  return LocalizationTerms::Get("TimerKind_" + std::string(EnumName(kind)) + "_Name");
}

std::string GetLocalizedBoostDesc(TimerKind kind) {
  return LocalizationTerms::Get("TimerKind_" + std::string(EnumName(kind)) + "_Boost");
}

IconPreloader::Sprite GetIcon(const IconPreloader& icons, TimerKind kind) {
  switch (kind) {
    case TimerKind::BuildTimer: return icons.LoadExternalSprite("04_build");
    case TimerKind::TrainTimer: return icons.LoadExternalSprite("06_troops_training");
    case TimerKind::ResearchTimer: return icons.LoadExternalSprite("05_knowledge");
    case TimerKind::MarchTimer: return icons.LoadExternalSprite("marches_number");
    case TimerKind::CraftTimer:
    case TimerKind::FuseTimer: return icons.LoadExternalSprite("12_poduction");
    case TimerKind::HealTimer: return icons.LoadExternalSprite("22_lives");
    case TimerKind::BeastsTrainTimer: return icons.LoadExternalSprite("beasts");
    default: return icons.LoadExternalSprite("02_info");
  }
}

// Judges the kind alone; CanBoostFree adds the check of the time left.
bool CanFinishTimerForFree(const TimerInfo& timer) {
  switch (timer.TimerKind) {
    case TimerKind::BuildTimer:
    case TimerKind::ResearchTimer:
    case TimerKind::CraftTimer:
    case TimerKind::FuseTimer: return true;
    default: return false;
  }
}

bool CanBoostFree(const TimerInfo& timer, LocalTicks now, std::uint64_t freeTimerValue) {
  const std::uint64_t left = SecondsToFinish(timer, now);
  // Both bounds are strict: with a free time of 300 seconds, 299 left qualifies, while 300 left or
  // a finished timer at 0 does not.
  return CanFinishTimerForFree(timer) && left > 0 && left < freeTimerValue;
}

bool IsInverse(const TimerInfo& timer, const CityManager& city, std::span<const Ref<MarchInfo>> userMarches) {
  // Without this, a timer with no id could match a march or cell whose own timer id is unset.
  if (!timer.Id) return false;
  if (timer.TimerKind == TimerKind::MarchTimer) {
    // Entries that are null or have no timer are skipped before their id is read.
    const auto march = std::ranges::find_if(
        userMarches, [&](const Ref<MarchInfo>& m) { return m && m->TimerInfo && m->TimerInfo->Id == timer.Id; });
    return march != userMarches.end() && (*march)->MarchState == static_cast<std::int32_t>(MarchState::MovingBackward);
  }
  if (timer.TimerKind == TimerKind::BuildTimer) {
    const auto& cells = city.Cells();
    const auto cell = std::ranges::find_if(cells, [&](const Ref<CityCell>& c) { return c && c->TimerId == timer.Id; });
    // Construction and demolition share the BuildTimer kind, so only the cell's state tells them
    // apart.
    return cell != cells.end() && (*cell)->State == BuildingCellState::Deconstructing;
  }
  return false;
}

}  // namespace orbisk::TimerInfoEx
