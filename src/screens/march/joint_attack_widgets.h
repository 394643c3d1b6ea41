// The pieces a joint attack is shown with: a march target presented by its kind, one side of an attack's summary
// card (its initiator or its target) and the summary card itself.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericAllianceBannerWidget;

// A march target by its kind: a player's city, an alliance hall or an NPC citadel; any other kind (or a record
// that lacks what its kind names) gives the empty value and does nothing.
namespace MarchTargetInfoEx {
std::string GetName(const Ref<MarchTargetInfo>& target);
IconPreloader::Sprite LoadIcon(const Ref<MarchTargetInfo>& target);
// "x:y"; empty without a location.
std::string GetLocation(const Ref<MarchTargetInfo>& target);
Ref<AllianceInfoCropped> GetAlliance(const Ref<MarchTargetInfo>& target);
void GoToLocation(const Ref<MarchTargetInfo>& target);
void ShowInfo(const Ref<MarchTargetInfo>& target);
}  // namespace MarchTargetInfoEx

// One side of a joint attack's card.
class JointAttackTargetInfoWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<JointAttackTargetInfoWidget>& members);

  JointAttackTargetInfoWidget() = default;
  JointAttackTargetInfoWidget(const JointAttackTargetInfoWidget& other)
      : BindableBehaviour(other), bannerWidget(other.bannerWidget) {}

  // The banner of the side's alliance, set at each set-up.
  engine::Handle<GenericAllianceBannerWidget> bannerWidget;

  void Init(const Ref<MarchTargetInfo>& target);
  // The player as a target of the player kind.
  void Init(const Ref<UserInfoCropped>& user);

  std::string TargetName() const { return MarchTargetInfoEx::GetName(_target); }
  IconPreloader::Sprite TargetIcon() const { return MarchTargetInfoEx::LoadIcon(_target); }
  std::string TargetLocation() const { return MarchTargetInfoEx::GetLocation(_target); }
  bool HasLocation() const { return !TargetLocation().empty(); }
  std::string AllianceName() const;
  bool HasAlliance() const noexcept { return _allianceInfo != nullptr; }
  Ref<AllianceBanner> Banner() const { return _allianceInfo ? _allianceInfo->AllianceBanner : nullptr; }
  bool HasInfluence() const noexcept;
  bool HasUserInfo() const noexcept;
  std::string Influence() const;

  void ShowInfo() { MarchTargetInfoEx::ShowInfo(_target); }
  void GoToLocation() { MarchTargetInfoEx::GoToLocation(_target); }

 private:
  Ref<MarchTargetInfo> _target;
  Ref<AllianceInfoCropped> _allianceInfo;
};

// The summary card of one joint attack: initiator and target, members, troops and the countdown.
class JointAttackInfoWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<JointAttackInfoWidget>& members);

  engine::Handle<JointAttackTargetInfoWidget> _infoAttackerWidget;
  engine::Handle<JointAttackTargetInfoWidget> _infoDefencerWidget;

  // With `canShowInfo` the card's info button opens the attack's window.
  void Init(const Ref<JointAttackInfo>& attackInfo, bool canShowInfo);
  void OnClick_ShowAttackFullInfo();

  float TimerProgress() const;
  std::string TimerText() const;
  JointAttackState AttackState() const noexcept;
  std::string MembersCount() const;
  std::string ArmyCount() const;
  bool CanShowInfo() const noexcept { return _canShowInfo; }

  const Ref<JointAttackInfo>& Attack() const noexcept { return _attackInfo; }

 private:
  Ref<JointAttackInfo> _attackInfo;
  bool _canShowInfo = false;
};

// The troops of an army, all units together.
std::uint64_t TroopsOf(const Ref<ArmyState>& army);

}  // namespace orbisk
