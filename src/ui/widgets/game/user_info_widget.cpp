/*
 * Turns one short player record into the texts, flags and taps of a player's card. Init is the
 * entry: it stores the record in _userInfo, fills the banner and asks the binders to read again,
 * after which the getters derive their values from that record on each read and cache nothing. A
 * null record is a valid state, so the getters that look inside it test it first. Taps lead out of
 * the card, to the profile tab, the map question or an error dialog.
 */
#include "ui/widgets/game/user_info_widget.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void UserInfoWidget::Describe(engine::Members<UserInfoWidget>& members) {
  members.Field("bannerWidget", &UserInfoWidget::bannerWidget)
      .Property("showProfileButton", &UserInfoWidget::showProfileButton)
      .Property("ShowProfileButton", &UserInfoWidget::ShowProfileButton)
      .Property("Name", &UserInfoWidget::Name)
      .Property("Kingdom", &UserInfoWidget::Kingdom)
      .Property("Region", &UserInfoWidget::Region)
      .ForCode()
      .Property("Alliance", &UserInfoWidget::Alliance)
      .ForCode()
      .Property("AllianceFull", &UserInfoWidget::AllianceFull)
      .Property("Influence", &UserInfoWidget::Influence)
      .Property("HasRecord", [](const UserInfoWidget& self) { return self.UserInfo() != nullptr; })
      .Property("AllianceBanner", &UserInfoWidget::Banner)
      .ForCode()
      .Property("IsAllianceMember", &UserInfoWidget::IsAllianceMember)
      .Property("Location", &UserInfoWidget::Location)
      .ForCode()
      .Property("StrLocation", &UserInfoWidget::StrLocation)
      .Property("CityName", &UserInfoWidget::CityName)
      .ForCode()
      .Property("UserInfo", [](const UserInfoWidget& self) { return self.UserInfo(); })
      .ForCode()
      .Property("IsEditor", &UserInfoWidget::IsEditor)
      .ForCode()
      .Property("IsMe", &UserInfoWidget::IsMe)
      .ForCode()
      .Property("UseSocialIcon", &UserInfoWidget::UseSocialIcon)
      .ForCode()
      .Property("UserId", &UserInfoWidget::UserId)
      .ForCode()
      .Property("IsActive", &UserInfoWidget::IsActive)
      .ForCode()
      .Action("OnInfoClick", &UserInfoWidget::OnInfoClick)
      .Action("GoToLocation", &UserInfoWidget::GoToLocation)
      .ForCode()
      .Action("OpenLocation", &UserInfoWidget::OpenLocation);
}

// The record has to be stored before the final rebind, because the getters that the binders call
// read _userInfo. Passing null is allowed and empties the card.
void UserInfoWidget::Init(Ref<UserInfoCropped> userInfo) {
  _userInfo = std::move(userInfo);
  if (bannerWidget) {
    // Both branches end in a temporary Ref, whose life the const reference extends to the end of
    // this block.
    const auto& alliance = _userInfo ? _userInfo->AllianceInfo : Ref<AllianceInfoCropped>();
    // Both setters run even without an alliance, so that a card reused for another player keeps
    // neither the old banner nor its tap target.
    bannerWidget->SetBanner(alliance ? alliance->AllianceBanner : nullptr);
    bannerWidget->SetBannerClickable(alliance ? alliance->AllianceId : nullptr);
  }
  MakeBindReadyAndRebindAll();
}

void UserInfoEx::ShowInfo(const Ref<UserInfoCropped>& user) {
  if (!user) return;
  if (user->IsActive) {
    // Only the id is handed over, not the record, so the profile window receives no more than the
    // player's identity.
    WidgetServices::OpenTab(WindowId::PlayerInfo, 0, user->UserId);
  } else {
    WidgetServices::ShowError(LocalizationTerms::LimboPlayerAway_Text());
  }
}

// A tap before any record has arrived does nothing, since ShowInfo returns on null.
void UserInfoWidget::OnInfoClick() { UserInfoEx::ShowInfo(_userInfo); }

