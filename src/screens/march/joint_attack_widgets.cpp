/*
 * Turns joint attack records into the values a summary card binds to. The MarchTargetInfoEx
 * functions go through KindOf, UserOf and HallOf, so a target's kind decides which of its records
 * is read. The card hands the initiator and the target to its two side widgets; the initiator is
 * first wrapped as a player target, so both sides share one path. Each Init stores its records
 * before rebinding, because the property getters compute from them on every read.
 */
#include "screens/march/joint_attack_widgets.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "screens/march/joint_attack_info_tab.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// A null target becomes UndefinedTargetKind, which matches none of the kinds tested here; that
// lets UserOf and HallOf dereference the target right after their comparison.
MarchTargetKind KindOf(const Ref<MarchTargetInfo>& target) {
  return target ? static_cast<MarchTargetKind>(target->MarchTargetKind) : MarchTargetKind::UndefinedTargetKind;
}

// The player of a player target, the hall of a hall target; none when the kind does not match or the record lacks it.
const UserInfoCropped* UserOf(const Ref<MarchTargetInfo>& target) {
  return KindOf(target) == MarchTargetKind::UserTargetKind ? target->UserInfo.Get() : nullptr;
}
const AllianceHallInfoCropped* HallOf(const Ref<MarchTargetInfo>& target) {
  return KindOf(target) == MarchTargetKind::AllianceHallTargetKind ? target->AllianceHallInfo.Get() : nullptr;
}

// A citadel target has no branch here, so it has a name and an icon but no location: GetLocation
// gives an empty string and GoToLocation does nothing.
Ref<KingdomLocation> LocationOf(const Ref<MarchTargetInfo>& target) {
  if (const auto* user = UserOf(target)) return user->UserLocation;
  if (const auto* hall = HallOf(target)) return hall->Location;
  return {};
}

// Reads the game's time source unchecked, so a caller has to test Game::HasTimeSource() first, as
// TimerText does.
double Seconds(const SharedTimerInfo& timer) {
  return static_cast<double>(TimerInfoEx::SecondsToFinish(timer, Game::TimeSource().Now()));
}

}  // namespace

std::uint64_t TroopsOf(const Ref<ArmyState>& army) {
  std::uint64_t total = 0;
  if (!army) return total;
  // Null entries add nothing: amounts of 300, null and 200 give 500.
  for (const auto& troop : army->Troops) total += troop ? troop->Amount : 0;
  return total;
}

namespace MarchTargetInfoEx {

std::string GetName(const Ref<MarchTargetInfo>& target) {
  if (const auto* user = UserOf(target)) return user->UserName.Value();
  if (HallOf(target)) return LocalizationExt::GetLocalizedName(target->AllianceHallInfo);
  if (KindOf(target) == MarchTargetKind::NpcCitadelTargetKind) return LocalizationTerms::Get("C_CitadelNpc_Name");
  return {};
}

IconPreloader::Sprite LoadIcon(const Ref<MarchTargetInfo>& target) {
  // A player whose record names no avatar shows the first one.
  if (const auto* user = UserOf(target)) {
    auto avatar = WidgetServices::Icons().LoadAvatar(*user, false);
    return avatar ? avatar : WidgetServices::Icons().LoadAvatar(UserAvatarKind{}, false);
  }
  if (const auto* hall = HallOf(target)) return WidgetServices::Icons().LoadAHPreview(*hall);
  if (KindOf(target) == MarchTargetKind::NpcCitadelTargetKind) {
    return WidgetServices::Icons().LoadNpcPreview(KingdomCellObjectType::NpcCitadel, 0);
  }
  return {};
}

// HasLocation tests this string for emptiness, so a missing location must stay an empty string and
// not become a placeholder such as "0:0".
std::string GetLocation(const Ref<MarchTargetInfo>& target) {
  const auto location = LocationOf(target);
  return location ? std::to_string(location->X) + ":" + std::to_string(location->Y) : std::string();
}

Ref<AllianceInfoCropped> GetAlliance(const Ref<MarchTargetInfo>& target) {
  if (const auto* user = UserOf(target)) return user->AllianceInfo;
  if (const auto* hall = HallOf(target)) return hall->AllianceInfoCropped;
  return {};
}

void GoToLocation(const Ref<MarchTargetInfo>& target) {
  if (const auto location = LocationOf(target)) KingdomLocationWidget::Open(location);
}

void ShowInfo(const Ref<MarchTargetInfo>& target) {
  // The window is opened by id, so a record without one opens nothing. A player target whose id is
  // missing also fails the hall test below, since HallOf needs the hall kind.
  if (const auto* user = UserOf(target); user && user->UserId) {
    WidgetServices::OpenTab(WindowId::PlayerInfo, 0, *user->UserId);
  } else if (const auto* hall = HallOf(target); hall && hall->HallId) {
    WidgetServices::OpenTab(WindowId::AllianceHallInfo, 0, *hall->HallId);
  }
}

}  // namespace MarchTargetInfoEx

