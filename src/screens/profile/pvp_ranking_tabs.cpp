/*
 * Runs a ranking list that is paged from the server in both directions, with league headers
 * between the players and the player's own row pinned while it is not in the list. All entries
 * live in one vector of std::any holding rows, headers and loaders, and the scroll view addresses
 * them by index, so each change to the vector is followed by a rebuild or refresh. Replies carry
 * no place per row: places are counted from the reply's zero-based levels and from two borders,
 * the next place above and the next below. A page is numbered first, then spliced in, then
 * scrolled to. Choosing a league scrolls to its header or starts a new list there, while scrolling
 * updates the chosen league in turn.
 */
#include "screens/profile/pvp_ranking_tabs.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/templates/component_members.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "state/player_state.h"
#include "state/pvp_ranking_manager.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = PVPRankingKingdomUsersTab;
using LeagueData = PVPLeagueInfoItem::PVPLeagueInfoData;
using LoaderData = PVPRankingPageLoader::PageLoaderData;

// Rows and loaders are placed by this height; their width follows the list.
constexpr float kRowHeight = 120;
// Given to header views in GetListItem.
constexpr float kLeagueHeight = 96;
// A league chosen in the list is scrolled to only with this many entries from its header on.
constexpr std::size_t kEntriesToScroll = 10;
constexpr int kHighestPlaceShown = 10'000;

// A view may lack any of its texts; a missing one is passed over.
void Write(const engine::Handle<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// Clamped before the cast, so that a 64-bit score cannot wrap into another league: -5 counts as 0
// and 3,000,000,000 as 2,147,483,647.
int LeagueOfScore(std::int64_t score) {
  return PVPRankingManager::GetLeaguteOfScore(static_cast<int>(std::clamp<std::int64_t>(score, 0, INT32_MAX)));
}

// Null for a header or a loader, which is how rows are told apart throughout. The pointer leads
// into the entry itself and must not be used after the vector is changed.
const PVPUserInfoCropped* RowOf(const std::any& entry) { return std::any_cast<PVPUserInfoCropped>(&entry); }

// False when either side lacks a record or an id, so without an own record no row passes for the
// player's.
bool SameUser(const Ref<UserInfoCropped>& a, const Ref<UserInfoCropped>& b) {
  return a && b && a->UserId && b->UserId && a->UserId->Id == b->UserId->Id;
}

// The headers between a row of league `upper` and the row of league `lower` under it.
void AddHeadersBetween(std::vector<std::any>& items, int upper, int lower) {
  if (upper == lower) return;
  // From a row of league 7 to one of league 5 this adds headers 6 and 5: a league without players
  // in between gets its header too.
  for (int league = upper - 1; league >= lower; --league) items.emplace_back(LeagueData{.league = league});
}

// `rows` after `items`, a row of league `previous` last among them where there is one, with the headers between.
void AddRows(std::vector<std::any>& items, std::optional<int> previous, const std::vector<PVPUserInfoCropped>& rows) {
  // With previous league 4 and rows of leagues 4, 3, 3 the result is row, header 3, row, row.
  // Without a previous league the first row gets no header here; the caller decides what stands
  // above it.
  for (const auto& row : rows) {
    if (previous) AddHeadersBetween(items, *previous, row.pvpLeague());
    items.emplace_back(row);
    previous = row.pvpLeague();
  }
}

// The first `count` entries of `items` replaced with `replacement`, the entries after them moved only when the two
// differ in length.
void ReplacePrefix(std::vector<std::any>& items, std::size_t count, std::vector<std::any> replacement) {
  // Replacing 1 entry with 3 overwrites one and inserts two; replacing 3 with 1 overwrites one and
  // erases two. `count` must not exceed the size of `items`.
  const std::size_t common = std::min(count, replacement.size());
  std::move(replacement.begin(), replacement.begin() + static_cast<std::ptrdiff_t>(common), items.begin());
  const auto at = items.begin() + static_cast<std::ptrdiff_t>(common);
  if (replacement.size() > count) {
    items.insert(at, std::make_move_iterator(replacement.begin() + static_cast<std::ptrdiff_t>(common)),
                 std::make_move_iterator(replacement.end()));
  } else {
    // With equal lengths this range is empty and nothing moves.
    items.erase(at, items.begin() + static_cast<std::ptrdiff_t>(count));
  }
}

}  // namespace

