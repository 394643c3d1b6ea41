/*
 * Lists the dead units by type, lets the player choose how many of each to bring back, prices the
 * choice and hands on the order. Renew rebuilds the rows from the army manager and zeroes the
 * totals. A row's choice is settled in OnCountSliderChangeValue, which calls back into the tab's
 * Recount; typed amounts and "select all" set the choice and reach the same place through the
 * slider's rebind. Recount prices all rows as one order, and Resurrect reads the rows again when
 * it builds the request, so the rows hold the choice and the tab only its sums.
 */
#include "screens/hospital/hospital_resurrection_tab.h"

#include <algorithm>

#include "core/log.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/format/typed_amount.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/army_state_values.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/generic_window.h"
#include "ui/navigation/army_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The rules give whole gold, too coarse for one unit. The gold price of 100 units is the same
// number as one unit's price in hundredths: 60 gold per 100 units is 60 hundredths, or 0.6 gold
// each.
constexpr std::uint64_t kPricedUnits = 100;

// The gold price of bringing back the troops together now; 0 for no units.
std::uint64_t GoldPrice(const std::vector<Ref<Troop>>& troops) {
  std::uint64_t units = 0;
  // The entries must not be null here; both callers in this file build or filter their lists so.
  for (const auto& troop : troops) units += troop->Amount;
  // An empty order must stay free, so the rules aren't asked about it; without a game state there
  // are no rules to ask.
  if (units == 0 || !Game::HasState()) return 0;
  return Game::Requirements().ValidateCombatUnitRequirementForResurrect(troops, Game::TimeSource().Now()).GoldPrice();
}

// The gold price of bringing back `amount` units of the type now; 0 for no units.
std::uint64_t GoldPrice(const CombatUnitType& type, std::uint64_t amount) {
  // The type is copied into a troop of its own, so pricing leaves the caller's type untouched.
  auto troop = MakeRef<Troop>();
  troop->CombatUnitType = MakeRef<CombatUnitType>(type);
  troop->Amount = amount;
  return GoldPrice(std::vector<Ref<Troop>>{troop});
}

// Hundredths of a gold as grouped gold with up to two decimals ("1 234.56", "0.6").
std::string GoldText(std::uint64_t hundredths) {
  std::string text = DataFormatEx::ToCommaString(hundredths / 100);
  // The fraction is formatted as a number below 1 and loses its leading zero before it is
  // appended: 123456 splits into "1 234" and 0.56, which adds ".56". Whole amounts get no
  // decimals.
  if (const auto cents = hundredths % 100; cents != 0)
    text += DataFormatEx::ToCommaString(static_cast<double>(cents) / 100).substr(1);
  return text;
}

}  // namespace

void Hospital_ResurrectionTabItem::Describe(engine::Members<Hospital_ResurrectionTabItem>& members) {
  using Self = Hospital_ResurrectionTabItem;
  members.Property("WarriorName", &Self::WarriorName)
      .Property("WarriorSprite", &Self::WarriorSprite)
      .Property("ResurrectCostPerUnitInGold", &Self::ResurrectCostPerUnitInGold)
      .Property("ResurrectCostTotalInGold", &Self::ResurrectCostTotalInGold)
      .Property("AvailableCountValue", &Self::AvailableCountValue)
      .ForCode()
      .Property("SelectedCount", &Self::SelectedCount, &Self::SetSelectedCount)
      .Property("SelectedSlider", &Self::SelectedSlider, &Self::OnCountSliderChangeValue)
      .Property("MaxValueSlider", &Self::MaxValueSlider)
      .Property("AmountToResurrect", [](const Self& self) { return self.AmountToResurrect; })
      .ForCode()
      .Property("SelectedToResurrect", [](const Self& self) { return self.SelectedToResurrect; })
      .ForCode()
      .Property("UnitCostToResurrectInGold", [](const Self& self) { return self.UnitCostToResurrectInGold; })
      .ForCode()
      .Property("TotalCostToResurrectInGold", [](const Self& self) { return self.TotalCostToResurrectInGold; })
      .ForCode()
      .Action("AvailableCount", &Self::AvailableCount)
      .Action("AvailableCountText", &Self::AvailableCountText)
      .ForCode()
      .Action("SelectAll", &Self::SelectAll)
      .Action("OnCountSliderChangeValue", &Self::OnCountSliderChangeValue)
      .ForCode();
}

void Hospital_ResurrectionTabItem::Initialize(const Ref<Troop>& troop, std::uint64_t hundredths) {
  CurrentTroop = troop;
  AmountToResurrect = troop ? troop->Amount : 0;
  // Sums are made from this whole number; the float beside it is only a value to read and would
  // gather rounding errors when multiplied.
  _unitHundredths = hundredths;
  UnitCostToResurrectInGold = static_cast<float>(hundredths) * 0.01f;
  RebindAll();
}

