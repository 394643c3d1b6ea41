// JointAttackInfo_Tab: the window in which an alliance member follows one joint attack: its summary card, then one
// row per slot (participants, free slots with the join button on the first, and the extra slot to unlock). The
// initiator also manages the attack while it is prepared and speeds it up while it moves. Every state push for the
// attack fetches it again; an attack that no longer exists closes the window.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/ref.h"
#include "engine/scene/vector_math.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class JointAttackInfoWidget;

// One line of an unfolded slot: the hero or one troop.
class JointAttackDetailLine : public BindableBehaviour {
 public:
  static void Describe(engine::Members<JointAttackDetailLine>& members);

  void Init(IconPreloader::Sprite icon, std::string name, std::string count);

  IconPreloader::Sprite Icon() const { return _icon; }
  const std::string& Name() const noexcept { return _name; }
  const std::string& Count() const noexcept { return _count; }

 private:
  IconPreloader::Sprite _icon;
  std::string _name;
  std::string _count;
};

class JointAttack_TabItem : public BindableBehaviour {
 public:
  enum class ItemState : std::int32_t { withParticipant = 0, free = 1, locked = 2 };

  static void Describe(engine::Members<JointAttack_TabItem>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _bottomPartButtonsTemplateMy;
  engine::Handle<engine::SceneObject> _bottomPartButtonsTimerTemplateMy;
  engine::Handle<engine::SceneObject> _bottomPartButtonsTemplateAdmin;
  engine::Handle<JointAttackDetailLine> _heroTemplate;
  engine::Handle<JointAttackDetailLine> _armyTemplate;
  bool CanJoin = false;

  void Init(int itemNumber, const Ref<JointAttackInfo>& attackInfo, const Ref<JointAttackParticipant>& participant,
            bool isOwner, ItemState itemState, bool canJoin);

  ItemState TabItemState() const noexcept { return _itemState; }
  std::string ItemNumber() const { return std::to_string(_itemNumber); }
  std::string UserName() const;
  IconPreloader::Sprite UserIcon() const;
  std::string ArmyCount() const;
  bool WithTimer() const noexcept { return _withTimer; }
  float TimerProgress() const;
  std::string TimerText() const;
  bool IsOpened() const noexcept { return _isOpened; }
  engine::Quaternion RotateOpenStatusIcon() const;
  bool IsFree() const noexcept { return _itemState == ItemState::free; }
  bool IsLocked() const noexcept { return _itemState == ItemState::locked; }
  bool HasParticipant() const noexcept { return _itemState == ItemState::withParticipant; }

  void OnItemClick();
  void ShowUserInfo();
  void JoinClick();
  void RejectClick();
  void RecallClick();
  void BoostClick();
  void UnlockItemClick();

  const Ref<JointAttackParticipant>& Participant() const noexcept { return _participant; }

 private:
  void BuildDetails();
  bool IsMine() const;

  ItemState _itemState = ItemState::free;
  bool _isOpened = false;
  bool _isOwner = false;
  bool _bottomPartIsInited = false;
  int _itemNumber = 0;
  bool _withTimer = false;
  Ref<JointAttackParticipant> _participant;
  Ref<JointAttackInfo> _attackInfo;
};

class JointAttackInfo_Tab : public AnItemsTab {
 public:
  // The window never holds more numbered slots than this, whatever the attack's size.
  static constexpr int kMaxRows = 50;

  static void Describe(engine::Members<JointAttackInfo_Tab>& members);

  engine::Handle<JointAttack_TabItem> _itemTemplate;
  engine::Handle<JointAttackInfoWidget> _attackInfoWidget;
  // The stamp of the attack's last state push when the window was last opened; the window is one for the whole UI.
  static inline std::int64_t LastTimeUpdated = 0;

  // Opens the window on the attack; false without UI.
  static bool Open(const Ref<JointAttackInfo>& attackInfo);

  bool IsOwner() const;
  bool ShowManagePanel() const;
  bool ShowBoostPanel() const;
  std::string MinArmyForStart() const;

  void OpenAttackerInfo();
  void OpenDefencerInfo();
  void StartClick();
  void CancelClick();
  void BoostClick();

  const Ref<JointAttackInfo>& Attack() const noexcept { return _attackInfo; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Request();
  void Fill(const Ref<JointAttackInfo>& info);
  void BuildRows();
  void Leave();

  Ref<JointAttackInfo> _attackInfo;
};

}  // namespace orbisk
