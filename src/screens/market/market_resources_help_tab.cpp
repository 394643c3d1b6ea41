#include "screens/market/market_resources_help_tab.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/enum_names.h"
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

std::string ItemIdOf(ResourceType resource) { return std::string(EnumName(resource)); }

// A float amount as a whole number, never below 0 nor above `ceiling`.
std::uint64_t WithinStock(float value, std::uint64_t ceiling) {
  if (!(value > 0)) return 0;
  if (value >= static_cast<float>(ceiling)) return ceiling;
  return std::min(static_cast<std::uint64_t>(value), ceiling);
}

void ShowOk(const std::string& text) {
  OkContent::Data data;
  data.content = text;
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp, data);
}

}  // namespace

// ---- A row.

void Market_ResourcesHelpTabItem::Describe(engine::Members<Market_ResourcesHelpTabItem>& members) {
  using Self = Market_ResourcesHelpTabItem;
  members.Property("Icon", &Self::Icon)
      .Property("Name", &Self::Name)
      .Property("MaxValue", &Self::MaxValue)
      .Property("Selected", &Self::Selected, &Self::SetSelected)
      .Property("SelectedText", &Self::SelectedText, &Self::SetSelectedText)
      .Property("MaxText", &Self::MaxText)
      .Property("SliderIsEnable", &Self::SliderIsEnable)
      .Property("SelectedValue", &Self::SelectedValue, &Self::SetSelectedValue)
      .ForCode()
      .Property("ResourceType", &Self::GetResourceType)
      .ForCode()
      .Property("FieldName", &Self::FieldName)
      .Property("SliderName", [](const Self& self) { return "slider_" + ItemIdOf(self.GetResourceType()); })
      .Action("OnSliderValueChanged", &Self::OnSliderValueChanged)
      .ForCode();
}

void Market_ResourcesHelpTabItem::Initialize(ResourceType resourceType,
                                             std::function<void(Market_ResourcesHelpTabItem&)> onValueChange,
                                             std::uint64_t maxToSend) {
  _maxToSend = maxToSend;
  _resource = resourceType;
  _onChangeValue = std::move(onValueChange);
  RefreshMaxResourses();
  MakeBindReadyAndRebindAll();
}

void Market_ResourcesHelpTabItem::Refresh() {
  RefreshMaxResourses();
  RebindAll();
}

void Market_ResourcesHelpTabItem::RefreshMaxResourses() {
  _inventoryItem = Game::HasState() ? Game::State().Inventory().GetEx(ItemIdOf(_resource)) : nullptr;
  const std::uint64_t owned = _inventoryItem ? _inventoryItem->Count : 0;
  // Whole numbers: a float of a large stock can round above it.
  _maxValue = std::min(owned, _maxToSend);
  RebindAll();
}

void Market_ResourcesHelpTabItem::Store(std::uint64_t value) { _selected = std::min(value, _maxValue); }

void Market_ResourcesHelpTabItem::SetSliderValue(std::uint64_t value) {
  _ignoreValueChanged = true;
  Store(WithinStock(static_cast<float>(value), value));
  RebindAll();
  _ignoreValueChanged = false;
}

void Market_ResourcesHelpTabItem::OnSliderValueChanged(float value) {
  if (_ignoreValueChanged) return;
  Store(WithinStock(std::ceil(value), _maxValue));
  _ignoreValueChanged = true;
  RebindAll();
  _ignoreValueChanged = false;
  if (_onChangeValue) _onChangeValue(*this);
}

void Market_ResourcesHelpTabItem::SetSelected(float value) { OnSliderValueChanged(std::trunc(value)); }

void Market_ResourcesHelpTabItem::SetSelectedText(const std::string& text) {
  if (_ignoreValueChanged) return;
  // The field shows the amount grouped. A typed amount is only kept: the slider and the tab's totals follow the next
  // move of a slider.
  Store(TypedAmount::ParseClamped(text, _maxValue));
}

void Market_ResourcesHelpTabItem::SetSelectedValue(std::uint64_t value) {
  const auto stored = WithinStock(static_cast<float>(value), value);
  if (stored != _selected) Store(stored);
}

IconPreloader::Sprite Market_ResourcesHelpTabItem::Icon() const {
  return WidgetServices::Icons().LoadIcon(ItemId(ItemIdOf(_resource)));
}

std::string Market_ResourcesHelpTabItem::Name() const {
  if (!Game::HasData() || _resource == ResourceType::UnknownResource) return {};
  return ItemIdEx::GetLocalizedName(Game::Data(), ItemId(ItemIdOf(_resource)));
}

std::string Market_ResourcesHelpTabItem::SelectedText() const { return DataFormatEx::ToCommaString(_selected); }

std::string Market_ResourcesHelpTabItem::FieldName() const { return "amount_" + ItemIdOf(_resource); }

std::string Market_ResourcesHelpTabItem::MaxText() const { return DataFormatEx::ToCommaString(_maxValue); }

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

std::vector<engine::Handle<Market_ResourcesHelpTabItem>> Market_ResourcesHelpTab::Rows() const {
  std::vector<engine::Handle<Market_ResourcesHelpTabItem>> rows;
  if (!_itemsContainer) return rows;
  for (const auto& child : _itemsContainer->Children()) {
    if (auto row = child->GetComponent<Market_ResourcesHelpTabItem>()) rows.push_back(row);
  }
  return rows;
}

