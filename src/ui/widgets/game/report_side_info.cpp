/*
 * Feeds the two side blocks of a battle, a player's and an NPC's, from data handed over once. An
 * Init stores the side's values, makes the binding ready and rebinds, and the getters then work
 * out each text, colour and picture from the stored values whenever the template reads them. The
 * player block keeps a reference to the user record it was given, while the NPC block makes its
 * own copy of the location. Getters may also be read before Init, so those that need the user or
 * the location test for it first.
 */
#include "ui/widgets/game/report_side_info.h"
#include "ui/widgets/game/kingdom_location_widget.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

engine::Color ReportSideFlagColor(bool winner) {
  return winner ? engine::Color{0.35f, 0.77f, 0.0f, 1.0f} : engine::Color{1.0f, 0.25f, 0.0f, 1.0f};
}

void PersonalReportUserInfo::Describe(engine::Members<PersonalReportUserInfo>& members) {
  // The quoted names are what templates bind to, so a rename here has to be matched there.
  // UserState goes through a lambda that returns a copy of the string, where the method itself
  // returns a reference to the field.
  members.Field("_allianceBanner", &PersonalReportUserInfo::_allianceBanner)
      .Property("UserInfo", &PersonalReportUserInfo::UserInfo)
      .ForCode()
      .Property("LocationText", &PersonalReportUserInfo::LocationText)
      .ForCode()
      .Property("FlagColor", &PersonalReportUserInfo::FlagColor)
      .Property("Avatar", &PersonalReportUserInfo::Avatar)
      .Property("Name", &PersonalReportUserInfo::Name)
      .Property("IsInAlliance", &PersonalReportUserInfo::IsInAlliance)
      .Property("AllianceTag", &PersonalReportUserInfo::AllianceTag)
      .Property("Influence", &PersonalReportUserInfo::Influence)
      .Property("ShowUserState", &PersonalReportUserInfo::ShowUserState)
      .Property("UserState", [](const PersonalReportUserInfo& self) { return self.UserState(); })
      .Action("OnUserInfoClick", &PersonalReportUserInfo::OnUserInfoClick)
      .ForCode()
      .Action("GoToLocation", &PersonalReportUserInfo::GoToLocation)
      .ForCode();
}

void PersonalReportUserInfo::Init(const Ref<UserInfoCropped>& userInfo, bool winner, const std::string& userState) {
  // Leaving here also skips making the binding ready. FillAllinaceInfo depends on this test, since
  // it reads UserInfo without one of its own.
  if (!userInfo) return;
  UserInfo = userInfo;
  _winner = winner;
  _userState = userState;
  FillAllinaceInfo();
  MakeBindReadyAndRebindAll();
}

// The banner is a widget of its own and is filled directly here, not through a bound property, so
// a later RebindAll alone would not refresh it.
void PersonalReportUserInfo::FillAllinaceInfo() {
  if (!_allianceBanner) return;
  const auto& alliance = UserInfo->AllianceInfo;
  // Switched both ways, because a block set up again may go from a user with an alliance to one
  // without; the earlier banner must then disappear.
  _allianceBanner->Object().SetActive(alliance != nullptr);
  if (!alliance) return;
  _allianceBanner->SetBannerClickable(alliance->AllianceId);
  _allianceBanner->SetBanner(alliance->AllianceBanner);
}

std::string PersonalReportUserInfo::LocationText() const {
  return UserInfo ? KingdomLocationEx::ToShortString(UserInfo->UserLocation) : std::string();
}

IconPreloader::Sprite PersonalReportUserInfo::Avatar() const {
  return UserInfo ? WidgetServices::Icons().LoadAvatar(*UserInfo, false) : IconPreloader::Sprite{};
}

// The name's spaces become no-break ones, which keeps a name of several words on one line.
std::string PersonalReportUserInfo::Name() const {
  return UserInfo ? DataFormatEx::ToNoBreakSpaces(UserInfo->UserName.Value()) : std::string();
}