void Hospital_ResurrectionTabItem::OnCountSliderChangeValue(float value) {
  // A slider's float can round above the row's amount: the choice never exceeds what lies dead.
  const auto chosen = value > 0 ? static_cast<std::uint64_t>(value) : 0;
  // Above 16777216 a float can't hold every whole number: an amount of 16777219 becomes 16777220
  // on the slider, and the minimum brings it back. Fractions were already cut off, so 7.9 chooses
  // 7.
  SelectedToResurrect = std::min(chosen, AmountToResurrect);
  // At 60 hundredths a unit, 7 units make 420, shown as 4.2 gold. The product is taken in whole
  // hundredths and divided once.
  TotalCostToResurrectInGold = static_cast<double>(_unitHundredths * SelectedToResurrect) / 100;
  // The tab reads SelectedToResurrect from the row during this call, so the choice must be stored
  // before it. Rows without a listener simply skip it.
  if (OnCountChange) OnCountChange();
  RebindAll();
}

void Hospital_ResurrectionTabItem::SetSelectedCount(const std::string& text) {
  // The field shows the amount grouped ("1 200"); the separators go before the digits are read.
  SelectedToResurrect = TypedAmount::ParseClamped(text, AmountToResurrect);
  // This moves the slider, whose change then prices the amount and tells the tab. Without it the
  // typed number would stand in the row while the total stayed as it was.
  RaisePropertyChanged("SelectedSlider");
}

void Hospital_ResurrectionTabItem::SelectAll() {
  SelectedToResurrect = AmountToResurrect;
  // The rebind carries the full amount to the slider, and the price and the tab's total follow
  // from the slider's change.
  RebindAll();
}

std::string Hospital_ResurrectionTabItem::WarriorName() const {
  return CurrentTroop && CurrentTroop->CombatUnitType
             ? CombatUnitTypeEx::GetLocalizedName(*CurrentTroop->CombatUnitType)
             : std::string();
}

IconPreloader::Sprite Hospital_ResurrectionTabItem::WarriorSprite() const {
  return CurrentTroop && CurrentTroop->CombatUnitType
             ? WidgetServices::Icons().LoadIcon(*CurrentTroop->CombatUnitType, false)
             : nullptr;
}

std::string Hospital_ResurrectionTabItem::ResurrectCostPerUnitInGold() const { return GoldText(_unitHundredths); }

std::string Hospital_ResurrectionTabItem::ResurrectCostTotalInGold() const {
  // The row's total is exact: 250 units at 60 hundredths are 15000, shown as 150. Only the tab's
  // total is rounded to whole gold.
  return GoldText(_unitHundredths * SelectedToResurrect);
}

std::string Hospital_ResurrectionTabItem::AvailableCountValue() const {
  return DataFormatEx::ToCommaString(AmountToResurrect);
}

std::string Hospital_ResurrectionTabItem::SelectedCount() const {
  return DataFormatEx::ToCommaString(SelectedToResurrect);
}

std::string Hospital_ResurrectionTabItem::AvailableCount(const std::string& localizationId) const {
  return Format(LocalizationTerms::Get(localizationId), DataFormatEx::ToCommaString(AmountToResurrect));
}

std::string Hospital_ResurrectionTabItem::AvailableCountText(const std::string& localizationId) const {
  // Passes empty text where AvailableCount passes the number, so the term is formatted without an
  // amount.
  return Format(LocalizationTerms::Get(localizationId), std::string());
}

void Hospital_ResurrectionTab::Describe(engine::Members<Hospital_ResurrectionTab>& members) {
  using Self = Hospital_ResurrectionTab;
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_scroll", &Self::_scroll)
      .Property("HaveWarriorsForRessurection", &Self::HaveWarriorsForRessurection)
      .Property("HasChoice", &Self::HasChoice)
      .Property("SelectedAndTotalLabel", &Self::SelectedAndTotalLabel)
      .Property("GoldCostLabel", &Self::GoldCostLabel)
      .Property("SelectedProgress", &Self::SelectedProgress)
      .Property("IsBuilding", &Self::IsBuilding)
      .ForCode()
      .Action("SelectAll", &Self::SelectAll)
      .Action("Resurrect", &Self::Resurrect);
}

std::string Hospital_ResurrectionTab::SelectedAndTotalLabel() const {
  return DataFormatEx::ToCommaString(countSelected) + "/" + DataFormatEx::ToCommaString(countTotal);
}

std::string Hospital_ResurrectionTab::GoldCostLabel() const { return DataFormatEx::ToCommaString(costInGold); }

float Hospital_ResurrectionTab::SelectedProgress() const {
  // With no dead units the bar stands at 0 instead of dividing by zero; 30 chosen of 120 give
  // 0.25.
  return countTotal == 0 ? 0.0f : static_cast<float>(countSelected) / static_cast<float>(countTotal);
}

bool Hospital_ResurrectionTab::IsBuilding() const {
  const auto* window = ParentWindow();
  return window && window->WindowType == TutorialWindowKind::Hospital;
}

void Hospital_ResurrectionTab::ActivateCore(const std::any&) {
  AnItemsPanel::PinToTop(_itemsContainer);
  // The scroll reset takes three steps: the first opening asks for it here, OnEnabled schedules
  // it, and OnEndOfFrame carries it out once and clears both flags. Later openings keep the
  // player's place in the list.
  if (IsFirstTimeOpened()) {
    _needResetScroll = true;
    SetFirstTimeOpened(false);
  }
  State().UserArmy().ListenArmyChange(Activation(), [this](const Ref<CityArmyChangedNotification>&) { Renew(); });
  Renew();
}

