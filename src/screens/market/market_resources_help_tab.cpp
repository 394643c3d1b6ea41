/*
 * Lets the player choose amounts of five resources and send them by convoy to another player or an
 * NPC. Activation works out the capacity, tax rate and target before it makes the rows, since each
 * row is given the capacity. A changed row goes through OnValueChanged, which shares the capacity
 * between the rows, and Recount, which splits the total into what arrives and what the tax takes.
 * SendResources reads the rows again to build the request, and holds the send button off until the
 * answer comes.
 */
#include "screens/market/market_resources_help_tab.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/enum_names.h"
#include "core/numeric.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/speed_containers.h"
#include "model/format/data_format_ex.h"
#include "model/format/typed_amount.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The resources a convoy carries, in the order of their rows; gold is never sent.
constexpr std::array kSendable = {ResourceType::Food, ResourceType::Stone, ResourceType::Iron, ResourceType::Wood,
                                  ResourceType::Silver};

// The enum's name doubles as the inventory item id, so renaming a ResourceType value would break
// the stock lookup.
std::string ItemIdOf(ResourceType resource) { return std::string(EnumName(resource)); }

void ShowOk(const std::string& text) {
  OkContent::Data data;
  data.content = text;
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp, data);
}

}  // namespace

// ---- A row.

void Market_ResourcesHelpTabItem::Describe(engine::Members<Market_ResourcesHelpTabItem>& members) {
  members.Base<ConvoyAmountRow>();
}

// Gives the player's stock of the row's resource, or null while there is no game state.
Ref<InventoryItem> Market_ResourcesHelpTabItem::ReadStock() const {
  return Game::HasState() ? Game::State().Inventory().GetEx(ItemIdOf(GetResourceType())) : nullptr;
}

// ---- The tab.

void Market_ResourcesHelpTab::Describe(engine::Members<Market_ResourcesHelpTab>& members) {
  using Self = Market_ResourcesHelpTab;
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("PlayerIcon", &Self::PlayerIcon)
      .Property("PlayerName", &Self::PlayerName)
      .Property("IsNPC", &Self::IsNPC)
      .ForCode()
      .Property("TimerText", &Self::TimerText)
      .Property("SelectedValueText", &Self::SelectedValueText)
      .Property("RateValueText", &Self::RateValueText)
      .Property("TotalBeSentValueText", &Self::TotalBeSentValueText)
      .Property("SendButtonIsActive", &Self::SendButtonIsActive)
      .ForCode()
      .Property("EnableSend", &Self::EnableSend, &Self::SetEnableSend)
      .Property("CapacityText", &Self::CapacityText)
      .Action("RateText", &Self::RateText)
      .Action("SendResources", &Self::SendResources);
}

bool Market_ResourcesHelpTab::OpenForUser(const Ref<UserInfoCropped>& userInfo) {
  return MarketNavigation::OpenResourcesHelpForUser(userInfo);
}

bool Market_ResourcesHelpTab::OpenForNpc(const Ref<KingdomLocation>& location, std::uint64_t neededAmound) {
  return MarketNavigation::OpenResourcesHelpForNpc(location, neededAmound);
}

bool Market_ResourcesHelpTab::Open(const Data& data) { return MarketNavigation::OpenResourcesHelp(data); }

// Read from the container at each call, so there is no second list of rows to keep in step.
std::vector<engine::Handle<ConvoyAmountRow>> Market_ResourcesHelpTab::Rows() const {
  return ConvoyRows(_itemsContainer);
}

