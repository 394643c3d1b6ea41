/*
 * Fills the influence ranking tabs page by page and marks the player's own row and place. The
 * first activation of an opening starts the paging; RequestData then asks for one page of the
 * tab's kingdom and hands the reply to ApplyPage. Each accepted entry reaches the screen through
 * InitItem, which works out the place from the list index and passes the player to the row's Init.
 * The player's id has to be read before rows are made, because InitItem compares against it.
 */
#include "screens/profile/ranking_tabs.h"

#include "engine/templates/component_members.h"
#include "engine/ui/text.h"
#include "model/format/data_format_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// An unset handle is skipped, so a row layout may leave out some of its texts.
void Write(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

constexpr int kFlaggedPlaces = 10;

}  // namespace

// Only the view handles are copied. The player, alliance and own-row state start at their
// defaults, so a copied row shows nobody until Init runs on it.
RankingUsersTabItem::RankingUsersTabItem(const RankingUsersTabItem& other)
    : BindableBehaviour(other),
      _textName(other._textName),
      _textPosition(other._textPosition),
      _textInfuence(other._textInfuence),
      _textAllianceName(other._textAllianceName),
      _kingdomName(other._kingdomName),
      _flag(other._flag),
      _banner(other._banner) {}

void RankingUsersTabItem::Describe(engine::Members<RankingUsersTabItem>& members) {
  members.Field("_textName", &RankingUsersTabItem::_textName)
      .Field("_textPosition", &RankingUsersTabItem::_textPosition)
      .Field("_textInfuence", &RankingUsersTabItem::_textInfuence)
      .Field("_textAllianceName", &RankingUsersTabItem::_textAllianceName)
      .Field("_kingdomName", &RankingUsersTabItem::_kingdomName)
      .Field("_flag", &RankingUsersTabItem::_flag)
      .Field("_banner", &RankingUsersTabItem::_banner)
      .Property("UserInfo", &RankingUsersTabItem::UserInfo)
      .ForCode()
      .Property("Avatar", &RankingUsersTabItem::Avatar)
      .Property("AllianceBanner", &RankingUsersTabItem::AllianceBanner)
      .ForCode()
      .Property("HasAlliance", &RankingUsersTabItem::HasAlliance)
      .Property("ItsMe", &RankingUsersTabItem::ItsMe)
      .Action("ShowUserInfo", &RankingUsersTabItem::ShowUserInfo);
}