// Worked out from the record's score at each call, so a score written into a shared record moves
// the league with it. A row without a record is in league 0, for which CurrentLeagueName shows
// nothing.
int PVPUserInfoCropped::pvpLeague() const { return baseInfo ? LeagueOfScore(baseInfo->PVPRanking) : 0; }

// ---- League header.

void PVPLeagueInfoItem::Describe(engine::Members<PVPLeagueInfoItem>& members) {
  members.Field("_name", &PVPLeagueInfoItem::_name)
      .Field("_rangeScore", &PVPLeagueInfoItem::_rangeScore)
      .Field("_fragmentsReward", &PVPLeagueInfoItem::_fragmentsReward);
}

void PVPLeagueInfoItem::Init(int league) {
  Write(_name, LocalizationTerms::Get("PVPLeagueName_" + std::to_string(league)));
  Write(_rangeScore, PVPRankingManager::GetLeagueRange(league));
  // Leagues count from 1 and the table from 0, so league 3 reads element 2. The clamp keeps a
  // number outside the range on the first or last element.
  const auto reward = PVPRankingManager::rewardOfleague[static_cast<std::size_t>(
      std::clamp(league - 1, 0, PVPRankingManager::LeagueCount - 1))];
  Write(_fragmentsReward, "×" + std::to_string(reward));
}

// ---- Loader.

void PVPRankingPageLoader::Describe(engine::Members<PVPRankingPageLoader>& members) {
  members.Property("baseSize", &PVPRankingPageLoader::baseSize)
      .Property("bigSize", &PVPRankingPageLoader::bigSize)
      .Property("IsLoadingState", &PVPRankingPageLoader::IsLoadingState)
      .Property("IsLoaderTop", &PVPRankingPageLoader::IsLoaderTop)
      .ForCode()
      .Action("OnButtonClick", &PVPRankingPageLoader::OnButtonClick);
}

void PVPRankingPageLoader::OnButtonClick() {
  // Further taps are ignored until SetLoadingState(false), so one tap asks for one page.
  if (_loading) return;
  // Set before the callback: if that finished the loading at once, setting it afterwards would
  // leave the loader waiting.
  SetLoadingState(true);
  if (OnClick) OnClick();
}

void PVPRankingPageLoader::SetLoadingState(bool loading) {
  _loading = loading;
  if (!loading) Object().SetAsLastSibling();
  MakeBindReadyAndRebindAll();
  // The predicate is optional. Where it is set, the height is chosen anew, as the pinned row may
  // have come or gone during the loading; the width is kept.
  if (isCurrentShowMyTab) {
    const auto size = Transform().SizeDelta();
    Transform().SetSizeDelta({size.x, isCurrentShowMyTab() ? bigSize : baseSize});
  }
}

// ---- Player row.

PVPRankingUsersTabItem::PVPRankingUsersTabItem(const PVPRankingUsersTabItem& other)
    : BindableBehaviour(other),
      _textName(other._textName),
      _textPosition(other._textPosition),
      _textPVPScore(other._textPVPScore),
      _textAllianceName(other._textAllianceName),
      _kingdomName(other._kingdomName),
      _banner(other._banner) {}

