/*
 * Serves the profile's bindings with small getters that look values up in the player state and
 * return an empty string or null where the user, hero, location or alliance is missing.
 * ActivateCore requests the online time, passes the banner to its widget directly and then
 * rebinds. The popups opened from here report back through close callbacks that refresh the
 * bindings.
 */
#include "screens/profile/citadel_profile_tab.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/rpc_client2.h"
#include "protocol/messages.h"
#include "screens/profile/name_popups.h"
#include "state/alliances_manager.h"
#include "state/client_city_manager.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/widgets/game/find_alliance_button.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = Citadel_ProfileTab;

// The pointer looks into the user's record, and a saved avatar can replace that object, so use it
// within one getter and do not store it.
const UserAvatarInfo* OwnAvatar(PlayerState& state) {
  const auto& user = state.StartUserInfo();
  return user ? user->UserAvatarInfo.Get() : nullptr;
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_banner", &Self::_banner)
      .Property("PlayerIcon", &Self::PlayerIcon)
      .Property("PlayerFBIcon", &Self::PlayerFBIcon)
      .ForCode()
      .Property("UseSocialIcon", &Self::UseSocialIcon)
      .ForCode()
      .Property("PlayerName", &Self::PlayerName)
      .Property("Influence", &Self::Influence)
      .Property("TimeInGame", &Self::TimeInGame)
      .Property("CityIcon", &Self::CityIcon)
      .Property("CityName", &Self::CityName)
      .Property("KingdomName", &Self::KingdomName)
      .Property("PalacesLevel", &Self::PalacesLevel)
      .Property("Coordinates", &Self::Coordinates)
      .Property("HeroIcon", &Self::HeroIcon)
      .Property("HeroName", &Self::HeroName)
      .Property("HeroLevel", &Self::HeroLevel)
      .Property("ClanName", &Self::ClanName)
      .Property("InAlliance", &Self::InAlliance)
      .Action("ChangePlayerName", &Self::ChangePlayerName)
      .Action("ChangeUserpic", &Self::ChangeUserpic)
      .Action("ChangeCityName", &Self::ChangeCityName)
      .Action("ShowHeroInfo", &Self::ShowHeroInfo)
      .Action("ShowMyAllianceTab", &Self::ShowMyAllianceTab)
      .Action("ShowAlliancesListTab", &Self::ShowAlliancesListTab)
      .Action("ChangeSkin", &Self::ChangeSkin)
      .ForCode()
      .Action("GoToCoordinates", &Self::GoToCoordinates)
      .ForCode();
}

void Self::Open(PlayerState& state) {
  std::any data;
  // Without a citadel cell the window still opens, with empty data.
  if (const auto cell = state.City().GetCellId(BuildingType::Citadel)) {
    auto id = MakeRef<CityCellId>();
    id->Id = *cell;
    data = id;
  }
  // Tab numbers start at 0, so 1 is the second tab.
  WidgetServices::OpenTab(WindowId::Citadel, 1, data);
}

void Self::ActivateCore(const std::any&) {
  // A fresh opening shows no online time until the server answers; a return shows the last one.
  if (HistoryMovingForward()) _timeInGame.clear();
  if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
    // The handler is tied to this activation, and a null reply leaves the last time in place. The
    // field is set before the notification because the binding reads it back through TimeInGame.
    rpc->GetUserOnlineTime(MakeRef<Void>())->Then(Activation(), [this](const Ref<UserOnlineTime>& reply) {
      if (!reply) return;
      _timeInGame = DataFormatEx::ToTimeString(reply->SecondsOnline, false);
      RaisePropertyChanged("TimeInGame");
    });
  }
  // The banner is pushed to its widget and is not a bound property, so the rebind below does not
  // cover it; outside an alliance the widget gets null.
  if (_banner) _banner->SetBanner(Banner());
  MakeBindReadyAndRebindAll();
}

// PlayerIcon and UseSocialIcon read the same flag, so a player who uses the social picture gets a
// null game sprite here.
IconPreloader::Sprite Self::PlayerIcon() const {
  const UserAvatarInfo* avatar = OwnAvatar(State());
  if (!avatar || avatar->UseSocialIcon) return nullptr;
  return WidgetServices::Icons().LoadAvatar(avatar, false);
}

Ref<UserInfoCropped> Self::UserInfo() const { return State().StartUserInfo(); }

// Depends on the linked account and not on the avatar choice, so a URL can be returned while
// UseSocialIcon is false.
std::string Self::PlayerFBIcon() const {
  if (!State().SocialManager().IsFacebookLinked()) return {};
  return State().SocialManager().ProfilePhotoUrl();
}

