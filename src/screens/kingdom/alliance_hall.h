// The popup of an alliance hall: one hall (from its cell) or all of them as tabs (from the navigation), with its
// holder, bonus, shield countdown and the spy, attack, joint attack and reinforcement that the cycle allows.
#pragma once

#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk {

enum class HallButtonsState : std::int32_t {
  NotInAlliance = 0,
  ActiveShield = 1,
  IsMyHall = 2,
  CanAttack = 3,
  EmptyEvent = 4
};
ORBISK_ENUM_NAMES(HallButtonsState, NotInAlliance, ActiveShield, IsMyHall, CanAttack, EmptyEvent)

class AllianceHallPopUpContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceHallPopUpContent>& members);

  engine::Handle<BoostItemWidget> boost;
  engine::Handle<GenericAllianceBannerWidget> allianceBanner;
  bool MultiplyMode = false;

  HallButtonsState PopupButtonsState() const;
  bool ShieldIsActive() const { return false; }
  IconPreloader::Sprite BackgroundImage() const;
  std::string HallName() const;
  bool IsCaptured() const;
  bool IsCapturedByMyAlliance() const;
  bool InAlliance() const;
  std::string AllianceName() const;
  std::string Location() const;
  std::string ShieldTimer() const;
  bool HasHall() const { return _info != nullptr; }

  void SelectTab(std::int32_t index);
  bool TabIsActive(std::int32_t index) const { return index == _selectedHall; }
  // The tabs: one per hall of the kingdom that the hall manager holds, by id.
  Collection Halls() const;
  void SetupHallTab(const CollectionRow& row);

  void ShowAllianceHallInfo();
  void Spy();
  void Attack();
  void SendReinforcement();
  void JointAttack();
  void GotoCoordinate();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void InitWith(const Ref<AllianceHallEssentialInfo>& hall);
  void CheckAHState();

  std::int32_t _selectedHall = 1;
  Ref<AllianceHallInfoCropped> _info;
  Ref<AllianceHallEssentialInfo> _infoFull;
  Ref<CalendarItemData> _calendarEvent;
};

}  // namespace orbisk
