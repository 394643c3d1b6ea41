/*
 * Fills an alliance card from an id, a cropped record or a full one, and lets the player open,
 * join or apply to that alliance. The Initialize overloads lead to Show, at once or after a
 * request, and Show binds the record and then asks for the chief's name if it is wanted. Each
 * setup takes a new _setup number and a reply counts only while its number is current, so a reused
 * card ignores late answers about an earlier alliance. The getters read _info unchecked and count
 * on every setup leaving it non-null.
 */
#include "ui/widgets/game/generic_alliance_info_widget.h"

#include <array>

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = GenericAllianceInfoWidget;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("bannerWidget", &Self::bannerWidget)
      .Property("AllianceName", &Self::AllianceName)
      .ForCode()
      .Property("AllianceTag", &Self::AllianceTag)
      .ForCode()
      .Property("AllianceDescription", &Self::AllianceDescription)
      .Property("AllianceNameWithTag", &Self::AllianceNameWithTag)
      .Property("AllianceInfluence", &Self::AllianceInfluence)
      .Property("AllianceLanguage", &Self::AllianceLanguage)
      .Property("AllianceLanguageFlag", &Self::AllianceLanguageFlag)
      .ForCode()
      .Property("AllianceType", &Self::AllianceType)
      .Property("AllianceTypeEnum", &Self::AllianceTypeEnum)
      .ForCode()
      .Property("AllianceMembersCount", &Self::AllianceMembersCount)
      .Property("AlliancePosition", &Self::alliancePosition)
      .ForCode()
      .Property("ShowAllianceLeader", &Self::showAllianceLeader)
      .Property("AllianceLeader", &Self::allianceLeader)
      .Property("ShowDescription", &Self::showDescription)
      .Property("AllianceBanner", &Self::Banner)
      .ForCode()
      .Property("ShowButtons", &Self::showButtons)
      .Property("ShowJoinButton", &Self::ShowJoinButton)
      .Property("ShowSendButton", &Self::ShowSendButton)
      .Action("ShowAllianceInfo", &Self::ShowAllianceInfo)
      .Action("SendRequest", &Self::SendRequest)
      .Action("JoinToAlliance", &Self::JoinToAlliance);
}

// Binds an empty record first, so the card has something to read while the request runs; a null
// reply leaves it empty.
void Self::Initialize(const Ref<AllianceId>& id, bool description, bool neededChiefName) {
  const std::uint64_t setup = ++_setup;
  _info = MakeRef<AllianceInfo>();
  showDescription = false;
  showAllianceLeader = neededChiefName;
  allianceLeader.clear();
  FollowMembership();
  MakeBindReadyAndRebindAll();
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  rpc->GetAllianceInfo(id)->Then(Existence(),
                                 [this, setup, description, neededChiefName](const Ref<AllianceInfo>& info) {
                                   // If setups 4 and 5 are both waiting, _setup is 5 and the reply
                                   // to 4 is dropped, whichever comes first.
                                   if (setup == _setup)
                                     Show(info ? info : MakeRef<AllianceInfo>(), description, neededChiefName);
                                 });
}

// The cropped record is bound straight away. The full one is fetched only when the chief's name is
// wanted, as Show takes the chief's id from it.
void Self::Initialize(const Ref<AllianceInfoCropped>& info, bool description, bool neededChiefName) {
  const std::uint64_t setup = ++_setup;
  _info = info ? AllianceEx::ToAllianceInfo(*info) : MakeRef<AllianceInfo>();
  showAllianceLeader = neededChiefName;
  allianceLeader.clear();
  showDescription = description && !_info->AllianceDescription.empty();
  FollowMembership();
  MakeBindReadyAndRebindAll();
  if (!neededChiefName || !info) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  rpc->GetAllianceInfo(info->AllianceId)
      ->Then(Existence(), [this, setup, description, neededChiefName](const Ref<AllianceInfo>& full) {
        // A reply without an alliance id is ignored, which keeps the cropped data on the card
        // instead of blanking it.
        if (setup == _setup && full && full->AllianceId) Show(full, description, neededChiefName);
      });
}

void Self::Initialize(const Ref<AllianceInfo>& info, bool description, bool neededChiefName) {
  // Nothing is awaited here, but the new number makes replies to earlier setups stale.
  ++_setup;
  allianceLeader.clear();
  Show(info ? info : MakeRef<AllianceInfo>(), description, neededChiefName);
}

