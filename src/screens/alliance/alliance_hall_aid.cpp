/*
 * Lets a player send resources from an alliance hall to a fellow member, in two steps. The first
 * tab loads the alliance's members, groups them by rank and hands each row the hall's id. The
 * second tab builds one amount row per resource, and each change of a row runs through
 * OnValueChanged, which shares the convoy limit among the rows and updates the totals.
 * SendResources packs the non-zero amounts into a bag and starts the march, with _enableSend
 * blocking a second send until the answer. Stock changes of the hall reach the rows through a
 * subscription made at activation.
 */
#include "screens/alliance/alliance_hall_aid.h"

#include <array>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "net/action_service_client.h"
#include "protocol/city/resource_type_ex.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/navigation/market_navigation.h"
#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/rank_header.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The resources a hall's convoy carries, in the order of their rows.
constexpr std::array kSendable = {ResourceType::Food, ResourceType::Stone, ResourceType::Iron, ResourceType::Wood,
                                  ResourceType::Silver};

}  // namespace

// ---- The members.

void AllianceHallResourcesAidTab::Describe(engine::Members<AllianceHallResourcesAidTab>& members) {
  using Self = AllianceHallResourcesAidTab;
  members.Base<AnItemsTab>()
      .Field("MemberTemplate", &Self::MemberTemplate)
      .Field("RankTemplate", &Self::RankTemplate)
      .Property("SearchText", &Self::SearchText)
      .Property("IsLoading", &Self::IsLoading)
      .Property("NoMembersShown", &Self::NoMembersShown)
      .Action("Search", &Self::Search);
}

void AllianceHallResourcesAidTab::Open(const std::any&, const Ref<AllianceHallId>& hallId) {
  if (hallId) WidgetServices::OpenTab(WindowId::AllianceHallResourcesAid, 0, hallId);
}

void AllianceHallResourcesAidTab::ActivateCore(const std::any& data) {
  // The hall id must be set before any filling, because each member row receives it. Data of
  // another type leaves the id of the previous activation in place.
  if (const auto* hallId = std::any_cast<Ref<AllianceHallId>>(&data)) _hallId = *hallId;
  AnItemsPanel::PinToTop(_itemsContainer);
  SearchText.clear();
  // Members from an earlier activation are shown at once while the new request runs. As IsLoading
  // only looks at _list, the loading state appears just until the first reply.
  if (_list) FillMembersList(*_list);
  const auto& alliance = State().AlliancesManager().UserAllianceInfo();
  if (auto* rpc = WidgetServices::Rpc(); rpc && alliance && alliance->AllianceId) {
    rpc->GetAllianceMembers(alliance->AllianceId)->Then(Activation(), [this](const Ref<AllianceMembersList>& reply) {
      if (!reply) return;
      _list = reply->MembersOnline;
      FillMembersList(*_list);
      RebindAll();
    });
  }
  MakeBindReadyAndRebindAll();
}

void AllianceHallResourcesAidTab::Search() {
  // Before the members have come (or outside an alliance) there is nothing to filter.
  if (!_list) return;
  // The filter starts from the full list and not from the members shown now, so shortening the
  // search text brings members back.
  FillMembersList(MembersNamed(*_list, SearchText));
  RebindAll();
}

void AllianceHallResourcesAidTab::FillMembersList(const std::vector<Ref<UserInfoOnlineStatus>>& members) {
  // Cleared before the early return, so ShownMembers never reports members of a previous filling
  // when the container or a template is absent.
  _shownMembers.clear();
  if (!_itemsContainer || !MemberTemplate || !RankTemplate) return;
  AnItemsPanel::ClearContainer(_itemsContainer);
  AnItemsPanel::AddEmptySpriteToViewport(_itemsContainer);
  // A rank's members keep the order the server lists them in.
  for (const auto& [rank, ofRank] : GroupByRank(members, RankOrder::AsGiven)) {
    // A rank without members gets no header.
    if (ofRank.empty()) continue;
    AnItemsPanel::SpawnWidget(_itemsContainer, RankTemplate, true)->Init(rank);
    for (const auto& member : ofRank) {
      AnItemsPanel::SpawnWidget(_itemsContainer, MemberTemplate, true)->InitForAllianceHallHelp(*member, _hallId);
      _shownMembers.push_back(member);
    }
  }
}

// ---- An amount.