void PVPRankingUsersTabItem::Describe(engine::Members<PVPRankingUsersTabItem>& members) {
  members.Field("_textName", &PVPRankingUsersTabItem::_textName)
      .Field("_textPosition", &PVPRankingUsersTabItem::_textPosition)
      .Field("_textPVPScore", &PVPRankingUsersTabItem::_textPVPScore)
      .Field("_textAllianceName", &PVPRankingUsersTabItem::_textAllianceName)
      .Field("_kingdomName", &PVPRankingUsersTabItem::_kingdomName)
      .Field("_banner", &PVPRankingUsersTabItem::_banner)
      .Property("UserInfo", &PVPRankingUsersTabItem::UserInfo)
      .ForCode()
      .Property("Avatar", &PVPRankingUsersTabItem::Avatar)
      .Property("AllianceBanner", &PVPRankingUsersTabItem::AllianceBanner)
      .ForCode()
      .Property("HasAlliance", &PVPRankingUsersTabItem::HasAlliance)
      .Property("ItsMe", &PVPRankingUsersTabItem::ItsMe)
      .Property("IsShieldActivated", &PVPRankingUsersTabItem::IsShieldActivated)
      .Property("LevelCitadel", &PVPRankingUsersTabItem::LevelCitadel)
      .Property("IsMyKingdom", &PVPRankingUsersTabItem::IsMyKingdom)
      .ForCode()
      .Action("ShowUserInfo", &PVPRankingUsersTabItem::ShowUserInfo);
}

// Fills the texts and then rebinds for the properties read from the record. Without a record it
// stops early, with the texts as they were.
void PVPRankingUsersTabItem::Init(const PVPUserInfoCropped& entry, bool itsMe, std::function<void()> disable) {
  _itsMe = itsMe;
  _userInfo = entry.baseInfo;
  // Replaces an earlier action without running it; InitItem therefore runs the old one before it
  // calls here.
  disableAction = std::move(disable);
  if (!_userInfo) return;
  Write(_textName, std::string(_userInfo->UserName.Value()));
  if (_userInfo->AllianceInfo) {
    Write(_textAllianceName, AllianceEx::GetNameWithTag(_userInfo->AllianceInfo));
    if (_banner) _banner->SetBanner(_userInfo->AllianceInfo->AllianceBanner);
  }
  Write(_kingdomName, UserInfoEx::GetKingdomName(*_userInfo));
  SetUserRanking(entry.pvpRankingPosition, _userInfo->PVPRanking);
  // A row reads the game's state directly, so it first asks whether there is one; without it the
  // row counts as another kingdom's.
  const auto& own = Game::HasState() ? Game::State().StartUserInfo() : nullptr;
  _isMyKingdom = own && own->KingdomId == _userInfo->KingdomId;
  MakeBindReadyAndRebindAll();
}

std::string PVPRankingUsersTabItem::PositionText(int position) {
  return position <= kHighestPlaceShown ? std::to_string(position) : std::string("9999+");
}

// Separate from Init so that the pinned row can take a new place and score from a reply without
// being filled again.
void PVPRankingUsersTabItem::SetUserRanking(int position, std::int64_t score) {
  Write(_textPosition, PositionText(position));
  Write(_textPVPScore, std::to_string(static_cast<std::int32_t>(score)));
}

void PVPRankingUsersTabItem::ShowUserInfo() { UserInfoEx::ShowInfo(_userInfo); }

IconPreloader::Sprite PVPRankingUsersTabItem::Avatar() const {
  return _userInfo ? WidgetServices::Icons().LoadAvatar(*_userInfo, true) : nullptr;
}

Ref<AllianceBanner> PVPRankingUsersTabItem::AllianceBanner() const {
  return HasAlliance() ? _userInfo->AllianceInfo->AllianceBanner : nullptr;
}

std::string PVPRankingUsersTabItem::LevelCitadel() const {
  return _userInfo ? std::to_string(_userInfo->CitadelLevel) : std::string();
}

void PVPRankingUsersTabItem::OnDisabled() {
  BindableBehaviour::OnDisabled();
  // The action is taken out before it is run, so it runs at most once even if it leads back here.
  if (auto action = std::exchange(disableAction, {})) action();
}

// ---- The tab.

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Base>()
      .Field("myTab", &Self::myTab)
      .Property("CurrentLigue", &Self::CurrentLigue)
      .ForCode()
      .Property("CurrentLeagueName", &Self::CurrentLeagueName)
      .Property("ShowLoading", &Self::ShowLoading)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Action("PreviousLeague", &Self::PreviousLeague)
      .Action("NextLeague", &Self::NextLeague);
}

