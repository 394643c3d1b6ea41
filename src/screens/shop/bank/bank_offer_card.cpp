/*
 * Shows one bank offer and folds or unfolds its contents. InitCard sets the offer and the starting
 * state, and the bound getters compute their values from the offer, giving empty, null or false
 * without one. A toggle goes from ToggleLoot to the RefreshContent callback when one is set, and
 * the owner later calls OpenLootList to make the change. FitContents sizes the contents' mask,
 * while CardHeight gives the owner the whole card's height; both rely on the same row count, so a
 * change to one must be made in the other.
 */
#include "screens/shop/bank/bank_offer_card.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "model/format/data_format_ex.h"
#include "model/items/bank_offer_ex.h"
#include "protocol/messages.h"
#include "screens/shop/bank/bank_bundle_content_panel.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = BankOfferCard;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("_lootContent", &Self::_lootContent)
      .Field("_lootContentMask", &Self::_lootContentMask)
      .Field("_greed", &Self::_greed)
      .Property("RibbonImage", &Self::RibbonImage)
      .Property("BackgroundImage", &Self::BackgroundImage)
      .Property("TotalGoldAmount", &Self::TotalGoldAmount)
      .Property("GoldAmount", &Self::GoldAmount)
      .Property("FreeGold", &Self::FreeGold)
      .Property("HasFreeGold", &Self::HasFreeGold)
      .Property("GoldPackImage", &Self::GoldPackImage)
      .Property("EstimatedPriceInGold", &Self::EstimatedPriceInGold)
      .Property("EstimatedProfitPercents", &Self::EstimatedProfitPercents)
      .Property("CurrentOfferTimeLeftText", &Self::CurrentOfferTimeLeftText)
      .Property("CurrentOfferTitleText", &Self::CurrentOfferTitleText)
      .Property("IsLootResizable", &Self::IsLootResizable)
      .Property("IsLootPresent", &Self::IsLootPresent)
      .Property("IsLootOpened", &Self::IsLootOpened)
      .ForCode()
      .Property("IsLootFolded", &Self::IsLootFolded)
      .Property("IsLootUnfolded", &Self::IsLootUnfolded)
      .Action("ToggleLoot", &Self::ToggleLoot)
      .Action("Click", &Self::Click);
}

std::string Self::RibbonName(std::int32_t flagColor) {
  // Keeps the name within the eight ribbons: 0 or a negative colour gives BankRibbon1, and 12
  // gives BankRibbon8.
  return "BankRibbon" + std::to_string(std::clamp(flagColor, 1, 8));
}

void Self::InitCard(const Ref<BankOffer>& offer, bool isLootOpened) {
  _item = offer;
  // OpenLootList flips the state, so it has to start from false here; a reused card that was open
  // would otherwise be folded by a request to open it.
  _isLootOpened = false;
  if (isLootOpened) OpenLootList();
  // An empty reference clears the panel, so a reused card doesn't keep the former offer's items.
  if (_lootContent) _lootContent->Initialize(_item ? _item->Items : Ref<LootBag>());
  // Needed for a folded card too, as OpenLootList has fitted the mask only when the contents start
  // open.
  FitContents();
  MakeBindReadyAndRebindAll();
}

void Self::OpenLootList() {
  // A toggle, in spite of the name: calling it twice folds the contents again.
  _isLootOpened = !_isLootOpened;
  FitContents();
  RaisePropertyChanged("IsLootOpened");
  RaisePropertyChanged("IsLootFolded");
  RaisePropertyChanged("IsLootUnfolded");
  // Runs last, so that the callback finds the new state and size in place.
  if (RefreshContent) RefreshContent();
}

void Self::Click() {
  if (OnClick) OnClick();
}

void Self::ToggleLoot() {
  // With a callback the card leaves the flip to its owner: BankCardList marks the index and calls
  // OpenLootList when its list next asks for the card. Flipping here as well would undo itself.
  if (RefreshContent) {
    RefreshContent();
    return;
  }
  OpenLootList();
}

void Self::FitContents() {
  if (!_lootContentMask) return;
  const bool present = IsLootPresent();
  _lootContentMask->SetActive(present);
  // Past this point _item and its Items are known to be non-null and the list has at least one
  // entry.
  if (!present) return;
  const int columns = Columns();
  const int items = static_cast<int>(_item->Items->Items.size());
  // Rounds up, so a part-filled last row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows
  // when unfolded. Folded contents always take one row.
  const int rows = _isLootOpened ? (items + columns - 1) / columns : 1;
  const float height = kContentsRowHeight * static_cast<float>(rows);
  // The card's column lays the mask out by its layout height.
  auto layout = _lootContentMask->GetComponent<engine::ui::LayoutElement>();
  if (!layout) layout = _lootContentMask->AddComponent<engine::ui::LayoutElement>();
  // Minimum and preferred height are set alike, so the column has no smaller height to shrink the
  // mask to.
  layout->SetMinHeight(height);
  layout->SetPreferredHeight(height);
  auto& rect = _lootContentMask->Transform();
  rect.SetSizeDelta({rect.SizeDelta().x, height});
}