void Market_ResourcesHelpTab::ActivateCore(const std::any& data) {
  _enableSend = true;
  _lockedToUpdate = false;
  // Rows left from an earlier showing are cleared before the new capacity and target are read.
  ResetResources();
  State().Inventory().OnListenInventoryChanged(
      Activation(), [this](const Ref<InventoryItems>& changed) { RefreshResources(changed); });
  const auto& boosts = State().BoostsBag();
  _canSendCount = boosts.GetCurrentValue(BoostKind::ResourceHelpCapacityValue);
  // The cast comes before the division, so the rate is a whole number: 125 gives 12, and the rest
  // is dropped.
  _rate = static_cast<std::int32_t>(boosts.GetCurrentValue(BoostKind::TaxPercent)) / 10;
  if (Game::HasData()) _speedContainer = SpeedContainers::GetTradeConvoySpeedContainer(boosts, Game::Data());
  if (const auto* target = std::any_cast<Data>(&data)) {
    _data = *target;
    // The convoy carries at most what the target needs plus 1.22 times the tax on it. Without a limit the cap does
    // not bind, but the capacity still passes through single precision, as the server's does.
    const float needed = static_cast<float>(_data.NeededAmound);
    // A need of 1000 at a rate of 10 gives 1000 + 1000 * 10 * 1.22 / 100 = 1122. A capacity of
    // 5000 is then cut to 1122, while one of 800 stays 800.
    const float cap = needed + needed * static_cast<float>(_rate) * 1.22f / 100.0f;
    // Single precision holds whole numbers exactly only up to 16777216, so 16777217 becomes
    // 16777216. The largest 64-bit amount rounds up to 2^64, which no longer fits the integer; the
    // saturating cast handles that where a plain one would be undefined.
    _canSendCount = SaturatingCast<std::uint64_t>(std::clamp(static_cast<float>(_canSendCount), 0.0f, cap));
  } else if (const auto* user = std::any_cast<Ref<UserInfoCropped>>(&data)) {
    // Starts from an empty Data, so the NPC flag and the needed amount of an earlier target do not
    // stay.
    _data = Data{};
    _data.UserInfo = *user;
    _data.Location = *user ? (*user)->UserLocation : nullptr;
  }
  if (_itemTemplate) {
    RefillItems<Market_ResourcesHelpTabItem, ResourceType>(
        _itemTemplate, std::vector<ResourceType>(kSendable.begin(), kSendable.end()),
        [this](Market_ResourcesHelpTabItem& row, const ResourceType& resource) {
          // Each row starts with the whole capacity as its limit; the sharing between rows happens
          // only when a value changes.
          row.Initialize(
              resource, [this](ConvoyAmountRow& sender) { OnValueChanged(sender); }, _canSendCount);
        });
  }
  MakeBindReadyAndRebindAll();
}

void Market_ResourcesHelpTab::RefreshResources(const Ref<InventoryItems>& changed) {
  if (!changed) return;
  const bool resources = std::ranges::any_of(
      changed->Items, [](const Ref<InventoryItem>& item) { return item && InventoryItemEx::IsResource(*item); });
  // Changes to other items leave the rows alone, as they can't alter a resource stock.
  if (!resources) return;
  for (const auto& row : Rows()) row->RefreshMaxResourses();
}

void Market_ResourcesHelpTab::OnValueChanged(ConvoyAmountRow& sender) {
  // ResetResources holds this lock while it clears the rows, so the changes it causes are not
  // shared out or recounted one by one.
  if (_lockedToUpdate) return;
  _selectedCount = ShareConvoyLimit(Rows(), sender, _canSendCount);
  Recount();
}

// Splits the selected total: with 1000 selected and 900 left after the tax, 900 arrive and the
// rate value is 100.
void Market_ResourcesHelpTab::Recount() {
  _totalBeSentValue = BoostBagEx::TrueDecreaseByPercent(State().BoostsBag(), _selectedCount, {BoostKind::TaxPercent});
  // Never more than was selected, so the subtraction below can't go under zero. Should the boosts
  // give 1050 for 1000, the total is 1000 and the rate value 0.
  _totalBeSentValue = std::min(_totalBeSentValue, _selectedCount);
  _rateValue = _selectedCount - _totalBeSentValue;
  RebindAll();
}

void Market_ResourcesHelpTab::ResetResources() {
  _lockedToUpdate = true;
  ClearConvoyRows(Rows());
  _lockedToUpdate = false;
  // Set by hand, because the lock kept OnValueChanged from bringing the totals down with the rows.
  _selectedCount = 0;
  _totalBeSentValue = 0;
  _rateValue = 0;
  RebindAll();
}

void Market_ResourcesHelpTab::SetEnableSend(bool value) {
  // Writing the same value raises nothing, so a binder that writes back what it was given starts
  // no loop.
  if (_enableSend == value) return;
  _enableSend = value;
  RaisePropertyChanged("EnableSend");
}