void Self::Open() { WidgetServices::OpenTab(WindowId::PVPRanking, 0, {}); }

// Sent with both kinds of ranking request; 0 when the player's record is not there.
std::int32_t Self::getKingdomRanking() const {
  return State().StartUserInfo() ? State().StartUserInfo()->KingdomId : 0;
}

std::string Self::CurrentLeagueName() const {
  return _currentLeague > 0 ? LocalizationTerms::Get("PVPLeagueName_" + std::to_string(_currentLeague)) : "";
}

void Self::ActivateCore(const std::any& data) {
  // The player's own record itself, so that the pinned row follows it.
  if (!_myInfoMade || !Same(myRankingInfo.baseInfo, State().StartUserInfo())) {
    // The place stays 0 until the first reply brings the player's level.
    myRankingInfo = PVPUserInfoCropped{.pvpRankingPosition = 0, .baseInfo = State().StartUserInfo()};
    _myInfoMade = true;
  }
  // Added ahead of the first-time check, because a return to the tab needs the listener as well;
  // it is bound to this activation.
  if (_infiniteScroll) {
    _infiniteScroll->onValueChanged.AddListener(Activation(), [this](const Vector2&) { FollowScroll(); });
  }
  // The pinned row starts out visible; InitItem hides it once the player's own row is given a
  // view.
  ShowMyTab(true);
  if (!IsFirstTimeOpened()) {
    Base::ActivateCore(data);
    return;
  }
  SetFirstTimeOpened(false);
  // A first opening starts from nothing: entries, both borders and the league. The league comes
  // from the player's own score for now and is set again by the reply.
  _items.clear();
  currentTopUserPosition = 0;
  currentBotUserPosition = 0;
  _currentLeague = myRankingInfo.pvpLeague();
  _firstLoading = true;
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  // On a first load the direction is not used: FirstRequest is taken whatever `isDown` says.
  RequestData(true, true);
  MakeBindReadyAndRebindAll();
}

void Self::RequestData(bool isDown, bool isFirstLoad) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  GenericWindow* window = ParentWindow();
  if (!rpc || !window) return;
  // The borders are the next places to fetch: with places 32 to 51 listed, a page below is asked
  // for from 52 and one above from 31. The request is kept with the callback, so that the reply is
  // handled by what was asked then.
  const RankingRequest request =
      isFirstLoad ? FirstRequest()
                  : (isDown ? DownRequest(currentBotUserPosition) : TopRequest(currentTopUserPosition));
  auto range = MakeRef<RequestRange>();
  range->Start = request.start;
  range->Limit = request.limit;
  range->Kingdom = getKingdomRanking();
  // On the window's showing: a popup over the tab does not lose a page on its way.
  rpc->GetTopPVPRankingUsers(range)->Then(
      window->Showing(), [this, request](const Ref<TopUsersResponse>& reply) { Received(request, reply); });
}

