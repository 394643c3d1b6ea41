// The VIP screens: the status (level, points towards the next level, the time left, the current level's bonuses,
// and the shop's points and time), the list of all levels with their bonuses, and the window that a change of
// level opens above everything.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/tab.h"
#include "ui/top_window.h"

namespace orbisk {

class BoostItemWidget;
class GenericBindableWidget;

namespace VipText {
// The time left on the status's VIP timer, with short unit names; empty without one.
std::string TimeLeft(const Ref<VipStatus>& status);
}  // namespace VipText

// The inline getters answer from the fields at the end of this class and do not ask the player
// state again, so they show whatever was stored last.
class VipStatus_Tab : public Tab {
 public:
  static void Describe(engine::Members<VipStatus_Tab>& members);
  static constexpr int kMarkers = 15;

  VipStatus_Tab() = default;
  // Copies the base, the radius and the four handles by hand. The status and the six counters are
  // left out and start at their defaults, so a copied tab does not carry over the numbers of the
  // one it came from. A new field that copies must share has to be added to this list, or they get
  // its default value.
  VipStatus_Tab(const VipStatus_Tab& other)
      : Tab(other),
        levelCircleRadius(other.levelCircleRadius),
        _boostTemplate(other._boostTemplate),
        _itemsContainer(other._itemsContainer),
        _levelsContainer(other._levelsContainer),
        _markerTemplate(other._markerTemplate) {}

  float levelCircleRadius = 250;
  engine::Handle<BoostItemWidget> _boostTemplate;
  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _levelsContainer;
  engine::Handle<GenericBindableWidget> _markerTemplate;

  static void Open();

  std::string CurrentVipLevel() const { return std::to_string(_currVipLevel); }
  std::string NextVipLevel() const { return std::to_string(_nextVipLevel); }
  // Compares two stored counters. Both start at 0, so the answer is true until they have been
  // filled.
  bool IsMaxVipLevel() const noexcept { return _currVipLevel == _maxVipLevel; }
  std::string VipStatusPointsProgressText() const;
  float VipStatusPointsProgress() const;
  // Tests that a timer is attached to the status, not how much time is left on it. Without a
  // status the answer is false.
  bool VipStatusIsActive() const noexcept { return _vipStatus && _vipStatus->VipTimer; }
  std::uint64_t PointsForNextLevel() const noexcept { return _pointsForNextLevel; }
  std::string CurrentVipLevelText(const std::string& key) const;
  // Gives the same text as CurrentVipLevelText for the same key, so a change to that method
  // changes the header too.
  std::string BonusesHeaderText(const std::string& key) const { return CurrentVipLevelText(key); }
  std::string PointsRequirementsText(const std::string& key) const;
  std::string VipStatusTimer(const std::string& key) const;

  void GetPoints();
  void ActivateVIPStatus();
  void ExtendVIPStatus();
  void ShowVIPLevelBonuses();

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Renew();
  Ref<VipStatus> _vipStatus;
  // These are unsigned, so a difference must be taken from the larger number: 100 - 150 does not
  // give -50 but wraps round to 18446744073709551566.
  std::uint64_t _currVipLevel = 0, _nextVipLevel = 0, _maxVipLevel = 0;
  std::uint64_t _vipPoints = 0, _pointsNextLevel = 0, _pointsForNextLevel = 0;
};

class VipStatus_BonusesTabLevelItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<VipStatus_BonusesTabLevelItem>& members);

  VipStatus_BonusesTabLevelItem() = default;
  // A copy takes the handles and the two locale strings but no level, points or status. It
  // therefore starts closed and without a level, and SetVipLevel has to be called on it before
  // Level gives any text.
  VipStatus_BonusesTabLevelItem(const VipStatus_BonusesTabLevelItem& other)
      : BindableBehaviour(other),
        _itemsContainer(other._itemsContainer),
        _boostTemplate(other._boostTemplate),
        localeLevel(other.localeLevel),
        localeLevelRequirements(other.localeLevelRequirements) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<BoostItemWidget> _boostTemplate;
  std::string localeLevel;
  std::string localeLevelRequirements;

  // Shows `level` against the player's points and status now.
  void SetVipLevel(const Ref<VipLevelDescriptor>& level, std::uint64_t points, const Ref<VipStatus>& status);
  std::string Level() const { return _vipLevel ? std::to_string(_vipLevel->Level) : std::string(); }
  std::string LevelDescription() const;
  std::string NeededPoints() const;
  // A level the player's points have reached needs no line of points under its name.
  bool HasNeededPoints() const { return _vipLevel && _points < _vipLevel->Points; }
  bool VipStatusIsActive() const noexcept { return _vipStatusIsActive; }
  std::string VipStatusTimer() const;
  bool DetailsIsOpened() const noexcept { return _detailsIsOpened; }
  void ShowOrHideDetails();

 private:
  Ref<VipLevelDescriptor> _vipLevel;
  std::uint64_t _points = 0;
  Ref<VipStatus> _status;
  // Stored apart from _status and returned as it stands by VipStatusIsActive, so code that
  // replaces the status must set this flag as well.
  bool _vipStatusIsActive = false;
  bool _detailsIsOpened = false;
};

class VipStatus_BonusesTab : public Tab {
 public:
  static void Describe(engine::Members<VipStatus_BonusesTab>& members);

  VipStatus_BonusesTab() = default;
  // Shares the container and the row template with the copy; this class has no other fields of its
  // own to carry over.
  VipStatus_BonusesTab(const VipStatus_BonusesTab& other)
      : Tab(other), _container(other._container), _levelTemplate(other._levelTemplate) {}

  engine::Handle<engine::SceneObject> _container;
  engine::Handle<VipStatus_BonusesTabLevelItem> _levelTemplate;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  void DeactivateCore() override;
};

class VipLevelUpWindow : public TopWindow {
 public:
  static void Describe(engine::Members<VipLevelUpWindow>& members);

  std::string VipLevel() const { return _vipStatus ? std::to_string(_vipStatus->VipLevel) : std::string(); }
  std::string VipTimer() const { return _vipStatus ? VipText::TimeLeft(_vipStatus) : std::string(); }
  // Bears the same name as the namespace VipText. VipTimer can still call VipText::TimeLeft,
  // because the lookup of a name in front of :: passes over functions.
  std::string VipText(const std::string& key) const;
  void ShowVipLevelBonuses();
  void CloseWindow();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<VipStatus> _vipStatus;
};

}  // namespace orbisk
