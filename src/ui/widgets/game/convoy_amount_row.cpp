/*
 * Keeps one chosen whole amount in step with a slider, a text field and the owning screen. Edits
 * by the player go through Choose, which stores, rebinds and calls the listener; SetSliderValue
 * stores and rebinds without calling it, so ShareConvoyLimit can cut other rows without setting
 * off another round. While either of them rebinds, _ignoreValueChanged is up, and a control that
 * reports its new value back is not taken for the player. Subclasses supply the stock through
 * ReadStock.
 */
#include "ui/widgets/game/convoy_amount_row.h"

#include <algorithm>
#include <cmath>

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/format/typed_amount.h"
#include "model/items/item_id_ex.h"
#include "protocol/city/item_id.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

std::string ItemIdOf(ResourceType resource) { return std::string(EnumName(resource)); }

// A float amount as a whole number, never below 0 nor above `ceiling`.
std::uint64_t WithinStock(float value, std::uint64_t ceiling) {
  // The negated test also catches NaN, which compares false with everything and so gives 0.
  if (!(value > 0)) return 0;
  // Returning the ceiling itself keeps the last units that a float cannot hold: a stock of
  // 16777217 is 16777216 as a float, yet a slider at its end still gives 16777217.
  if (value >= static_cast<float>(ceiling)) return ceiling;
  return std::min(static_cast<std::uint64_t>(value), ceiling);
}

}  // namespace

void ConvoyAmountRow::Describe(engine::Members<ConvoyAmountRow>& members) {
  using Self = ConvoyAmountRow;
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

void ConvoyAmountRow::Initialize(ResourceType resourceType, std::function<void(ConvoyAmountRow&)> onValueChange,
                                 std::uint64_t maxToSend) {
  _maxToSend = maxToSend;
  _resource = resourceType;
  _onChangeValue = std::move(onValueChange);
  // The limit must be stored by now, because it caps the maximum: 500 owned with a limit of 300
  // gives 300.
  RefreshMaxResourses();
  MakeBindReadyAndRebindAll();
}

void ConvoyAmountRow::Refresh() {
  RefreshMaxResourses();
  RebindAll();
}

void ConvoyAmountRow::RefreshMaxResourses() {
  _inventoryItem = ReadStock();
  // A missing stock record counts as 0 owned, which also disables the slider.
  const std::uint64_t owned = _inventoryItem ? _inventoryItem->Count : 0;
  // Whole numbers: a float of a large stock can round above it.
  _maxValue = std::min(owned, _maxToSend);
  RebindAll();
}

void ConvoyAmountRow::Store(std::uint64_t value) { _selected = std::min(value, _maxValue); }

void ConvoyAmountRow::SetSliderValue(std::uint64_t value) {
  _ignoreValueChanged = true;
  Store(WithinStock(static_cast<float>(value), value));
  // Without the raised flag, a slider that reports this change would reach Choose and call the
  // listener.
  RebindAll();
  _ignoreValueChanged = false;
}

void ConvoyAmountRow::OnSliderValueChanged(float value) {
  if (_ignoreValueChanged) return;
  // A slider at 2.3 chooses 3, unless the row's maximum is lower.
  Choose(WithinStock(std::ceil(value), _maxValue));
}

void ConvoyAmountRow::Choose(std::uint64_t value) {
  Store(value);
  _ignoreValueChanged = true;
  RebindAll();
  _ignoreValueChanged = false;
  // Called last, with the flag down and the choice stored, so the listener reads the new value and
  // may set rows itself.
  if (_onChangeValue) _onChangeValue(*this);
}

// Truncating first leaves nothing for the later rounding up: 4.7 written through the binding
// chooses 4, while the slider's own event would choose 5.
void ConvoyAmountRow::SetSelected(float value) { OnSliderValueChanged(std::trunc(value)); }

void ConvoyAmountRow::SetSelectedText(const std::string& text) {
  if (_ignoreValueChanged) return;
  // The field shows the amount grouped; once the edit ends it shows the amount chosen, and the slider follows.
  Choose(TypedAmount::ParseClamped(text, _maxValue));
}

void ConvoyAmountRow::SetSelectedValue(std::uint64_t value) {
  const auto stored = WithinStock(static_cast<float>(value), value);
  // Capped like any other choice, but neither shown by a rebind nor reported to the listener.
  if (stored != _selected) Store(stored);
}

IconPreloader::Sprite ConvoyAmountRow::Icon() const {
  return WidgetServices::Icons().LoadIcon(ItemId(ItemIdOf(_resource)));
}

std::string ConvoyAmountRow::Name() const {
  // The name stays empty until the game data is there and the row has a resource.
  if (!Game::HasData() || _resource == ResourceType::UnknownResource) return {};
  return ItemIdEx::GetLocalizedName(Game::Data(), ItemId(ItemIdOf(_resource)));
}

std::string ConvoyAmountRow::SelectedText() const { return DataFormatEx::ToCommaString(_selected); }

std::string ConvoyAmountRow::FieldName() const { return "amount_" + ItemIdOf(_resource); }

std::string ConvoyAmountRow::MaxText() const { return DataFormatEx::ToCommaString(_maxValue); }

std::vector<engine::Handle<ConvoyAmountRow>> ConvoyRows(const engine::Handle<engine::SceneObject>& container) {
  std::vector<engine::Handle<ConvoyAmountRow>> rows;
  if (!container) return rows;
  for (const auto& child : container->Children()) {
    // Children that carry no row component are passed over.
    if (auto row = child->GetComponent<ConvoyAmountRow>()) rows.push_back(row);
  }
  return rows;
}

void ClearConvoyRows(const std::vector<engine::Handle<ConvoyAmountRow>>& rows) {
  for (const auto& row : rows) {
    if (row->SelectedValue() != 0) row->SetSliderValue(0);
  }
}

std::uint64_t ShareConvoyLimit(const std::vector<engine::Handle<ConvoyAmountRow>>& rows, const ConvoyAmountRow& sender,
                               std::uint64_t limit) {
  std::uint64_t selected = 0;
  for (const auto& row : rows) selected += row->SelectedValue();
  if (selected <= limit) return selected;
  // The sender is recognised by its address, so it has to be the very object one of the handles
  // refers to.
  const auto others = std::ranges::count_if(
      rows, [&](const engine::Handle<ConvoyAmountRow>& row) { return &*row != &sender && row->SelectedValue() != 0; });
  std::int64_t visited = 0;
  for (const auto& row : rows) {
    if (selected <= limit) break;
    if (&*row == &sender || row->SelectedValue() == 0) continue;
    const float excess = static_cast<float>(selected - limit);
    // Both loops use the same test, so the divisor counts this row and those still to come and
    // stays at least 1. With a limit of 100, a sender at 60 and others at 10 and 70, the excess is
    // 40 and the first share 20; that row gives its 10, and the last one gives the remaining 30.
    const auto share = static_cast<std::uint64_t>(excess / static_cast<float>(others - visited));
    const auto cut = WithinStock(static_cast<float>(share), row->SelectedValue());
    selected -= cut;
    row->SetSliderValue(row->SelectedValue() - cut);
    ++visited;
  }
  return selected;
}

}  // namespace orbisk