// Works in fixed steps: drop an outdated reply, number the rows, put them in the list, then set
// the scroll position. Accept decides whether the request still belongs to the current paging.
void Self::Received(const RankingRequest& request, const Ref<TopUsersResponse>& reply) {
  if (!reply || !Accept(request)) return;
  // Taken before the list changes; the growth gives the scroll index for a page above.
  const std::size_t before = _items.size();
  std::vector<Ref<UserInfoCropped>> users = reply->TopUsers;
  // One row past the page is kept; more are cut to the page.
  if (users.size() > static_cast<std::size_t>(request.limit) + 1) users.resize(static_cast<std::size_t>(request.limit));
  // Places are 0 at first and filled in by the branch for the request's direction.
  std::vector<PVPUserInfoCropped> rows;
  for (const auto& user : users) rows.push_back({.pvpRankingPosition = 0, .baseInfo = user});

  const auto own = myRankingInfo.baseInfo;
  int ownRow = -1;
  if (request.isFirstLoad) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (SameUser(rows[i].baseInfo, own)) ownRow = static_cast<int>(i);
    // Without the player's row the page is numbered from the server's first place, and shown from its top.
    const int first = ownRow >= 0 ? reply->MyLevel + 1 - ownRow : reply->FirstUserLevel + 1;
    // MyLevel counts from 0. With MyLevel 41 and the player in row 10 of the page, `first` is 42 -
    // 10 = 32, so row 10 gets place 42. Without the player, a FirstUserLevel of 0 makes the first
    // row place 1.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].pvpRankingPosition = first + static_cast<int>(i);
    if (!rows.empty()) {
      // For places 32 to 51 the borders become 31 and 52. An upper border of 0 means that nothing
      // lies above, and then no top loader is added.
      currentTopUserPosition = rows.front().pvpRankingPosition - 1;
      currentBotUserPosition = rows.back().pvpRankingPosition + 1;
    }
    _items.assign(rows.begin(), rows.end());
    // Done while the list holds rows alone, since the headers above place 1 depend on the front
    // entry being a row. The loaders go round the result.
    InsertLeagueHeaders(_items);
    if (currentTopUserPosition > 0)
      _items.insert(_items.begin(), LoaderData{.type = PVPRankingPageLoader::PageLoaderType::Top});
    if (reply->HasMore) _items.emplace_back(LoaderData{});
  } else if (request.isDown) {
    // From a border of 52, twenty rows get 52 to 71 and the border ends at 72.
    for (auto& row : rows) row.pvpRankingPosition = currentBotUserPosition++;
    AddPage(rows, true, reply->HasMore);
  } else {
    // Counted from the bottom row up, as the last row of this page adjoins the list: from a border
    // of 31, ten rows get 31 down to 22 and the border ends at 21. AddPage reads the new border to
    // decide on the top loader, so the numbering comes first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) row->pvpRankingPosition = currentTopUserPosition--;
    AddPage(rows, false, reply->HasMore);
  }

  if (request.isFirstLoad) {
    int shown = 0;
    // Searched again in the finished list, because ownRow counts rows only and headers and loaders
    // have shifted the indexes. If the player is not found, the list is shown from index 0.
    for (std::size_t i = 0; i < _items.size(); ++i) {
      const auto* row = RowOf(_items[i]);
      if (row && SameUser(row->baseInfo, own)) {
        shown = static_cast<int>(i);
        // Writes the server's score into the player's own record, which myRankingInfo shares. It
        // has to happen before pvpLeague() is read from it below.
        if (own) own->PVPRanking = row->baseInfo->PVPRanking;
        break;
      }
    }
    myRankingInfo.pvpRankingPosition = reply->MyLevel + 1;
    // The player's league if they are on the page, otherwise that of the first row; an empty page
    // gives 0 and so no league name.
    _currentLeague = ownRow >= 0 ? myRankingInfo.pvpLeague() : (rows.empty() ? 0 : rows.front().pvpLeague());
    // The scrolling caused by the rebuild would otherwise let FollowScroll replace the league just
    // set.
    isSkeepUpdateCurrentLeague = true;
    RebuildAt(shown);
    // Only the two numbers change, so the pinned row is not filled again.
    if (myTab) myTab->SetUserRanking(reply->MyLevel + 1, own ? own->PVPRanking : 0);
  } else if (request.isDown) {
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  } else {
    // A page above shifts the indexes of the old entries. Growing from 30 to 50 entries gives
    // index 20, where the former first entry would now stand. The min keeps the unsigned
    // subtraction from wrapping when the list got shorter, as when no rows came and a loader went.
    RebuildAt(static_cast<int>(_items.size() - std::min(before, _items.size())));
  }
  _firstLoading = false;
  // Both are released, whichever of them asked, so that they can be tapped again.
  if (_loader) _loader->SetLoadingState(false);
  if (_loaderTop) _loaderTop->SetLoadingState(false);
  MakeBindReadyAndRebindAll();
}