void Hospital_ResurrectionTab::OnEnabled() {
  AnItemsTab::OnEnabled();
  if (_needResetScroll) _resetAtEndOfFrame = true;
}

void Hospital_ResurrectionTab::OnEndOfFrame() {
  if (!_resetAtEndOfFrame) return;
  _resetAtEndOfFrame = false;
  _needResetScroll = false;
  // Only the vertical position is set; the horizontal one is read back and kept.
  if (_scroll) _scroll->SetNormalizedPosition({_scroll->NormalizedPosition().x, 1});
}

void Hospital_ResurrectionTab::Renew() {
  // The totals start from zero because the rows add their amounts to countTotal as they are
  // filled. A renewal also drops the counted choice and its price.
  countTotal = 0;
  countSelected = 0;
  costInGold = 0;
  deadArmy = State().UserArmy().DeadArmy();
  // Entries without a troop or type go first: the sort, the pricing and the row filler below all
  // dereference both.
  std::erase_if(deadArmy, [](const Ref<Troop>& troop) { return !troop || !troop->CombatUnitType; });
  // Orders by kind, then by tier within a kind: kind 2 tier 1, kind 1 tier 3, kind 1 tier 1 come
  // out as 1/1, 1/3, 2/1. Being stable, the sort leaves equal entries in the order they arrived.
  std::ranges::stable_sort(deadArmy, [](const Ref<Troop>& a, const Ref<Troop>& b) {
    const auto& left = *a->CombatUnitType;
    const auto& right = *b->CombatUnitType;
    if (left.Kind != right.Kind) return left.Kind < right.Kind;
    return ArmyStates::GetTier(left) < ArmyStates::GetTier(right);
  });
  // The handles of the former rows are dropped before the refill collects the new ones, or a row
  // could be counted twice.
  _units.clear();
  if (_itemTemplate) {
    RefillItems<Hospital_ResurrectionTabItem, Ref<Troop>>(
        _itemTemplate, deadArmy, [this](Hospital_ResurrectionTabItem& row, const Ref<Troop>& troop) {
          row.Initialize(troop, GoldPrice(*troop->CombatUnitType, kPricedUnits));
          row.OnCountChange = [this] { Recount(); };
          _units.push_back(engine::HandleOf(row));
          countTotal += troop->Amount;
        });
  }
  RebindAll();
}

void Hospital_ResurrectionTab::Recount() {
  countSelected = 0;
  // The choice is priced as one order, as the resurrection is checked and charged: the rows' exact prices add up to
  // it before its rounding.
  std::vector<Ref<Troop>> chosen;
  for (const auto& row : _units) {
    if (!row || !row->CurrentTroop || row->SelectedToResurrect == 0) continue;
    countSelected += row->SelectedToResurrect;
    // A new troop carries the chosen amount, because the row's own troop holds the number of dead
    // and is shared with deadArmy.
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = row->CurrentTroop->CombatUnitType;
    troop->Amount = row->SelectedToResurrect;
    chosen.push_back(std::move(troop));
  }
  // Pricing the rows apart would overcharge: one unit at 0.6 and one at 0.7 make 1.3, which is 1
  // gold as one order, but 2 if each row were raised to the minimum of 1.
  costInGold = GoldPrice(chosen);
  RebindAll();
}

void Hospital_ResurrectionTab::SelectAll() {
  for (const auto& row : _units) {
    if (row) row->SelectAll();
  }
  RebindAll();
}

void Hospital_ResurrectionTab::Resurrect() {
  auto request = MakeRef<MultipleTroopsRequest>();
  std::uint64_t chosen = 0;
  for (const auto& row : _units) {
    if (!row || !row->CurrentTroop) continue;
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = row->CurrentTroop->CombatUnitType;
    troop->Amount = row->SelectedToResurrect;
    chosen += troop->Amount;
    request->Troops.push_back(troop);
  }
  // Rows left at zero are in the request too, so its length doesn't show whether anything was
  // chosen; the sum does.
  if (chosen == 0) return;
  const auto& orders = ArmyOrders::Current();
  if (!orders.resurrect) {
    Log::Warning("No entry takes the resurrection order; nothing is sent");
    return;
  }
  orders.resurrect(request);
  // Logged once the order has been handed on, so an order that finds no taker leaves no event. The
  // log doesn't wait for the server's answer.
  for (const auto& troop : request->Troops) {
    const auto& type = troop->CombatUnitType;
    Analytics::LogArmyEvent(Analytics::ArmyResurrect, troop->Amount, type ? type->Kind : CombatUnitKind::UnknownType,
                            type ? ArmyStates::GetTier(*type) : 0, ActionKind::ForGold);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Hospital_ResurrectionTabItem)
ORBISK_REGISTER_COMPONENT(orbisk::Hospital_ResurrectionTab)