void Market_ResourcesHelpTab::ActivateCore(const std::any& data) {
  _enableSend = true;
  _lockedToUpdate = false;
  ResetResources();
  State().Inventory().OnListenInventoryChanged(
      Activation(), [this](const Ref<InventoryItems>& changed) { RefreshResources(changed); });
  const auto& boosts = State().BoostsBag();
  _canSendCount = boosts.GetCurrentValue(BoostKind::ResourceHelpCapacityValue);
  _rate = static_cast<std::int32_t>(boosts.GetCurrentValue(BoostKind::TaxPercent)) / 10;
  if (Game::HasData()) _speedContainer = SpeedContainers::GetTradeConvoySpeedContainer(boosts, Game::Data());
  if (const auto* target = std::any_cast<Data>(&data)) {
    _data = *target;
    if (_data.NeededAmound != Data::kNoLimit) {
      // The convoy carries at most what the target needs plus 1.22 times the tax on it.
      const float needed = static_cast<float>(_data.NeededAmound);
      const float cap = needed + needed * static_cast<float>(_rate) * 1.22f / 100.0f;
      _canSendCount = WithinStock(cap, _canSendCount);
    }
  } else if (const auto* user = std::any_cast<Ref<UserInfoCropped>>(&data)) {
    _data = Data{};
    _data.UserInfo = *user;
    _data.Location = *user ? (*user)->UserLocation : nullptr;
  }
  if (_itemTemplate) {
    RefillItems<Market_ResourcesHelpTabItem, ResourceType>(
        _itemTemplate, std::vector<ResourceType>(kSendable.begin(), kSendable.end()),
        [this](Market_ResourcesHelpTabItem& row, const ResourceType& resource) {
          row.Initialize(
              resource, [this](Market_ResourcesHelpTabItem& sender) { OnValueChanged(sender); }, _canSendCount);
        });
  }
  MakeBindReadyAndRebindAll();
}

void Market_ResourcesHelpTab::RefreshResources(const Ref<InventoryItems>& changed) {
  if (!changed) return;
  const bool resources = std::ranges::any_of(
      changed->Items, [](const Ref<InventoryItem>& item) { return item && InventoryItemEx::IsResource(*item); });
  if (!resources) return;
  for (const auto& row : Rows()) row->RefreshMaxResourses();
}

void Market_ResourcesHelpTab::OnValueChanged(Market_ResourcesHelpTabItem& sender) {
  if (_lockedToUpdate) return;
  const auto rows = Rows();
  _selectedCount = 0;
  for (const auto& row : rows) _selectedCount += row->SelectedValue();
  // One pass over the rows in their order: each other row that holds something gives up an equal share of what is
  // still in excess (never more than it holds); the row that moved keeps its value.
  if (_selectedCount > _canSendCount) {
    const auto others = std::ranges::count_if(rows, [&](const engine::Handle<Market_ResourcesHelpTabItem>& row) {
      return &*row != &sender && row->SelectedValue() != 0;
    });
    std::int64_t visited = 0;
    for (const auto& row : rows) {
      if (_selectedCount <= _canSendCount) break;
      if (&*row == &sender || row->SelectedValue() == 0) continue;
      const float excess = static_cast<float>(_selectedCount - _canSendCount);
      const auto share = static_cast<std::uint64_t>(excess / static_cast<float>(others - visited));
      const auto cut = WithinStock(static_cast<float>(share), row->SelectedValue());
      _selectedCount -= cut;
      row->SetSliderValue(row->SelectedValue() - cut);
      ++visited;
    }
  }
  Recount();
}

void Market_ResourcesHelpTab::Recount() {
  _totalBeSentValue = BoostBagEx::TrueDecreaseByPercent(State().BoostsBag(), _selectedCount, {BoostKind::TaxPercent});
  _totalBeSentValue = std::min(_totalBeSentValue, _selectedCount);
  _rateValue = _selectedCount - _totalBeSentValue;
  RebindAll();
}

void Market_ResourcesHelpTab::ResetResources() {
  _lockedToUpdate = true;
  for (const auto& row : Rows()) {
    if (row->SelectedValue() != 0) row->SetSliderValue(0);
  }
  _lockedToUpdate = false;
  _selectedCount = 0;
  _totalBeSentValue = 0;
  _rateValue = 0;
  RebindAll();
}

void Market_ResourcesHelpTab::SetEnableSend(bool value) {
  if (_enableSend == value) return;
  _enableSend = value;
  RaisePropertyChanged("EnableSend");
}

void Market_ResourcesHelpTab::SendResources() {
  if (_totalBeSentValue == 0 || !_enableSend) return;
  SetEnableSend(false);
  auto resources = MakeRef<ResourcesAmount>();
  std::vector<Analytics::Amount> sent;
  for (const auto& row : Rows()) {
    if (row->SelectedValue() == 0) continue;
    auto entry = MakeRef<ResourceWithAmount>();
    entry->ResourceType = row->GetResourceType();
    entry->Amount = row->SelectedValue();
    resources->Resources.push_back(entry);
    sent.push_back({ItemIdOf(entry->ResourceType), entry->Amount});
  }
  if (resources->Resources.empty()) {
    SetEnableSend(true);
    return;
  }
  auto request = MakeRef<StartTradeConvoyRequest>();
  if (!_data.IsNpc && _data.UserInfo) request->Receiver = _data.UserInfo->UserId;
  request->Destination = MakeRef<MarchDestination>();
  request->Destination->Location = _data.Location;
  request->Resources = resources;
  std::optional<std::int64_t> receiver;
  if (request->Receiver) receiver = request->Receiver->Id;
  const int rate = _rate;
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

std::string Market_ResourcesHelpTab::CapacityText() const { return DataFormatEx::ToCommaString(_canSendCount); }

std::string Market_ResourcesHelpTab::RateText(const std::string& localeId) const {
  return Format(LocalizationTerms::Get(localeId), _rate);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Market_ResourcesHelpTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Market_ResourcesHelpTab)