// Rebuilds what surrounds the listed rows and joins the new ones on, leaving the listed rows
// themselves in place. The rows must already be numbered and the borders moved.
void Self::AddPage(const std::vector<PVPUserInfoCropped>& rows, bool below, bool hasMore) {
  const auto isRow = [](const std::any& entry) { return RowOf(entry) != nullptr; };
  // The rows listed and the headers between them stand from `first` to `end`; loaders and headers lie outside.
  const auto firstRow = std::ranges::find_if(_items, isRow);
  const bool listed = firstRow != _items.end();
  const std::size_t first = listed ? static_cast<std::size_t>(firstRow - _items.begin()) : _items.size();
  // The base of the reverse iterator is one past the last row. With no row listed, both bounds are
  // the list's size, so the whole list counts as the part to replace.
  const std::size_t end =
      listed ? static_cast<std::size_t>(std::find_if(_items.rbegin(), _items.rend(), isRow).base() - _items.begin())
             : _items.size();
  // Takes off what follows the last row, such as the lower loader. The last entry is then a row,
  // which the next line relies on when it reads the league.
  _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(end), _items.end());
  if (below) AddRows(_items, listed ? std::optional(RowOf(_items.back())->pvpLeague()) : std::nullopt, rows);
  // What goes above the listed rows: the top loader, the headers above a first row at place 1 and, for a page above,
  // its rows.
  std::vector<std::any> above;
  if (currentTopUserPosition > 0) above.emplace_back(LoaderData{.type = PVPRankingPageLoader::PageLoaderType::Top});
  // The row that will come first once the page is in: the new page's first for a page above,
  // otherwise the first one in the list.
  const PVPUserInfoCropped* top = !below && !rows.empty() ? &rows.front()
                                  : first < _items.size() ? RowOf(_items[first])
                                                          : nullptr;
  // At place 1 nobody stands higher, so the leagues above the leader are headed too: with ten
  // leagues and a leader in league 8, headers 10, 9 and 8.
  if (top && top->pvpRankingPosition == 1)
    for (int league = PVPRankingManager::LeagueCount; league >= top->pvpLeague(); --league)
      above.emplace_back(LeagueData{.league = league});
  if (!below) {
    AddRows(above, std::nullopt, rows);
    // Closes the seam between the last new row and the first listed one. `first` still points at
    // that old row, because the prefix is replaced afterwards.
    if (listed && !rows.empty()) AddHeadersBetween(above, rows.back().pvpLeague(), RowOf(_items[first])->pvpLeague());
  }
  // Kept until here because `first` and `top` refer to the list as it was; the replacement may
  // move its entries.
  ReplacePrefix(_items, first, std::move(above));
  if (hasMore) _items.emplace_back(LoaderData{});
}

void Self::InsertLeagueHeaders(std::vector<std::any>& items) {
  // Goes from the end to the front, so an insertion does not shift the pairs still to be looked
  // at. An empty list or one with a single entry skips the loop.
  for (std::size_t i = items.size(); i-- > 1;) {
    const auto* lower = RowOf(items[i]);
    const auto* upper = RowOf(items[i - 1]);
    if (!lower || !upper || lower->pvpLeague() == upper->pvpLeague()) continue;
    std::vector<std::any> headers;
    for (int league = upper->pvpLeague() - 1; league >= lower->pvpLeague(); --league)
      headers.emplace_back(LeagueData{.league = league});
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), headers.begin(), headers.end());
  }
  const auto* first = items.empty() ? nullptr : RowOf(items.front());
  // A list starting at a later place gets no headers on top, as the players above it are not
  // loaded.
  if (first && first->pvpRankingPosition == 1) {
    std::vector<std::any> headers;
    for (int league = PVPRankingManager::LeagueCount; league >= first->pvpLeague(); --league)
      headers.emplace_back(LeagueData{.league = league});
    items.insert(items.begin(), headers.begin(), headers.end());
  }
}