void JointAttackTargetInfoWidget::Describe(engine::Members<JointAttackTargetInfoWidget>& members) {
  members.Field("bannerWidget", &JointAttackTargetInfoWidget::bannerWidget)
      .Property("TargetName", &JointAttackTargetInfoWidget::TargetName)
      .Property("TargetIcon", &JointAttackTargetInfoWidget::TargetIcon)
      .Property("TargetLocation", &JointAttackTargetInfoWidget::TargetLocation)
      .Property("HasLocation", &JointAttackTargetInfoWidget::HasLocation)
      .Property("AllianceName", &JointAttackTargetInfoWidget::AllianceName)
      .Property("HasAlliance", &JointAttackTargetInfoWidget::HasAlliance)
      .Property("AllianceBanner", &JointAttackTargetInfoWidget::Banner)
      .ForCode()
      .Property("HasInfluence", &JointAttackTargetInfoWidget::HasInfluence)
      .Property("HasUserInfo", &JointAttackTargetInfoWidget::HasUserInfo)
      .Property("Influence", &JointAttackTargetInfoWidget::Influence)
      .Action("ShowInfo", &JointAttackTargetInfoWidget::ShowInfo)
      .Action("GoToLocation", &JointAttackTargetInfoWidget::GoToLocation);
}

void JointAttackTargetInfoWidget::Init(const Ref<MarchTargetInfo>& target) {
  _target = target;
  // Set before the banner calls, as Banner() reads it. Without an alliance both calls still run,
  // with null, so that what was passed for a side shown before is replaced.
  _allianceInfo = MarchTargetInfoEx::GetAlliance(target);
  if (bannerWidget) {
    bannerWidget->SetBanner(Banner());
    bannerWidget->SetBannerClickable(_allianceInfo ? _allianceInfo->AllianceId : nullptr);
  }
  MakeBindReadyAndRebindAll();
}

// A null user leaves the target null, which clears the side instead of showing a nameless player
// with influence 0.
void JointAttackTargetInfoWidget::Init(const Ref<UserInfoCropped>& user) {
  Ref<MarchTargetInfo> target;
  if (user) {
    target = MakeRef<MarchTargetInfo>();
    // UserOf compares the kind before it looks at UserInfo, so with any other kind here the
    // wrapped player would show no name, avatar or location.
    target->MarchTargetKind = static_cast<std::int32_t>(MarchTargetKind::UserTargetKind);
    target->UserInfo = user;
  }
  Init(target);
}

std::string JointAttackTargetInfoWidget::AllianceName() const {
  return _allianceInfo ? AllianceEx::GetTag(*_allianceInfo) : std::string();
}

// Goes by the kind alone: a player target without its record still has influence, which
// Influence() then gives as 0.
bool JointAttackTargetInfoWidget::HasInfluence() const noexcept {
  return KindOf(_target) == MarchTargetKind::UserTargetKind;
}

bool JointAttackTargetInfoWidget::HasUserInfo() const noexcept {
  return _target && (_target->AllianceHallInfo || _target->UserInfo);
}

std::string JointAttackTargetInfoWidget::Influence() const {
  const auto* user = UserOf(_target);
  return DataFormatEx::ToCommaString(user ? user->Influence : 0);
}