bool Self::UseSocialIcon() const {
  const UserAvatarInfo* avatar = OwnAvatar(State());
  return avatar && avatar->UseSocialIcon;
}

std::string Self::PlayerName() const { return State().PlayerName(); }

std::string Self::Influence() const { return DataFormatEx::ToCommaString(State().Inventory().Get("Influence")); }

// The picture follows the citadel's effective level, the same number PalacesLevel prints.
IconPreloader::Sprite Self::CityIcon() const {
  const auto& city = State().City();
  return WidgetServices::Icons().LoadIcon(BuildingType::Citadel,
                                          city.GetEffectiveLevelOfBuilding(BuildingType::Citadel));
}

std::string Self::CityName() const {
  const auto user = UserInfo();
  return user ? std::string(user->CityName.Value()) : std::string();
}

std::string Self::KingdomName() const {
  const auto user = UserInfo();
  return user ? UserInfoEx::GetKingdomName(*user) : std::string();
}

std::string Self::PalacesLevel() const {
  return std::to_string(State().City().GetEffectiveLevelOfBuilding(BuildingType::Citadel));
}

// A location of 120 and 45 reads "X: 120, Y: 45"; without one the text is empty.
std::string Self::Coordinates() const {
  const auto& location = State().MapManager().Context().User().Location();
  if (!location) return {};
  return Format("X: {0}, Y: {1}", location->X, location->Y);
}

IconPreloader::Sprite Self::HeroIcon() const {
  const HeroInfo* hero = State().Hero().HeroInfo().Get();
  return hero ? WidgetServices::Icons().LoadHeroAvatar(*hero) : nullptr;
}

std::string Self::HeroName() const {
  const HeroInfo* hero = State().Hero().HeroInfo().Get();
  // The hero and its name are tested separately, since a hero may have no NameInfo.
  return hero && hero->NameInfo ? std::string(hero->NameInfo->Name.Value()) : std::string();
}

std::string Self::HeroLevel() const {
  const HeroInfo* hero = State().Hero().HeroInfo().Get();
  return hero ? std::to_string(hero->Level) : std::string();
}

// InAlliance has to come first: UserAllianceInfo() is dereferenced right after it without a test
// of its own.
Ref<AllianceBanner> Self::Banner() const {
  if (!InAlliance()) return nullptr;
  return State().AlliancesManager().UserAllianceInfo()->AllianceBanner;
}

std::string Self::ClanName() const {
  return InAlliance() ? AllianceEx::GetNameWithTag(State().AlliancesManager().UserAllianceInfo()) : std::string();
}

bool Self::InAlliance() const { return State().AlliancesManager().UserHasAlliance(); }

// The popup keeps a handle to the tab and tests it at closing, as the tab may be gone by then.
// Only the name is announced, because a rename leaves the tab's other values alone.
void Self::ChangePlayerName() {
  WidgetServices::OpenPopup(PopupId::UserChangeNamePopup,
                            UserChangeNameContent::Data{.OnCloseEvent = [self = engine::HandleOf(*this)] {
                              if (self) self->RaisePropertyChanged("PlayerName");
                            }});
}

// A new avatar can change PlayerIcon and UseSocialIcon together, hence the full rebind.
void Self::ChangeUserpic() {
  WidgetServices::OpenPopup(PopupId::UserChangeAvatarPopup,
                            UserChangeAvatarContent::Data{.OnCloseEvent = [self = engine::HandleOf(*this)] {
                              if (self) self->MakeBindReadyAndRebindAll();
                            }});
}

void Self::ChangeCityName() {
  WidgetServices::OpenPopup(PopupId::CityChangeNamePopUp,
                            CityChangeNameContent::Data{.OnCloseEvent = [self = engine::HandleOf(*this)] {
                              if (self) self->RaisePropertyChanged("CityName");
                            }});
}

void Self::ShowHeroInfo() { WidgetServices::OpenTab(WindowId::HeroHouseWide, 1, {}); }

void Self::ShowAlliancesListTab() { FindAllianceButton::ShowList(); }

// Tested again at the press, because the player may have left the alliance since the button was
// bound; the alliance info travels as the tab's data.
void Self::ShowMyAllianceTab() {
  if (InAlliance()) WidgetServices::OpenTab(WindowId::Alliance, 0, State().AlliancesManager().UserAllianceInfo());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Citadel_ProfileTab)