// IsInAlliance tests both the user and the alliance, which makes the double dereference valid;
// without either the tag is empty.
std::string PersonalReportUserInfo::AllianceTag() const {
  return IsInAlliance() ? UserInfo->AllianceInfo->AllianceTag.Value() : std::string();
}

std::string PersonalReportUserInfo::Influence() const {
  return UserInfo ? DataFormatEx::ToCommaString(UserInfo->Influence) : std::string();
}

void PersonalReportUserInfo::OnUserInfoClick() { UserInfoEx::ShowInfo(UserInfo); }

void PersonalReportUserInfo::GoToLocation() {
  if (UserInfo) KingdomLocationWidget::Open(UserInfo->UserLocation);
}

void PersonalReportNpcInfo::Describe(engine::Members<PersonalReportNpcInfo>& members) {
  members.Property("LocationText", &PersonalReportNpcInfo::LocationText)
      .Property("FlagColor", &PersonalReportNpcInfo::FlagColor)
      .Property("Avatar", &PersonalReportNpcInfo::Avatar)
      .Property("Name", &PersonalReportNpcInfo::Name)
      .Property("LevelText", &PersonalReportNpcInfo::LevelText)
      .Property("ShowState", &PersonalReportNpcInfo::ShowState)
      .Property("State", [](const PersonalReportNpcInfo& self) { return self.State(); })
      .Action("GoToLocation", &PersonalReportNpcInfo::GoToLocation)
      .ForCode();
}

void PersonalReportNpcInfo::Init(KingdomCellObjectType npcType, std::int32_t level, const KingdomLocation& location,
                                 bool winner, const std::string& message, bool isNeutral) {
  _npcType = npcType;
  _level = level;
  // Copied, so the caller's location need not outlive the call. A set location also marks the
  // block as set up: Avatar and Name test it before they look anything up.
  _location = MakeRef<KingdomLocation>(location);
  _winner = winner;
  _message = message;
  _isNeutral = isNeutral;
  // A reused block would otherwise keep the name from an earlier report, which Name prefers over
  // the object type's own.
  _reportName.clear();
  MakeBindReadyAndRebindAll();
}

void PersonalReportNpcInfo::Init(const ReportWrapperEx& reports, const ReportWrapper* report,
                                 KingdomCellObjectType npcType, std::int32_t level, const KingdomLocation& location,
                                 bool winner, const std::string& message, bool isNeutral) {
  // The shorter Init has to run first because it clears _reportName. It has also rebound
  // everything by then, with the type's name, so a second rebind is needed after the report's name
  // is stored.
  Init(npcType, level, location, winner, message, isNeutral);
  _reportName = reports.GetNPCLocalizedName(report, npcType);
  RebindAll();
}

std::string PersonalReportNpcInfo::LocationText() const { return KingdomLocationEx::ToShortString(_location); }

// Neutrality is tested before the result: a neutral side gets the grey even when it was passed as
// the winner.
engine::Color PersonalReportNpcInfo::FlagColor() const {
  // A neutral side keeps the flag's own colour.
  return _isNeutral ? engine::Color{0.6f, 0.6f, 0.6f, 1.0f} : ReportSideFlagColor(_winner);
}

IconPreloader::Sprite PersonalReportNpcInfo::Avatar() const {
  return _location ? WidgetServices::Icons().LoadNpcPreview(_npcType, _level) : IconPreloader::Sprite{};
}

// Tries the report's name first. Failing that, it asks for the type's name, which needs game data,
// and returns an empty string while the data or the location is missing.
std::string PersonalReportNpcInfo::Name() const {
  if (!_reportName.empty()) return _reportName;
  if (!_location || !Game::HasData()) return {};
  // A temporary object that carries just the type and level, enough to reuse the map's naming of
  // cell objects without a real cell.
  KingdomCellObjectRpc object;
  object.ObjectType = static_cast<std::int32_t>(_npcType);
  object.ObjectLevel = _level;
  return KingdomCellObjectClientEx::GetName(Game::Data(), &object);
}

void PersonalReportNpcInfo::GoToLocation() { KingdomLocationWidget::Open(_location); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportUserInfo)
ORBISK_REGISTER_COMPONENT(orbisk::PersonalReportNpcInfo)
