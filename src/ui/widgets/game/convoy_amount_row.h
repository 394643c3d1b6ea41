// ConvoyAmountRow: one resource of a convoy's amounts: its picture and name, the amount chosen by slider or typed
// (whole numbers within the row's maximum, the smaller of the stock it sends from and the convoy's limit), and the
// report of each change to its screen, which shares the convoy's limit out between its rows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class ConvoyAmountRow : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ConvoyAmountRow>& members);

  ConvoyAmountRow() = default;
  // A copy has no resource, no choice and no listener.
  ConvoyAmountRow(const ConvoyAmountRow& other) : BindableBehaviour(other) {}
  ~ConvoyAmountRow() override = default;

  void Initialize(ResourceType resourceType, std::function<void(ConvoyAmountRow&)> onValueChange,
                  std::uint64_t maxToSend);
  void Refresh();
  // Reads the stock again; the choice stays, even above the new maximum (the server's refusal tells of it).
  void RefreshMaxResourses();
  // Sets the choice from the tab, telling nobody.
  void SetSliderValue(std::uint64_t value);
  // The slider moved: the choice follows, rounded up, and the tab is told.
  void OnSliderValueChanged(float value);

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  float MaxValue() const { return static_cast<float>(_maxValue); }
  float Selected() const { return static_cast<float>(_selected); }
  void SetSelected(float value);
  std::string SelectedText() const;
  // A typed amount, its grouping dropped: the choice within the row's maximum, shown grouped by the field and the
  // slider, and told to the tab as a move of the slider is.
  void SetSelectedText(const std::string& text);
  std::string MaxText() const;
  bool SliderIsEnable() const { return _maxValue > 0; }
  std::uint64_t SelectedValue() const noexcept { return _selected; }
  void SetSelectedValue(std::uint64_t value);
  ResourceType GetResourceType() const noexcept { return _resource; }
  std::uint64_t MaxAmount() const noexcept { return _maxValue; }
  // The name of the row's number field, one per resource ("amount_Wood").
  std::string FieldName() const;

 protected:
  // What the row sends from.
  virtual Ref<InventoryItem> ReadStock() const = 0;

 private:
  // The choice within [0, the row's maximum].
  void Store(std::uint64_t value);
  // Stores the choice, shows it and tells the tab.
  void Choose(std::uint64_t value);

  std::uint64_t _maxValue = 0;
  std::uint64_t _selected = 0;
  std::uint64_t _maxToSend = 0;
  std::function<void(ConvoyAmountRow&)> _onChangeValue;
  ResourceType _resource = ResourceType::UnknownResource;
  Ref<InventoryItem> _inventoryItem;
  bool _ignoreValueChanged = false;
};

// The rows of a convoy's amounts, in their order.
std::vector<engine::Handle<ConvoyAmountRow>> ConvoyRows(const engine::Handle<engine::SceneObject>& container);
// Every row with a choice back to 0, telling nobody.
void ClearConvoyRows(const std::vector<engine::Handle<ConvoyAmountRow>>& rows);
// The shared limit of a convoy after a row changed: the excess over `limit` is taken from the other rows that hold
// something, in their order, each an equal share of what is still in excess (never more than it holds); the row that
// changed keeps its value. The sum of the rows after.
std::uint64_t ShareConvoyLimit(const std::vector<engine::Handle<ConvoyAmountRow>>& rows, const ConvoyAmountRow& sender,
                               std::uint64_t limit);

}  // namespace orbisk