void Market_ResourcesHelpTab::SendResources() {
  // Stops when nothing would arrive, or when an earlier request is still waiting for its answer.
  if (_totalBeSentValue == 0 || !_enableSend) return;
  // Off from here until the answer, so a second tap can't send a second convoy. Each way out below
  // turns it on again; if the tab closes first, ActivateCore does so at the next showing.
  SetEnableSend(false);
  auto resources = MakeRef<ResourcesAmount>();
  std::vector<Analytics::Amount> sent;
  for (const auto& row : Rows()) {
    if (row->SelectedValue() == 0) continue;
    auto entry = MakeRef<ResourceWithAmount>();
    entry->ResourceType = row->GetResourceType();
    // The amount before the tax; the value after it is used only for display and for the check
    // above.
    entry->Amount = row->SelectedValue();
    resources->Resources.push_back(entry);
    sent.push_back({ItemIdOf(entry->ResourceType), entry->Amount});
  }
  if (resources->Resources.empty()) {
    SetEnableSend(true);
    return;
  }
  auto request = MakeRef<StartTradeConvoyRequest>();
  // A convoy to an NPC has no receiver and is aimed by its location alone.
  if (!_data.IsNpc && _data.UserInfo) request->Receiver = _data.UserInfo->UserId;
  request->Destination = MakeRef<MarchDestination>();
  request->Destination->Location = _data.Location;
  request->Resources = resources;
  std::optional<std::int64_t> receiver;
  if (request->Receiver) receiver = request->Receiver->Id;
  const int rate = _rate;
  // The receiver, rate and amounts are captured by value: by the time of the answer the target may
  // have changed, and ResetResources clears the rows before the sending is logged.
  State().MapManager().Context().UserMarches().StartTradeConvoyMarch(request)->Then(
      Activation(),
      [this, receiver, rate, sent](const Ref<BoolAck>& ack) {
        SetEnableSend(true);
        if (ack && ack->Result) {
          ResetResources();
          Analytics::LogHelpSendResources(receiver, rate, sent);
        } else if (ack && ack->ErrorMessageId == ErrorMessageId::NotEnoughMaterials) {
          ShowOk(LocalizationTerms::Get("ErrorMessages/NotEnoughResources"));
        } else {
          // The convoy marches as a march does: any other refusal is read as no free march slot.
          ShowOk(LocalizationTerms::Get("MarchLimitReached"));
        }
        RebindAll();
      },
      [this](const std::exception_ptr&) {
        // A failed call shows no message and keeps the chosen amounts, so the player can send them
        // again.
        SetEnableSend(true);
        RebindAll();
      });
}

IconPreloader::Sprite Market_ResourcesHelpTab::PlayerIcon() const {
  if (_data.IsNpc) return WidgetServices::Icons().LoadNpcPreview(KingdomCellObjectType::NpcCitadel, 1);
  return _data.UserInfo ? WidgetServices::Icons().LoadAvatar(*_data.UserInfo, false) : nullptr;
}

std::string Market_ResourcesHelpTab::PlayerName() const {
  if (_data.IsNpc) return LocalizationTerms::Get("C_CitadelNpc_Name");
  return _data.UserInfo ? std::string(_data.UserInfo->UserName.Value()) : std::string();
}

// The travel time from the player's own location to the target, at the speeds read on activation;
// empty when either location is unknown.
std::string Market_ResourcesHelpTab::TimerText() const {
  if (!_data.Location) return {};
  const auto& from = State().MapManager().Context().User().Location();
  if (!from) return {};
  return DataFormatEx::ToTimerStr(SpeedContainers::TimeRequired(_speedContainer, *from, *_data.Location), true);
}

std::string Market_ResourcesHelpTab::SelectedValueText() const { return DataFormatEx::ToCommaString(_selectedCount); }

std::string Market_ResourcesHelpTab::RateValueText() const { return DataFormatEx::ToCommaString(_rateValue); }

std::string Market_ResourcesHelpTab::TotalBeSentValueText() const {
  return DataFormatEx::ToCommaString(_totalBeSentValue);
}

// Shows the capacity after the cap for the target's need, not the bare boost value.
std::string Market_ResourcesHelpTab::CapacityText() const { return DataFormatEx::ToCommaString(_canSendCount); }

// The caller passes the id of a localized text, and the whole-number rate is put into it.
std::string Market_ResourcesHelpTab::RateText(const std::string& localeId) const {
  return Format(LocalizationTerms::Get(localeId), _rate);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Market_ResourcesHelpTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Market_ResourcesHelpTab)