void JointAttackInfoWidget::Describe(engine::Members<JointAttackInfoWidget>& members) {
  members.Field("_infoAttackerWidget", &JointAttackInfoWidget::_infoAttackerWidget)
      .Field("_infoDefencerWidget", &JointAttackInfoWidget::_infoDefencerWidget)
      .Property("TimerProgress", &JointAttackInfoWidget::TimerProgress)
      .Property("TimerText", &JointAttackInfoWidget::TimerText)
      .Property("AttackState", &JointAttackInfoWidget::AttackState)
      .Property("MembersCount", &JointAttackInfoWidget::MembersCount)
      .Property("ArmyCount", &JointAttackInfoWidget::ArmyCount)
      .Property("CanShowInfo", &JointAttackInfoWidget::CanShowInfo)
      .Action("OnClick_ShowAttackFullInfo", &JointAttackInfoWidget::OnClick_ShowAttackFullInfo);
}

void JointAttackInfoWidget::Init(const Ref<JointAttackInfo>& attackInfo, bool canShowInfo) {
  _attackInfo = attackInfo;
  // The info button is bound once in the template; a card shown elsewhere only hides it.
  _canShowInfo = canShowInfo;
  // The conditional takes the type of the field, not of nullptr, so a missing attack still picks
  // the player overload here and the march target overload below, and both sides are cleared.
  if (_infoAttackerWidget) _infoAttackerWidget->Init(attackInfo ? attackInfo->InitiatorInfo : nullptr);
  if (_infoDefencerWidget) _infoDefencerWidget->Init(attackInfo ? attackInfo->TargetInfo : nullptr);
  MakeBindReadyAndRebindAll();
}

void JointAttackInfoWidget::OnClick_ShowAttackFullInfo() {
  // The flag is tested here too, so a click that reaches a card set up without the info button
  // opens nothing.
  if (_canShowInfo && _attackInfo) JointAttackInfo_Tab::Open(_attackInfo);
}

float JointAttackInfoWidget::TimerProgress() const {
  if (!_attackInfo || !_attackInfo->TimerInfo || !Game::HasTimeSource()) return 0.0f;
  return static_cast<float>(TimerInfoEx::Progress(*_attackInfo->TimerInfo, Game::TimeSource()));
}

std::string JointAttackInfoWidget::TimerText() const {
  // Zero seconds go through the same formatter, so a card without a timer reads like a finished
  // countdown.
  if (!_attackInfo || !_attackInfo->TimerInfo || !Game::HasTimeSource()) return DataFormatEx::ToTimerStr(0);
  return DataFormatEx::ToTimerStr(static_cast<std::uint64_t>(Seconds(*_attackInfo->TimerInfo)));
}

JointAttackState JointAttackInfoWidget::AttackState() const noexcept {
  return _attackInfo ? _attackInfo->AttackState : JointAttackState::PreparingForAttack;
}

// Counts list entries, null ones included, whereas ArmyCount skips null participants: three
// entries, one of them null, with a maximum of 10 give "3/10".
std::string JointAttackInfoWidget::MembersCount() const {
  if (!_attackInfo) return "0/0";
  return DataFormatEx::ToCommaString(static_cast<std::uint64_t>(_attackInfo->Participants.size())) + "/" +
         DataFormatEx::ToCommaString(_attackInfo->MaxNumberOfParticipants);
}

std::string JointAttackInfoWidget::ArmyCount() const {
  if (!_attackInfo) return "0/0";
  // Summed over all participants before formatting: armies of 1200 and 800 make 2000, set against
  // MaxNumberOfTroops. A participant without an army adds 0.
  std::uint64_t total = 0;
  for (const auto& participant : _attackInfo->Participants)
    total += participant ? TroopsOf(participant->ParticipantArmy) : 0;
  return DataFormatEx::ToCommaString(total) + "/" + DataFormatEx::ToCommaString(_attackInfo->MaxNumberOfTroops);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::JointAttackTargetInfoWidget)
ORBISK_REGISTER_COMPONENT(orbisk::JointAttackInfoWidget)