void AllianceHall_ResourcesHelpTabItem::Describe(engine::Members<AllianceHall_ResourcesHelpTabItem>& members) {
  members.Base<ConvoyAmountRow>();
}

void AllianceHall_ResourcesHelpTabItem::Initialize(ResourceType resourceType,
                                                   std::function<void(ConvoyAmountRow&)> onValueChange,
                                                   std::uint64_t maxToSend, const Ref<AllianceHallId>& hallId) {
  // Set before the base Initialize, so that a stock read made from there already finds the hall.
  _hallId = hallId;
  ConvoyAmountRow::Initialize(resourceType, std::move(onValueChange), maxToSend);
}

// Supplies the row with the hall's stock of its resource, in place of any other source. Null when
// there is no game state or no hall.
Ref<InventoryItem> AllianceHall_ResourcesHelpTabItem::ReadStock() const {
  if (!Game::HasState() || !_hallId) return nullptr;
  return Game::State().AllianceHallManager().GetAllianceHallResource(_hallId, GetResourceType());
}

// ---- The amounts.

void AllianceHall_ResourcesHelpTab::Describe(engine::Members<AllianceHall_ResourcesHelpTab>& members) {
  using Self = AllianceHall_ResourcesHelpTab;
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("PlayerIcon", &Self::PlayerIcon)
      .Property("PlayerName", &Self::PlayerName)
      .Property("TimerText", &Self::TimerText)
      .Property("SelectedValueText", &Self::SelectedValueText)
      .Property("TotalBeSentValueText", &Self::TotalBeSentValueText)
      .Property("LimitText", &Self::LimitText)
      .Property("SendButtonIsActive", &Self::SendButtonIsActive)
      .ForCode()
      .Property("EnableSend", &Self::EnableSend, &Self::SetEnableSend)
      .Action("SendResources", &Self::SendResources);
}

void AllianceHall_ResourcesHelpTab::Open(const Ref<UserInfoCropped>& userInfo, const Ref<AllianceHallId>& hallId) {
  if (userInfo && hallId)
    WidgetServices::OpenTab(WindowId::AllianceHallResourcesHelp, 0, AllianceHallResourcesHelpData{userInfo, hallId});
}

void AllianceHall_ResourcesHelpTab::ActivateCore(const std::any& data) {
  _enableSend = true;
  _lockedToUpdate = false;
  // Back from a popup (a refusal) the choice stays for another try.
  const bool fresh = HistoryMovingForward() || !_userInfo;
  if (fresh) ResetResources();
  auto& halls = State().AllianceHallManager();
  // Subscribed on each activation, fresh or not, because the subscription is tied to the
  // activation.
  halls.SubscribeOnAHResourcesChanged(
      Activation(), [this](const Ref<AllianceHallId>& id, const Ref<LootBag>&) { RefreshResources(id); });
  if (Game::HasData()) {
    const auto& consts = Game::Data().GetGameConsts();
    // A negative limit becomes 0 before the cast; cast directly, -1 would turn into the largest
    // 64-bit value and lift the limit.
    _canSendCount = static_cast<std::uint64_t>(std::max<std::int64_t>(0, consts.AllianceHallResourceLimit));
    _speedContainer = SpeedContainers::GetAllianceHallMovingSpeed(Game::Data());
  }
  const auto* target = std::any_cast<AllianceHallResourcesHelpData>(&data);
  if (fresh && target && target->User) {
    _userInfo = target->User;
    _currentHallId = target->HallId;
    // The rows are built after _canSendCount and _currentHallId are set, since both are passed
    // into each row.
    if (_itemTemplate) {
      RefillItems<AllianceHall_ResourcesHelpTabItem, ResourceType>(
          _itemTemplate, std::vector<ResourceType>(kSendable.begin(), kSendable.end()),
          [this](AllianceHall_ResourcesHelpTabItem& row, const ResourceType& resource) {
            row.Initialize(
                resource, [this](ConvoyAmountRow& sender) { OnValueChanged(sender); }, _canSendCount, _currentHallId);
          });
    }
  }
  MakeBindReadyAndRebindAll();
}

void AllianceHall_ResourcesHelpTab::RefreshResources(const Ref<AllianceHallId>& hallId) {
  // The notice may concern another hall. The ids are compared by value, because two references can
  // hold equal ids without being the same object.
  if (!hallId || !_currentHallId || !(*hallId == *_currentHallId)) return;
  for (const auto& row : Rows()) row->RefreshMaxResourses();
}