int Self::Columns() const {
  // Without a grid each item counts as a row of its own.
  if (!_greed) return 1;
  // A fixed count holds before the grid has been laid out; a flexible one is known after.
  if (_greed->Constraint() == engine::ui::GridConstraint::FixedColumnCount) return _greed->ConstraintCount();
  // A flexible grid may report 0 columns before its layout; the result is a divisor in the row
  // counts, so it is kept at 1 or more.
  return std::max(1, _greed->ColumnCount());
}

float Self::CardHeight() {
  float height = kBaseHeight;
  if (IsLootPresent()) {
    const int columns = Columns();
    const int items = static_cast<int>(_item->Items->Items.size());
    const int rows = _isLootOpened ? (items + columns - 1) / columns : 1;
    // For 7 items in 3 columns this adds three row heights unfolded or one folded, and the
    // toggle's height in both cases, since the items don't fit in one row.
    height += kContentsRowHeight * static_cast<float>(rows) + (IsLootResizable() ? kToggleHeight : 0);
  }
  // Laid out, the card takes its layout's own height at the width the list gives it (a subscription's days, rewards
  // and price at their sizes), so that it ends with its contents; the estimate serves before.
  if (!Object().IsRect()) return height;
  // Must come before the sizes are read, or they would reflect the layout from before the latest
  // fold or width change.
  engine::ui::LayoutRebuilder::ForceRebuild(ObjectHandle());
  const float laidOut = engine::ui::LayoutUtility::Sizes(Object(), 1).preferred;
  // A height of 0 or less means that the layout gave no usable size, and the estimate is returned.
  return laidOut > 0 ? laidOut : height;
}

IconPreloader::Sprite Self::RibbonImage() const {
  return _item ? WidgetServices::Icons().LoadExternalSprite(RibbonName(_item->FlagColor)) : nullptr;
}

IconPreloader::Sprite Self::BackgroundImage() const {
  return _item ? WidgetServices::Icons().LoadIcon(*_item) : nullptr;
}

std::string Self::TotalGoldAmount() const {
  return _item ? DataFormatEx::ToCommaString(_item->GoldPackGold + _item->FreeGold) : std::string();
}

std::string Self::GoldAmount() const {
  return _item ? DataFormatEx::ToCommaString(_item->GoldPackGold) : std::string();
}

std::string Self::FreeGold() const { return _item ? DataFormatEx::ToCommaString(_item->FreeGold) : std::string(); }

bool Self::HasFreeGold() const { return _item && _item->FreeGold > 0; }

IconPreloader::Sprite Self::GoldPackImage() const {
  return _item ? WidgetServices::Icons().LoadGoldPackIcon(*_item) : nullptr;
}

std::string Self::EstimatedPriceInGold() const {
  return _item ? DataFormatEx::ToCommaString(_item->EstimatedPriceInGold) : std::string();
}

std::string Self::EstimatedProfitPercents() const {
  return _item ? DataFormatEx::ToCommaString(_item->EstimatedProfitPercents) + "%" : std::string();
}

std::string Self::CurrentOfferTimeLeftText() const {
  // Takes the wall clock from the player state, so that state has to exist when an offer is shown.
  return _item ? DataFormatEx::ToLocalUtcTimeString(_item->EndTimeUtc, State().WallClock()) : std::string();
}

std::string Self::CurrentOfferTitleText() const {
  // An offer without a localized title shows an empty text.
  return _item ? BankOfferEx::GetLocalizedTitle(*_item).value_or(std::string()) : std::string();
}

bool Self::IsLootResizable() const {
  if (!IsLootPresent() || !_greed) return false;
  // The toggle is of use only when one row can't hold everything: with 3 columns, 3 items give
  // false and 4 give true.
  return Columns() < static_cast<int>(_item->Items->Items.size());
}

// The guard that FitContents, CardHeight and IsLootResizable rely on before they reach through
// _item->Items.
bool Self::IsLootPresent() const { return _item && _item->Items && !_item->Items->Items.empty(); }

}  // namespace orbisk