void Self::SetCurrentLigue(int league) {
  if (_infiniteScroll) _infiniteScroll->StopMovement();
  // Keeps the next scroll report from replacing the chosen league with that of the middle row.
  isSkeepUpdateCurrentLeague = true;
  _currentLeague = league;
  const int header = IndexOfLeague(league);
  // Three outcomes: no header in the list starts a new list at that league; a header with enough
  // entries is scrolled to; a header near the end, say at index 45 of 50, changes the name but not
  // the position.
  if (header < 0) {
    LoadLeague(league);
  } else if (_items.size() - static_cast<std::size_t>(header) >= kEntriesToScroll) {
    RebuildAt(header);
  }
  RaisePropertyChanged("CurrentLigue");
  RaisePropertyChanged("CurrentLeagueName");
}

void Self::LoadLeague(int league) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  GenericWindow* window = ParentWindow();
  if (!rpc || !window) return;
  // A new paging: replies to the pages asked for before are dropped.
  (void)FirstRequest();
  _items.clear();
  currentTopUserPosition = 0;
  currentBotUserPosition = 0;
  _firstLoading = true;
  if (_infiniteScroll) _infiniteScroll->RebuildContent();
  auto range = MakeRef<RequestRange>();
  range->Limit = _itemsPerPage;
  // This request finds its start by the league's highest score instead of by a place, so no Start
  // is set.
  range->MaxRanking = PVPRankingManager::MaxRankingOfLeague(league);
  range->Kingdom = getKingdomRanking();
  // Accept is not asked for league replies, so they have their own counter. Choosing league 5 and
  // then 3 makes requests 1 and 2; the reply to 1 no longer matches and is ignored.
  const std::uint64_t asked = ++_leagueRequest;
  rpc->GetTopPVPRankingUsersByLeague(range)->Then(window->Showing(),
                                                  [this, league, asked](const Ref<TopUsersResponse>& reply) {
                                                    if (asked == _leagueRequest) LeagueReceived(league, reply);
                                                  });
  MakeBindReadyAndRebindAll();
}

// Fills the list that LoadLeague emptied; the rows are appended without clearing it here.
void Self::LeagueReceived(int league, const Ref<TopUsersResponse>& reply) {
  if (!reply) return;
  currentTopUserPosition = reply->FirstUserLevel;
  // FirstUserLevel is the number of places above the page. At 100 the first row gets place 101,
  // the upper border is 100 and, with twenty rows, the lower one is 121.
  int place = reply->FirstUserLevel;
  for (const auto& user : reply->TopUsers)
    _items.emplace_back(PVPUserInfoCropped{.pvpRankingPosition = ++place, .baseInfo = user});
  currentBotUserPosition = reply->FirstUserLevel + static_cast<int>(reply->TopUsers.size()) + 1;
  InsertLeagueHeaders(_items);
  // InsertLeagueHeaders puts headers on top only at place 1. Further down, or with no players at
  // all, the league's own header is added here. The top loader goes in afterwards and so stands
  // above it.
  if (_items.empty() || _items.front().type() != typeid(LeagueData))
    _items.insert(_items.begin(), LeagueData{.league = league});
  if (currentTopUserPosition > 0)
    _items.insert(_items.begin(), LoaderData{.type = PVPRankingPageLoader::PageLoaderType::Top});
  if (reply->HasMore) _items.emplace_back(LoaderData{});
  // Looked up after the loader is in: the header is then at 1 with a loader and at 0 without one,
  // when it opens the list.
  const int header = IndexOfLeague(league);
  RebuildAt(header >= 0 ? header : 1);
  _firstLoading = false;
  MakeBindReadyAndRebindAll();
}

int Self::IndexOfLeague(int league) const {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const auto* header = std::any_cast<LeagueData>(&_items[i]);
    if (header && header->league == league) return static_cast<int>(i);
  }
  return -1;
}

void Self::RebuildAt(int index) {
  if (!_infiniteScroll) return;
  // Set before the rebuild that uses it. The inner max keeps the upper bound at 0 for an empty
  // list, as clamp needs bounds in order.
  _infiniteScroll->SetScrollIndexOnDelayedRefreshContent(std::clamp(index, 0, std::max(0, GetItemCount() - 1)));
  _infiniteScroll->RebuildContent();
}