void Self::FollowMembership() {
  // Every setup passes through here, yet a live subscription is kept and not doubled. Once its
  // lifetime has ended, or if there was no game state before, the next setup subscribes anew.
  if (!Game::HasState() || (_membership && !_membership->Lifetime().IsTerminated())) return;
  _membership.emplace(Lifetimes::CreateIntersection({Game::Lifetime(), Existence()}));
  Game::State().AlliancesManager().SubscribeUserAllianceChanged(
      _membership->Lifetime(), [self = engine::HandleOf(*this)](const Ref<AllianceInfo>&) {
        // The join and request buttons depend on the player's membership, so a change of it has to
        // be read again.
        if (self) self->RebindAll();
      });
}

// The record must not be null, as it is read without a check.
void Self::Show(Ref<AllianceInfo> info, bool description, bool neededChiefName) {
  FollowMembership();
  showAllianceLeader = neededChiefName;
  _info = std::move(info);
  if (bannerWidget) bannerWidget->SetBanner(_info->AllianceBanner);
  // An empty description stays hidden even when the caller asked for it.
  showDescription = description && !_info->AllianceDescription.empty();
  MakeBindReadyAndRebindAll();
  if (!neededChiefName || !_info->AllianceChiefId) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Show takes the current number without raising it, which ties the chief's reply to the setup
  // that led here.
  const std::uint64_t setup = _setup;
  rpc->GetUserInfo(_info->AllianceChiefId)->Then(Existence(), [this, setup](const Ref<UserInfoCropped>& chief) {
    if (setup != _setup) return;
    allianceLeader = chief ? chief->UserName.Value() : std::string();
    // Only the name has changed since the bind, so this one property is raised. A null reply
    // leaves it empty.
    RaisePropertyChanged("AllianceLeader");
  });
}

std::string Self::AllianceNameWithTag() const { return AllianceEx::GetNameWithTag(_info); }

std::string Self::AllianceInfluence() const { return DataFormatEx::ToCommaString(_info->TotalAllianceInfluence); }

std::string Self::AllianceLanguage() const { return LocalizationExt::GetLocalizedLocalName(_info->Language); }

IconPreloader::Sprite Self::AllianceLanguageFlag() const {
  return WidgetServices::Icons().LoadLanguageIcon(_info->Language);
}

std::string Self::AllianceType() const { return AllianceEx::GetLocalizedName(_info->AdmissionType); }

std::string Self::AllianceMembersCount() const {
  return std::to_string(_info->MembersCount) + "/" + std::to_string(kMembersCap);
}

// Without a game state the player counts as having no alliance.
bool Self::PlayerHasAlliance() { return Game::HasState() && Game::State().AlliancesManager().UserHasAlliance(); }

bool Self::ShowJoinButton() const {
  // Open alliances offer joining and Closed ones a request, so the two buttons never show
  // together, and a member sees neither.
  return !PlayerHasAlliance() && _info->AdmissionType == AllianceAdmissionType::Open;
}

bool Self::ShowSendButton() const {
  if (PlayerHasAlliance() || _info->AdmissionType != AllianceAdmissionType::Closed) return false;
  // A request already sent hides the button.
  return !(Game::HasState() && Game::State().AlliancesManager().IsSubmissionRequestSent(_info->AllianceId));
}

void Self::ShowAllianceInfo() { WidgetServices::OpenTab(WindowId::AllianceInfo, 0, _info); }

// True means the player was told and the caller must stop. The check is made again at the tap
// because membership can change after the buttons were bound.
bool Self::RefuseAsMember() {
  if (!PlayerHasAlliance()) return false;
  // The state can be read here, since PlayerHasAlliance is true only when there is one.
  const std::array<std::string, 1> own{AllianceEx::GetNameWithTag(Game::State().AlliancesManager().UserAllianceInfo())};
  OkContent::Data data;
  data.content = FormatComposite(LocalizationTerms::AlNowYouAreMember(), own);
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp, data);
  return true;
}

void Self::SendRequest() {
  if (RefuseAsMember()) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  rpc->SendAllianceEntryRequest(_info->AllianceId)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
    // Runs after a refusal or a null answer too, so the request button is judged again in each
    // case.
    RebindAll();
  });
}

void Self::JoinToAlliance() {
  if (RefuseAsMember()) return;
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Copied because another setup may replace _info before the answer comes; the analytics entry
  // then still names the alliance that was joined.
  const Ref<AllianceId> id = _info->AllianceId;
  rpc->JoinAlliance(id)->Then(Existence(), [id](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      Analytics::LogJoinAlliance(id ? std::to_string(id->Id) : std::string());
    } else if (ack) {
      WidgetServices::ShowError(ack->ErrorMessageId);
    }
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericAllianceInfoWidget)
