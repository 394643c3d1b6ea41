// The daily bonus: the seven check-in days of the calendar's week, the rewards of a chosen day with a hint on each
// card, and, on today's tile while the check-in is open, the button that takes it. The chest manager opens it once
// after the sign-in when a check-in is open and no tutorial runs; the town panel and the menu open it on request.
// A calendar that is missing, names a day outside 1 to 7 or a week past the game data's days marks no tile and lists
// no reward.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ref.h"
#include "core/vectors.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "engine/scene/vector_math.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tab.h"

namespace orbisk {

class GenericItemHint;
class GenericItemWidget;

// One day's tile of the week.
class DailyBonusItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<DailyBonusItem>& members);

  std::int32_t _dayIndex = 1;
  Vector3 _initialLightingEuler{};
  Ref<DailyBonusesData> _dailyBonusesData;

  void Init(const Ref<DailyBonusesData>& data);
  // The tap on the tile: its tab chooses this day.
  void Choose();

  std::int32_t DayIndex() const noexcept { return _dayIndex; }
  std::string DayText() const;
  bool IsDayClaimed() const noexcept { return _dailyBonusesData && _dayIndex < _dailyBonusesData->CurrentDay; }
  IconPreloader::Sprite DailyIcon() const;
  engine::Color IconColor() const;
  engine::Quaternion LightingRotation() const;
};

class DailyBonusTab : public Tab {
 public:
  enum class DailyBonusSelectedDayInWeek { Past = 0, Present = 1, PresentAndClaimed = 2, Future = 3 };

  static void Describe(engine::Members<DailyBonusTab>& members);

  DailyBonusTab() = default;
  DailyBonusTab(const DailyBonusTab& other)
      : Tab(other),
        _rewardTemplate(other._rewardTemplate),
        _hintTemplate(other._hintTemplate),
        _rewardsContainer(other._rewardsContainer),
        _currentDayActive(other._currentDayActive),
        _chosenDayFrame(other._chosenDayFrame),
        _claimButton(other._claimButton),
        _dailyButtonPositionYShift(other._dailyButtonPositionYShift),
        _dayObjects(other._dayObjects) {}

  engine::Handle<GenericItemWidget> _rewardTemplate;
  engine::Handle<GenericItemHint> _hintTemplate;
  engine::Handle<engine::SceneObject> _rewardsContainer;
  engine::Handle<engine::SceneObject> _currentDayActive;
  engine::Handle<engine::SceneObject> _chosenDayFrame;
  engine::Handle<engine::SceneObject> _claimButton;
  float _dailyButtonPositionYShift = 0;
  std::vector<engine::Handle<DailyBonusItem>> _dayObjects;

  static void Open();

  std::string RewardTitle() const;
  DailyBonusSelectedDayInWeek SelectedDayInWeek() const;
  std::int32_t SelectedDay() const noexcept { return _selectedDay; }
  // The tile of the calendar's day; none when the calendar is missing or its day lies outside the week.
  engine::Handle<DailyBonusItem> CurrentDayTile() const;

  void SetCurrentDayUI(const engine::Handle<engine::SceneObject>& dailyBonusItem);
  void ChooseAnotherDay(const engine::Handle<DailyBonusItem>& dayObject);
  void CheckInAndClaim();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void ShowCalendar();
  void ShowHint(const std::string& itemId, const engine::Handle<engine::SceneObject>& card);

  Ref<DailyBonusesData> _dailyBonusData;
  std::int32_t _selectedDay = 1;
};

}  // namespace orbisk