void UserInfoWidget::GoToLocation(const Ref<KingdomLocation>& tapped) {
  if (!tapped || !_userInfo) return;
  // The tests run from left to right, so the state and its start record are known to exist before
  // the kingdoms are compared. While either is absent the result is false and the tap ends in the
  // error dialog.
  const bool ownKingdom = Game::HasState() && Game::State().StartUserInfo() &&
                          Game::State().StartUserInfo()->KingdomId == _userInfo->KingdomId;
  if (ownKingdom) {
    KingdomLocationWidget::Open(_userInfo->UserLocation);
  } else {
    WidgetServices::ShowError(LocalizationTerms::ErrorMessages::UserInAnotherKingdom());
  }
}

std::string UserInfoWidget::Name() const {
  return _userInfo ? DataFormatEx::ToNoBreakSpaces(_userInfo->UserName.Value()) : std::string();
}

std::string UserInfoWidget::Kingdom() const { return _userInfo ? UserInfoEx::GetKingdomName(*_userInfo) : ""; }

std::string UserInfoWidget::Region() const {
  // HomelandRegion is cast to the enum without a range check, and the region's text is the
  // localized description of that value, not its name.
  return _userInfo ? LocalizationExt::GetLocalizedDescription(static_cast<KingdomRegionKind>(_userInfo->HomelandRegion))
                   : std::string();
}

// Until the record is there nothing is known of the player's alliance, so nothing is said of it.
std::string UserInfoWidget::Alliance() const {
  // This test must stay ahead of the next one: IsAllianceMember is false without a record too, so
  // in the other order a card still waiting for its record would claim that the player has no
  // clan.
  if (!_userInfo) return {};
  if (!IsAllianceMember()) return LocalizationTerms::have_not_clan();
  return AllianceEx::GetTag(*_userInfo->AllianceInfo);
}

std::string UserInfoWidget::AllianceFull() const {
  if (!_userInfo) return {};
  // The same three cases as in Alliance: empty without a record, the no-clan text without an
  // alliance, else the name with the tag.
  if (!IsAllianceMember()) return LocalizationTerms::have_not_clan();
  return AllianceEx::GetNameWithTag(_userInfo->AllianceInfo);
}

std::string UserInfoWidget::Influence() const {
  // Digits are grouped first and spaces replaced second, so a space used as separator would become
  // unbreakable as well.
  return _userInfo ? DataFormatEx::ToNoBreakSpaces(DataFormatEx::ToCommaString(_userInfo->Influence)) : std::string();
}

Ref<AllianceBanner> UserInfoWidget::Banner() const {
  // IsAllianceMember vouches for both pointers followed here, the record and its alliance.
  return IsAllianceMember() ? _userInfo->AllianceInfo->AllianceBanner : nullptr;
}

bool UserInfoWidget::IsAllianceMember() const { return _userInfo && _userInfo->AllianceInfo; }

Ref<KingdomLocation> UserInfoWidget::Location() const { return _userInfo ? _userInfo->UserLocation : nullptr; }

std::string UserInfoWidget::StrLocation() const { return KingdomLocationEx::ToTagString(Location()); }

std::string UserInfoWidget::CityName() const {
  return _userInfo ? DataFormatEx::ToNoBreakSpaces(UserInfoEx::GetCityName(*_userInfo)) : std::string();
}

// HasState comes before State, so the answer is simply false until the game state exists.
bool UserInfoWidget::IsMe() const { return _userInfo && Game::HasState() && Game::State().IsPlayer(_userInfo->UserId); }

bool UserInfoWidget::UseSocialIcon() const {
  return _userInfo && _userInfo->UserAvatarInfo && _userInfo->UserAvatarInfo->UseSocialIcon;
}

std::string UserInfoWidget::UserId() const {
  // An id of 42 gives "42"; a missing record or id gives an empty text rather than "0".
  return _userInfo && _userInfo->UserId ? std::to_string(_userInfo->UserId->Id) : std::string();
}

// False means either an inactive player or no record yet; a caller that must tell them apart has
// to test the record first, as ShowInfo does.
bool UserInfoWidget::IsActive() const { return _userInfo && _userInfo->IsActive; }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UserInfoWidget)