void AllianceHall_ResourcesHelpTab::OnValueChanged(ConvoyAmountRow& sender) {
  // While ResetResources clears the rows, their change callbacks must not share out the limit or
  // bind in the middle of the clearing.
  if (_lockedToUpdate) return;
  const auto rows = Rows();
  // The result is taken as the new total. Sharing may alter rows other than the sender, so every
  // row is refreshed afterwards.
  _selectedCount = ShareConvoyLimit(rows, sender, _canSendCount);
  for (const auto& row : rows) row->Refresh();
  _totalBeSentValue = _selectedCount;
  RebindAll();
}

void AllianceHall_ResourcesHelpTab::ResetResources() {
  _lockedToUpdate = true;
  ClearConvoyRows(Rows());
  _lockedToUpdate = false;
  // The lock kept OnValueChanged from updating the totals, so they are zeroed here by hand.
  _selectedCount = 0;
  _totalBeSentValue = 0;
  RebindAll();
}

void AllianceHall_ResourcesHelpTab::SetEnableSend(bool value) {
  if (_enableSend == value) return;
  _enableSend = value;
  // The EnableSend getter also needs a non-zero total, so it can still read false after this flag
  // has been set to true.
  RaisePropertyChanged("EnableSend");
}

// Turns the chosen amounts into a bag with one item per non-zero row. With Food 500, Stone 0 and
// Iron 200, the bag holds two items with counts 500 and 200.
void AllianceHall_ResourcesHelpTab::SendResources() {
  if (_totalBeSentValue == 0 || !_enableSend) return;
  // Switched off before the request starts, so a second tap returns at the check above. Each way
  // out from here on has to switch it on again.
  SetEnableSend(false);
  auto bag = MakeRef<LootBag>();
  for (const auto& row : Rows()) {
    if (row->SelectedValue() == 0) continue;
    auto item = MakeRef<InventoryItem>();
    item->Itemid = ResourceTypeEx::ToItemId(row->GetResourceType());
    item->Count = row->SelectedValue();
    bag->Items.push_back(item);
  }
  if (bag->Items.empty() || !_userInfo) {
    SetEnableSend(true);
    return;
  }
  State()
      .MapManager()
      .Context()
      .UserMarches()
      .StartAHTradeConvoyMarch(_currentHallId, _userInfo->UserId, bag)
      ->Then(
          Activation(),
          [this](const Ref<BoolAck>& ack) {
            SetEnableSend(true);
            if (ack && ack->Result) {
              // Clears the amounts only once the march was accepted, so the next convoy starts
              // from zero.
              ResetResources();
            } else {
              // The choice stays for another try.
              WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
            }
            RebindAll();
          },
          [this](const std::exception_ptr&) {
            // When the call itself fails, the button comes back and the amounts stay, but no
            // message is shown from here.
            SetEnableSend(true);
            RebindAll();
          });
}

IconPreloader::Sprite AllianceHall_ResourcesHelpTab::PlayerIcon() const {
  return _userInfo ? WidgetServices::Icons().LoadAvatar(*_userInfo, false) : nullptr;
}

std::string AllianceHall_ResourcesHelpTab::PlayerName() const {
  return _userInfo ? std::string(_userInfo->UserName.Value()) : std::string();
}

// Travel time from the hall's location to the member's, at the speed read in ActivateCore. Empty
// as long as the member, the hall or either location is unknown. It is worked out when the
// property is read and does not count down.
std::string AllianceHall_ResourcesHelpTab::TimerText() const {
  if (!_userInfo || !_userInfo->UserLocation || !_currentHallId) return {};
  const auto hall = State().AllianceHallManager().FindAllianceHallInfo(_currentHallId);
  if (!hall || !hall->Info || !hall->Info->Location) return {};
  return DataFormatEx::ToTimerStr(
      SpeedContainers::TimeRequired(_speedContainer, *hall->Info->Location, *_userInfo->UserLocation), true);
}

std::string AllianceHall_ResourcesHelpTab::SelectedValueText() const {
  return DataFormatEx::ToCommaString(_selectedCount);
}

std::string AllianceHall_ResourcesHelpTab::TotalBeSentValueText() const {
  return DataFormatEx::ToCommaString(_totalBeSentValue);
}

std::string AllianceHall_ResourcesHelpTab::LimitText() const { return DataFormatEx::ToCommaString(_canSendCount); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceHallResourcesAidTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHall_ResourcesHelpTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceHall_ResourcesHelpTab)
