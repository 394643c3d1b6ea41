// The hospital's resurrection: the dead units by type, an amount of each chosen with a slider or a typed number, the
// gold price per unit and in total, and the order, which the city's orders check and send paid in gold.
//
// The rules price an order as one sum, rounded down to whole gold once (and at least 1 gold for any units). A row
// therefore shows its exact share of that sum, in hundredths of a gold as a unit's price is, and only the order's
// total is rounded: the rows add up to the total before its one rounding.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

namespace engine::ui {
class ScrollView;
}

class Hospital_ResurrectionTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Hospital_ResurrectionTabItem>& members);

  Hospital_ResurrectionTabItem() = default;
  // A copy has no listener and no troop.
  Hospital_ResurrectionTabItem(const Hospital_ResurrectionTabItem& other) : BindableBehaviour(other) {}

  // Called when the row's choice changes; the tab that made the row sets it.
  std::function<void()> OnCountChange;
  std::uint64_t AmountToResurrect = 0;
  std::uint64_t SelectedToResurrect = 0;
  float UnitCostToResurrectInGold = 0;
  // The exact price of the units chosen, unrounded.
  double TotalCostToResurrectInGold = 0;
  Ref<Troop> CurrentTroop;

  // `hundredths` is the price of one unit in hundredths of a gold (the rules' price of a hundred units).
  void Initialize(const Ref<Troop>& troop, std::uint64_t hundredths);
  void SelectAll();
  // The slider's value changed, by the player or by a rebind: the choice follows it, priced.
  void OnCountSliderChangeValue(float value);

  std::string WarriorName() const;
  IconPreloader::Sprite WarriorSprite() const;
  std::string ResurrectCostPerUnitInGold() const;
  std::string ResurrectCostTotalInGold() const;
  std::string AvailableCountValue() const;
  std::string SelectedCount() const;
  // A typed amount: the slider moves to it and prices it.
  void SetSelectedCount(const std::string& text);
  float SelectedSlider() const { return static_cast<float>(SelectedToResurrect); }
  float MaxValueSlider() const { return static_cast<float>(AmountToResurrect); }
  std::string AvailableCount(const std::string& localizationId) const;
  std::string AvailableCountText(const std::string& localizationId) const;

 private:
  std::uint64_t _unitHundredths = 0;
};

class Hospital_ResurrectionTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Hospital_ResurrectionTab>& members);

  Hospital_ResurrectionTab() = default;
  Hospital_ResurrectionTab(const Hospital_ResurrectionTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate), _scroll(other._scroll) {}

  engine::Handle<Hospital_ResurrectionTabItem> _itemTemplate;
  engine::Handle<engine::ui::ScrollView> _scroll;

  bool HaveWarriorsForRessurection() const { return countTotal != 0; }
  // Resurrect acts only on a choice: without one its button is off.
  bool HasChoice() const { return countSelected != 0; }
  std::string SelectedAndTotalLabel() const;
  std::string GoldCostLabel() const;
  float SelectedProgress() const;
  bool IsBuilding() const;

  void SelectAll();
  void Resurrect();

  const std::vector<Ref<Troop>>& DeadArmy() const noexcept { return deadArmy; }
  std::uint64_t CountSelected() const noexcept { return countSelected; }
  std::uint64_t CostInGold() const noexcept { return costInGold; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  void OnEnabled() override;
  void OnEndOfFrame() override;

 private:
  void Renew();
  void Recount();

  std::vector<Ref<Troop>> deadArmy;
  std::uint64_t countTotal = 0;
  std::uint64_t countSelected = 0;
  std::uint64_t costInGold = 0;
  bool _needResetScroll = false;
  bool _resetAtEndOfFrame = false;
  std::vector<engine::Handle<Hospital_ResurrectionTabItem>> _units;
};

}  // namespace orbisk