void Self::InitItem(PVPRankingUsersTabItem& item, int index) {
  item.Transform().SetSizeDelta({0, kRowHeight});
  item.Object().SetActive(true);
  // A recycled row that showed the player gives the pinned row back before it shows another.
  if (auto action = std::exchange(item.disableAction, {})) action();
  const auto* row = RowOf(EntryAt(index));
  if (!row) return;
  const bool itsMe = SameUser(row->baseInfo, myRankingInfo.baseInfo);
  std::function<void()> disable;
  if (itsMe) {
    // Remembers which view shows the player, so that the action below can tell whether it has been
    // superseded. The pinned row is hidden meanwhile.
    _ownRowView = engine::HandleOf(item);
    ShowMyTab(false);
    // A view destroyed by a rebuild lets go after the new views are made: only the latest one counts.
    disable = [self = engine::HandleOf(*this), view = _ownRowView] {
      if (!self || self->_ownRowView != view) return;
      self->_ownRowView = {};
      self->ShowMyTab(true);
    };
  }
  item.Init(*row, itsMe, std::move(disable));
}

void Self::InitLoaderDown(PVPRankingPageLoader& loader) {
  // The plain height is set first; the last call raises it to bigSize if the pinned row is
  // showing.
  loader.Transform().SetSizeDelta({0, loader.baseSize});
  Base::InitLoaderDown(loader);
  SetLoaderSize(loader);
}

void Self::InitLoaderTop(PVPRankingPageLoader& loader) {
  loader.Transform().SetSizeDelta({0, loader.baseSize});
  Base::InitLoaderTop(loader);
}

bool Self::IsMyTabShow() { return _myTabShown; }

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int itemType,
                                                      const engine::Handle<engine::SceneObject>& obj) {
  auto view = Base::GetListItem(index, itemType, obj);
  // Headers are sized and switched on here, as InitItem does for player rows.
  if (view && itemType == kLeague) {
    view->Transform().SetSizeDelta({0, kLeagueHeight});
    view->SetActive(true);
  }
  return view;
}

void Self::ShowMyTab(bool show) {
  // Has to be set before SetLoaderSize, which reads it.
  _myTabShown = show;
  if (myTab) {
    // Filled again at each switch, with an empty action, since the pinned row has no other row to
    // give way to.
    myTab->Init(myRankingInfo, true, {});
    myTab->Object().SetActive(show);
  }
  if (_loader) SetLoaderSize(*_loader);
}

void Self::SetLoaderSize(PVPRankingPageLoader& loader) {
  loader.Transform().SetSizeDelta({0, _myTabShown ? loader.bigSize : loader.baseSize});
}

void Self::FollowScroll() {
  if (!_infiniteScroll) return;
  const auto visible = _infiniteScroll->GetVisibleIndexList();
  if (visible.empty()) return;
  // The flag is used up by the first report that has visible entries; an empty report returns
  // earlier and leaves it set.
  if (std::exchange(isSkeepUpdateCurrentLeague, false)) return;
  // With nine visible entries this picks the sixth, index 5. With one or two it falls outside, and
  // the league stays as it is.
  const std::size_t middle = visible.size() / 2 + 1;
  if (middle >= visible.size()) return;
  const int index = visible[middle];
  if (index < 0 || index >= GetItemCount()) return;
  const auto* row = RowOf(_items[static_cast<std::size_t>(index)]);
  // A header or loader in the middle changes nothing, and bindings are told only when the league
  // is a different one.
  if (!row || row->pvpLeague() == _currentLeague) return;
  _currentLeague = row->pvpLeague();
  RaisePropertyChanged("CurrentLigue");
  RaisePropertyChanged("CurrentLeagueName");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PVPLeagueInfoItem)
ORBISK_REGISTER_COMPONENT(orbisk::PVPRankingPageLoader)
ORBISK_REGISTER_COMPONENT(orbisk::PVPRankingUsersTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::PVPRankingKingdomUsersTab)
ORBISK_REGISTER_COMPONENT(orbisk::PVPRankingAllKingdomsUsersTab)