// The position is 1-based. The rebind comes last because the bound properties, such as Avatar,
// HasAlliance and ItsMe, read the fields set here.
void RankingUsersTabItem::Init(const Ref<UserInfoCropped>& userInfo, int position, bool itsMe) {
  _userInfo = userInfo;
  _itsMe = itsMe;
  if (!userInfo) return;
  Write(_textName, std::string(userInfo->UserName.Value()));
  _hasAlliance = static_cast<bool>(userInfo->AllianceInfo);
  // A recycled row keeps the last alliance's text and banner under its hidden alliance line.
  if (_hasAlliance) {
    Write(_textAllianceName, AllianceEx::GetNameWithTag(userInfo->AllianceInfo));
    _allianceBanner = userInfo->AllianceInfo->AllianceBanner;
    if (_banner) _banner->SetBanner(_allianceBanner);
  }
  Write(_kingdomName, UserInfoEx::GetKingdomName(*userInfo));
  Write(_textInfuence, DataFormatEx::ToCommaString(userInfo->Influence));
  Write(_textPosition, std::to_string(position));
  // Both ends count: place 10 has the flag and place 11 does not. The flag is set either way,
  // since a recycled row may still show it from an earlier place.
  if (_flag) _flag->SetActive(position >= 1 && position <= kFlaggedPlaces);
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite RankingUsersTabItem::Avatar() const {
  return _userInfo ? WidgetServices::Icons().LoadAvatar(*_userInfo, true) : nullptr;
}

void RankingUsersTabItem::ShowUserInfo() { UserInfoEx::ShowInfo(_userInfo); }

void ARankingUsersTab::Describe(engine::Members<ARankingUsersTab>& members) {
  members.Base<AInfinityPagerTab<RankingUsersTabItem>>()
      .Property("MyPosition", &ARankingUsersTab::MyPosition)
      .Property("ShowLoading", &ARankingUsersTab::ShowLoading)
      .Property("ShowEmpty", &ARankingUsersTab::ShowEmpty);
}

// A reply of 0 gives "1", 41 gives "42" and -1 gives "999+". Widening to 64 bits before adding
// keeps the largest 32-bit value from overflowing.
std::string ARankingUsersTab::PositionText(std::int32_t myLevel) {
  return myLevel < 0 ? std::string(DefaultRank) : std::to_string(std::int64_t{myLevel} + 1);
}

void ARankingUsersTab::ActivateCore(const std::any& data) {
  _myUserId = State().StartUserInfo() ? State().StartUserInfo()->UserId : nullptr;
  if (!IsFirstTimeOpened()) {
    AInfinityPagerTab::ActivateCore(data);
    return;
  }
  SetFirstTimeOpened(false);
  // An earlier opening's place must not stay on screen while the new first page is on its way.
  _myPosition = DefaultRank;
  StartPaging();
  MakeBindReadyAndRebindAll();
}

void ARankingUsersTab::RequestData() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  const PageRequest page = PageToRequest();
  auto range = MakeRef<RequestRange>();
  range->Start = page.start;
  range->Limit = page.limit;
  range->Kingdom = Kingdom();
  // The page is captured by value so that ApplyPage can tell which request the reply answers. When
  // it turns the reply down, the shown place stays as it was.
  rpc->GetTopUsers(range)->Then(Activation(), [this, page](const Ref<TopUsersResponse>& reply) {
    if (!reply) return;
    // Each std::any holds a Ref to a player, and InitItem's any_cast finds it only under exactly
    // that type.
    std::vector<std::any> entries(reply->TopUsers.begin(), reply->TopUsers.end());
    if (!ApplyPage(page, entries, *reply)) return;
    _myPosition = PositionText(reply->MyLevel);
    MakeBindReadyAndRebindAll();
  });
}

void ARankingUsersTab::InitItem(RankingUsersTabItem& item, int index) {
  item.Transform().SetSizeDelta({0, kRowHeight});
  item.Object().SetActive(true);
  const auto* user = std::any_cast<Ref<UserInfoCropped>>(&EntryAt(index));
  if (!user || !*user) return;
  // The ids are compared by value, as the two Refs come from different messages. If either id is
  // absent, the row counts as someone else's.
  const bool itsMe = _myUserId && (*user)->UserId && (*user)->UserId->Id == _myUserId->Id;
  // The list starts at place 1, so index 20, the first row of the second page, shows 21.
  item.Init(*user, index + 1, itsMe);
}

void ARankingUsersTab::InitLoader(PageLoader& loader) {
  // The base runs first so that the row height set after it is the one that stands.
  AInfinityPagerTab::InitLoader(loader);
  loader.Transform().SetSizeDelta({0, kRowHeight});
}

std::int32_t RankingKingdomUsersTab::Kingdom() const {
  return State().StartUserInfo() ? State().StartUserInfo()->KingdomId : 0;
}

// The numbers are tab indexes in the Ranking window: 0 for the own kingdom, 1 for all kingdoms.
// They must follow the window's tab order.
void RankingKingdomUsersTab::Open() { WidgetServices::OpenTab(WindowId::Ranking, 0, {}); }
void RankingAllKingdomsUsersTab::Open() { WidgetServices::OpenTab(WindowId::Ranking, 1, {}); }

}  // namespace orbisk

// ARankingUsersTab is not registered: its Kingdom() is pure virtual, so it cannot be created by
// itself.
ORBISK_REGISTER_COMPONENT(orbisk::RankingUsersTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::RankingKingdomUsersTab)
ORBISK_REGISTER_COMPONENT(orbisk::RankingAllKingdomsUsersTab)
ORBISK_REGISTER_COMPONENT(orbisk::RankingAlliancesTab)
