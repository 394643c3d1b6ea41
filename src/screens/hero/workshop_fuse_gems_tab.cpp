/*
 * Runs the tab where gems of one kind and rarity are fused into one of the next rarity, and its PC
 * form, which adds a list of equipment. What the template reads is derived from the pick:
 * _selectedGem, the level descriptors beside it and _selectedGemState. SetGemState works these out
 * for a chosen gem, while OnFuseGemQueueChanged fills them from the queue as long as a fusion
 * runs. Renew then brings pick and list in line with the inventory. _gems and _gemDictionary run
 * in parallel, one entry a gem kind, so a change to the first calls for rebuilding the second.
 */
#include "screens/hero/workshop_fuse_gems_tab.h"

#include <algorithm>

#include "core/frame_dispatcher.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "screens/hero/place_tweens.h"
#include "screens/hero/workshop_inlay_tabs.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_forge_queue.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/infinite_scroll_filler.h"
#include "ui/lists/list_row.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using GemState = SelectedGemsState;

// Makes an item apart from the inventory, with a count the caller decides: 0 for a result only
// previewed, 1 for the result of a running fusion, kFused for its ingredients.
Ref<InventoryItem> ItemOf(const std::string& id, std::uint64_t count) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = id;
  item->Count = count;
  return item;
}

std::string RarityName(ItemRarityKind rarity) { return LocalizationExt::GetLocalizedName(rarity); }

}  // namespace

using Self = Workshop_FuseGemsTab;

// The strings are the names the members go by outside C++. The compiler does not check them
// against the member beside them, so a renamed method keeps its old string until that is changed
// too.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_fuseTimerWidget", &Self::_fuseTimerWidget)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_onChangeEffect", &Self::_onChangeEffect)
      .ForCode()
      .Field("_tweenScaleObjects", &Self::_tweenScaleObjects)
      .Field("_tweenAlphaObjects", &Self::_tweenAlphaObjects)
      .Property("Gems", &Self::Gems)
      .ForCode()
      .Property("HaveGems", &Self::HaveGems)
      .Property("IsFuseButtonInteractable", &Self::IsFuseButtonInteractable)
      .Action("GemIcon", &Self::GemIcon)
      .Action("HaveGem", &Self::HaveGem)
      .ForCode()
      .Property("ResultGemIcon", &Self::ResultGemIcon)
      .Property("ResultGemName", &Self::ResultGemName)
      .ForCode()
      .Property("ResultGemRarityText", &Self::ResultGemRarityText)
      .ForCode()
      .Property("FuseTime", &Self::FuseTime)
      .Property("FuseSilverCost", &Self::FuseSilverCost)
      .Property("FuseGoldCost", &Self::FuseGoldCost)
      .Property("GemSelected", &Self::GemSelected)
      .ForCode()
      .Property("FuseProcess", &Self::FuseProcess)
      .Property("CanFuse", &Self::CanFuse)
      .ForCode()
      .Property("CanDismantle", &Self::CanDismantle)
      .Property("IsCanFuseForGold", &Self::IsCanFuseForGold)
      .Property("FusedGemIcon", &Self::FusedGemIcon)
      .ForCode()
      .Property("FusedGemName", &Self::FusedGemName)
      .ForCode()
      .Property("FusedGemRarity", &Self::FusedGemRarity)
      .ForCode()
      .Property("Gem1Text", &Self::Gem1Text)
      .Property("ResultGemText", &Self::ResultGemText)
      .Property("GemInRarity", &Self::GemInRarity)
      .Property("GemOutRarity", &Self::GemOutRarity)
      .Property("SelectedGemState", &Self::SelectedGemState)
      .Action("NeedUprgadeWorkshop", &Self::NeedUprgadeWorkshop)
      .Property("RarityFilter", &Self::RarityFilter)
      .ForCode()
      .Action("IsRarityChoosen", &Self::IsRarityChoosen)
      .Property("ReverseFilter", &Self::ReverseFilter)
      .ForCode()
      .Action("Fuse", &Self::Fuse)
      .Action("FuseForGold", &Self::FuseForGold)
      .Action("DismantleRelicGem", &Self::DismantleRelicGem)
      .Action("SortByRarity", &Self::SortByRarity)
      .ForCode()
      .Action("SortClick", &Self::SortClick)
      .Action("ShowInfoNotEnough", &Self::ShowInfoNotEnough)
      .Action("ShowFusedGemInfo", &Self::ShowFusedGemInfo)
      .Action("UnselectGem", &Self::UnselectGem)
      .ForCode();
}

// With a game state and a workshop in the city the tab opens for that workshop's cell, otherwise
// with no cell at all. Both ways lead to tab 1 of the workshop window.
bool Self::Open() {
  if (Game::HasState()) {
    if (const auto cell = Game::State().City().GetCellId(BuildingType::Workshop)) {
      CityCellId id;
      id.Id = *cell;
      return Open(id);
    }
  }
  return WidgetServices::OpenTab(WindowId::Workshop, 1, {});
}

bool Self::Open(const CityCellId& cellId) {
  // The id is copied into a Ref of its own, so the caller's may go out of scope once this returns.
  return WidgetServices::OpenTab(WindowId::Workshop, 1, MakeRef<CityCellId>(cellId));
}

// ---- What the template reads.

Collection Self::Gems() const { return Collection::Of(_gems); }

bool Self::IsFuseButtonInteractable() const { return _selectedGem && _selectedGem->Count >= kFused; }

// Places fill from index 0: with a count of 2, indexes 0 and 1 give the icon and index 2 gives
// nullptr. A running fusion fills every place whatever the count, since Renew puts the inventory's
// entry into _selectedGem and that may already lack the spent gems.
IconPreloader::Sprite Self::GemIcon(std::int32_t index) const {
  if (_selectedGemState == GemState::InFuse)
    return _selectedGem ? WidgetServices::Icons().LoadIcon(*_selectedGem) : nullptr;
  if (!_selectedGem || index < 0 || static_cast<std::uint64_t>(index) >= _selectedGem->Count) return nullptr;
  return WidgetServices::Icons().LoadIcon(*_selectedGem);
}

// Keeps the same count rule as GemIcon. Change both together, or a place may count as filled
// without having an icon.
bool Self::HaveGem(std::int32_t index) const {
  return _selectedGemState == GemState::InFuse ||
         (_selectedGem && index >= 0 && static_cast<std::uint64_t>(index) < _selectedGem->Count);
}

// Empty also when the workshop is too low for the pick, since SetGemState then drops
// _nextLevelGem.
IconPreloader::Sprite Self::ResultGemIcon() const {
  return _selectedGem && _nextLevelGem ? WidgetServices::Icons().LoadIcon(*_nextLevelGem) : nullptr;
}

std::string Self::ResultGemName() const {
  return _nextLevelGem ? InventoryItemEx::GetLocalizedName(Game::Data(), *_nextLevelGem) : std::string();
}

std::string Self::ResultGemRarityText() const {
  return _nextLevelGem ? RarityName(ItemId(_nextLevelGem->Itemid).Rarity()) : std::string();
}

// Prices and time show for a result that may be fused (or for nothing picked), else "0".
bool Self::PricesShown() const {
  // True also means that _nextLevelItemInfo is set, which the three readers below rely on when
  // they dereference it. A pick the workshop is too low for can still show its prices: SetGemState
  // drops _nextLevelGem then, but keeps _nextLevelItemInfo.
  return _selectedGemState != GemState::SelectedIsMaxLevel && _selectedItemInfo && _nextLevelItemInfo &&
         (!_selectedGem || _selectedGem->Count >= kFused);
}

std::string Self::FuseTime() const {
  if (!PricesShown()) return "0";
  // The descriptor's time is shortened by the player's FuseSpeedPercent boosts, while the prices
  // below are shown as the descriptor has them.
  const auto seconds =
      BoostBagEx::DecreaseByPercent(State().BoostsBag(), _nextLevelItemInfo->FuseTime, {BoostKind::FuseSpeedPercent});
  return DataFormatEx::ToTimeString(seconds, false);
}

std::string Self::FuseSilverCost() const {
  return PricesShown() ? DataFormatEx::ToCommaString(_nextLevelItemInfo->FusePriceInSilver) : "0";
}

std::string Self::FuseGoldCost() const {
  return PricesShown() ? std::to_string(_nextLevelItemInfo->FusePriceInGold) : "0";
}

bool Self::GemSelected() const { return _selectedGem && (FuseProcess() || _selectedGem->Count > 0); }

// Asks the queue itself and not _selectedGemState, so the two can differ until
// OnFuseGemQueueChanged has run.
bool Self::FuseProcess() const { return State().GemFuseQueue().State()->TimerId != nullptr; }

// Only a pick whose kind is not GemType::Common can be taken apart. ClearSelection leaves
// IsCanFuseForGold at its last value, so the flag means nothing without the test for a pick.
bool Self::CanDismantle() const { return _selectedGem && _selectedGem->Count > 0 && !IsCanFuseForGold; }

IconPreloader::Sprite Self::FusedGemIcon() const {
  return _gemInFuse ? WidgetServices::Icons().LoadIcon(*_gemInFuse) : nullptr;
}

std::string Self::FusedGemName() const {
  return _gemInFuse ? InventoryItemEx::GetLocalizedName(Game::Data(), *_gemInFuse) : std::string();
}

std::string Self::FusedGemRarity() const {
  return _gemInFuse ? RarityName(ItemId(_gemInFuse->Itemid).Rarity()) : std::string();
}

// "x4 name\n(rarity)" (or x1), a relic gem named as a relic, the rarity in its colour; as markup.
std::string Self::CountedName(std::int32_t count, ItemRarityKind rarity) const {
  // A pick must exist: a common one is dereferenced for its name, and both callers return early
  // without one. Of the count only 1 is told apart; another value prints x4.
  const RichText name =
      RichText::Plain(IsCanFuseForGold ? InventoryItemEx::GetLocalizedName(Game::Data(), *_selectedGem)
                                       : LocalizationTerms::RelicName());
  const RichText rarityName = LocalizationExt::GetLocalizedNameColored(rarity, UIRoot::GetRarityColor(rarity));
  return (count == 1 ? RichText::Format("x1 {0}\n({1})", name, rarityName)
                     : RichText::Format("x4 {0}\n({1})", name, rarityName))
      .Markup();
}

std::string Self::Gem1Text() const {
  if (!_selectedGem) return {};
  return CountedName(4, ItemId(_selectedGem->Itemid).Rarity());
}

std::string Self::ResultGemText() const {
  if (!_selectedGem) return {};
  // One rarity up, held at Legendary, so a Legendary pick gives Legendary again and not a value
  // past it. It is worked out from the pick's id, so the text stays when _nextLevelGem has been
  // dropped.
  const auto next = static_cast<std::int32_t>(ItemId(_selectedGem->Itemid).Rarity()) + 1;
  return CountedName(1,
                     static_cast<ItemRarityKind>(std::min(next, static_cast<std::int32_t>(ItemRarityKind::Legendary))));
}

ItemRarityKind Self::GemInRarity() const {
  return _selectedGem ? ItemId(_selectedGem->Itemid).Rarity() : ItemRarityKind::None;
}

ItemRarityKind Self::GemOutRarity() const {
  return _nextLevelGem ? ItemId(_nextLevelGem->Itemid).Rarity() : ItemRarityKind::None;
}

// The warning is red in its words, the rarity in its own colour: a label's colour would tint the rarity's too.
std::string Self::NeedUprgadeWorkshop(const std::string& localeId) const {
  // The rarity and the workshop level used below keep their last values when the pick is cleared,
  // so _selectedItemInfo tells whether they still belong to a pick.
  if (!_selectedItemInfo) return {};
  const RichText rarity =
      LocalizationExt::GetLocalizedNameColored(_nextRarityLevel, UIRoot::GetRarityColor(_nextRarityLevel));
  return RichText::Colored(RichText::Format(RichText::Term(localeId), rarity, _requirementLevelOfWorkshop),
                           Theme::Color("red"))
      .Markup();
}

// ---- The state of the pick.

std::int32_t Self::FuseCap() const {
  // The highest result the present boosts allow: SetGemState lets a gem of level L through while L
  // is below this value.
  return static_cast<std::int32_t>(State().BoostsBag().GetCurrentValue(BoostKind::GemMaxFuseRarityValue));
}

Ref<GemLevelDescriptor> Self::LevelOf(const std::string& gemId) const {
  // The kind is found by the cropped id, which its rarities share, and the level by the full id.
  // An unknown kind or a kind without such a level gives null, which makes SetGemState clear the
  // pick.
  const auto kind = Game::Data().GetGemDescriptor(ItemId(gemId).CroppedId());
  if (!kind) return nullptr;
  for (const auto& level : kind->Levels)
    if (level && level->GemId.Value() == gemId) return level;
  return nullptr;
}

// Leaves _gemInFuse alone, which OnClose and the end of a fusion clear for themselves. It does not
// rebind either, so callers do that afterwards.
void Self::ClearSelection() {
  _selectedGem = nullptr;
  _selectedItemInfo = nullptr;
  _nextLevelGem = nullptr;
  _nextLevelItemInfo = nullptr;
  _selectedGemState = GemState::NotSelected;
}

// Picks the given gem or, for null, the one chosen in the active row. It replaces an InFuse state
// too, so Renew does not call it while a fusion runs. Where it clears the pick it rebinds at once;
// on the other paths that is left to the caller.
void Self::SetGemState(const Ref<InventoryItem>& item) {
  Ref<InventoryItem> picked = item;
  if (!picked) {
    GenericItemListWidget* active = ActiveRow();
    if (!active) {
      ClearSelection();
      RebindAll();
      return;
    }
    picked = active->GetChoosenItem();
    if (!picked) {
      ClearSelection();
      RebindAll();
      return;
    }
  }
  // Only the id of the picked item matters. The count comes from the inventory as it is now, so a
  // caller may pass an item made by ItemOf with another count.
  _selectedGem = State().Inventory().GetEx(picked->Itemid.Value());
  const ItemId id(_selectedGem->Itemid);
  const auto kind = Game::Data().GetGemDescriptor(id.CroppedId());
  _nextLevelGem = nullptr;
  _nextLevelItemInfo = nullptr;
  _selectedItemInfo = LevelOf(id.Str());
  if (!kind || !_selectedItemInfo) {
    ClearSelection();
    RebindAll();
    return;
  }
  // Besides the gold fusion, this flag decides CanDismantle and whether CountedName uses the gem's
  // own name or the relic name.
  IsCanFuseForGold = kind->Type == GemType::Common;
  const std::int32_t level = _selectedItemInfo->Level;
  if (level >= kind->MaxLevel) {
    _selectedGemState = GemState::SelectedIsMaxLevel;
  } else {
    for (const auto& next : kind->Levels)
      if (next && next->Level == level + 1) _nextLevelItemInfo = next;
    if (_nextLevelItemInfo) {
      _nextLevelGem = ItemOf(_nextLevelItemInfo->GemId.Value(), 0);
      // Held apart from _nextLevelGem, because that is dropped when the workshop is too low, while
      // NeedUprgadeWorkshop must still name the rarity.
      _nextRarityLevel = ItemId(_nextLevelGem->Itemid).Rarity();
    }
    _selectedGemState = _selectedGem->Count < kFused ? GemState::SelectedButNotEnouch : GemState::SelectedCanFuse;
  }
  // With none held the state says nothing is selected, yet _selectedGem stays set, so names and
  // texts derived from it remain.
  if (_selectedGem->Count == 0) _selectedGemState = GemState::NotSelected;
  // With a cap of 2, a gem of level 1 is done here, while one of level 2 goes on, as its result
  // would be level 3. At the top level there is no result, so the workshop does not matter.
  if (level < FuseCap() || level >= kind->MaxLevel) return;
  // The workshop is too low: the first of its levels that lets this rarity be fused, 0 when none does.
  _requirementLevelOfWorkshop = 0;
  const auto workshop = Game::Data().GetDescriptorForBuilding(BuildingType::Workshop);
  for (const auto& entry : workshop->Levels) {
    if (!entry) continue;
    const bool opens = std::ranges::any_of(entry->Boosts, [&](const Ref<SimpleBoostValue>& boost) {
      // The value must match exactly: for a gem of level 2 the search stops at the first workshop
      // level in list order that has this boost at 3.
      return boost && boost->Kind == BoostKind::GemMaxFuseRarityValue &&
             static_cast<std::int64_t>(boost->Value) == level + 1;
    });
    if (opens) {
      _requirementLevelOfWorkshop = entry->Level;
      break;
    }
  }
  // This overrides the states set above, so a pick with too few gems, or none, reports the
  // workshop first.
  _nextLevelGem = nullptr;
  _selectedGemState = GemState::NotEnouchBuildingLevel;
}

std::vector<GenericItemListWidget*> Self::RowWidgets() const {
  std::vector<GenericItemListWidget*> rows;
  if (!_infiniteScroll || !_infiniteScroll->content) return rows;
  // Inactive rows are included so that switching rows off reaches the hidden ones too; ActiveRow
  // skips those by asking the object itself.
  for (const auto& widget :
       _infiniteScroll->content->GetComponentsInChildren<GenericItemListWidget>(engine::Inactive::Include))
    if (widget) rows.push_back(widget.Get());
  return rows;
}

GenericItemListWidget* Self::ActiveRow() const {
  for (auto* row : RowWidgets())
    if (row->IsActive() && row->Object().ActiveSelf()) return row;
  return nullptr;
}

void Self::SelectGem(const Ref<InventoryItem>& item) {
  for (auto* row : RowWidgets()) row->SetActive(false, 0);
  SetGemState(item);
  if (!_selectedGem) StopAllTweens();
  // The tab may be gone before this runs, so it holds a handle instead of a bare this and tests it
  // first.
  FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this)] {
    if (!self) return;
    self->ActivateTweens();
    self->RebindAll();
  });
}

void Self::UnselectGem() {
  ClearSelection();
  for (auto* row : RowWidgets()) row->SetActive(false, 0);
  StopAllTweens();
  RebindAll();
}

void Self::ActivateTweens() {
  if (!_selectedGem) {
    StopAllTweens();
    return;
  }
  // In a fusion the count may already lack the spent gems, so kFused places are animated
  // regardless of it.
  const std::uint64_t filled = _selectedGemState == GemState::InFuse ? kFused : _selectedGem->Count;
  PlaceTweens::Start(_tweenScaleObjects, _tweenAlphaObjects, filled);
}

void Self::StopAllTweens() { PlaceTweens::Stop(_tweenScaleObjects, _tweenAlphaObjects); }

// ---- The queue and the list.

void Self::OnFuseGemQueueChanged() {
  const auto& queue = State().GemFuseQueue().State();
  const std::string inFuse = queue->GemInFuse;
  if (queue->TimerId && !inFuse.empty()) {
    _nextLevelGem = ItemOf(inFuse, 1);
    _nextLevelItemInfo = LevelOf(inFuse);
    _nextRarityLevel = ItemId(inFuse).Rarity();
    // GemInFuse names the result, and the ingredient is the same kind one rarity lower: a result
    // of rarity 3 gives an ingredient of rarity 2. The max keeps a result of rarity 0 from asking
    // for -1.
    const auto below = static_cast<std::int32_t>(_nextRarityLevel) - 1;
    const std::string ingredient = ItemId(inFuse).GetWithRarity(static_cast<ItemRarityKind>(std::max(below, 0))).Str();
    _selectedItemInfo = LevelOf(ingredient);
    // The count is set to kFused for now; the Renew dispatched below replaces it with the
    // inventory's.
    _selectedGem = ItemOf(ingredient, kFused);
    IsCanFuseForGold = Game::Data().GetGemDescriptor(ItemId(inFuse).CroppedId())->Type == GemType::Common;
    _selectedGemState = GemState::InFuse;
    // This is the ingredient and not the result. The FusedGem readers show it, and the branch for
    // the fusion's end picks it again through this field.
    _gemInFuse = State().Inventory().GetEx(ingredient);
    if (_fuseTimerWidget) _fuseTimerWidget->Initialize(*queue->TimerId);
    FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this)] {
      if (self) self->ActivateTweens();
    });
  } else if (_selectedGemState == GemState::InFuse) {
    // The fusion has just ended: its ingredient stays picked, with what is left of it.
    const Ref<InventoryItem> ingredient = _gemInFuse;
    _selectedGemState = GemState::NotSelected;
    _gemInFuse = nullptr;
    SelectGem(ingredient);
  }
  // Testing the handle alone would not do: the tab can be closed and still exist, and then only
  // the ended activation stops a late Renew.
  FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this), life = Activation()] {
    if (self && !life.IsTerminated()) self->Renew();
  });
}

void Self::Renew() {
  if (_selectedGemState == GemState::InFuse) {
    // Only the pick's entry is read anew. SetGemState would replace InFuse with a state worked out
    // from the count.
    if (_selectedGem) _selectedGem = State().Inventory().GetEx(_selectedGem->Itemid.Value());
    // Opened while a fusion runs, the list is still to be made; the pick stays the fusion's.
    if (_gems.empty()) RefillGems();
    RebindAll();
    return;
  }
  // A null pick falls back to the active row here, so a row's choice survives the refresh.
  // UpdateGems has to come after RefillGems, because it looks the pick up in _gems.
  SetGemState(_selectedGem);
  RefillGems();
  UpdateGems();
  // Nothing picked: the first kind at the sorted rarity, unless the workshop lets no rarity be fused.
  if (!_selectedGem && !_gems.empty() && _sort.countFilter > 0) {
    // The first entry stands for its kind at whatever rarity was met first, so its id is
    // rewritten: with a rarityFilter of 2 the pick is that kind at rarity 2. The count passed is
    // dropped by SetGemState.
    const ItemId first(_gems.front()->Itemid);
    SelectGem(ItemOf(first.GetWithRarity(static_cast<ItemRarityKind>(_sort.rarityFilter)).Str(), _sort.countFilter));
  }
  RebindAll();
}

// One entry a gem kind held: a list made anew is sorted, one that stands keeps its order and gains new kinds last.
void Self::RefillGems() {
  // A kind held at three rarities still gives one entry, the first one met; the counts for each
  // rarity live in _gemDictionary.
  std::vector<Ref<InventoryItem>> held;
  for (const auto& gem : State().Inventory().GetGems()) {
    const auto cropped = ItemId(gem->Itemid).CroppedId();
    const auto same = [&](const Ref<InventoryItem>& other) { return ItemId(other->Itemid).CroppedId() == cropped; };
    if (std::ranges::none_of(held, same)) held.push_back(gem);
  }
  const bool fresh = _gems.empty();
  if (fresh) {
    _gems = std::move(held);
  } else {
    for (const auto& gem : held) {
      const auto cropped = ItemId(gem->Itemid).CroppedId();
      const bool listed = std::ranges::any_of(
          _gems, [&](const Ref<InventoryItem>& other) { return ItemId(other->Itemid).CroppedId() == cropped; });
      if (!listed) _gems.push_back(gem);
    }
  }
  // Must follow the change to _gems and come before SortGems, which hands both to the sort as
  // matching lists.
  RebuildGemDictionary();
  if (fresh) {
    SortGems(_sort.rarityFilter, false);
    RebuildList();
  } else if (_infiniteScroll) {
    _infiniteScroll->RefreshContent();
  }
}

void Self::RebuildGemDictionary() {
  // Row i belongs to _gems[i], and counts[r] is how many of that kind are held at rarity r, so one
  // entry covers rarities other than its own.
  _gemDictionary.clear();
  const ClientInventory& inventory = State().Inventory();
  for (const auto& entry : _gems) {
    RarityCounts row;
    const ItemId id(entry->Itemid);
    for (std::size_t rarity = 0; rarity < RarityCounts::kRarities; ++rarity)
      row.counts[rarity] = inventory.Get(id.GetWithRarity(static_cast<ItemRarityKind>(rarity)).Str());
    _gemDictionary.push_back(row);
  }
}

void Self::SortGems(std::int32_t rarity, bool withReverse) {
  // Names are taken in the present order of _gems, so names[i] belongs to _gems[i] when the sort
  // starts.
  std::vector<std::string> names;
  names.reserve(_gems.size());
  for (const auto& entry : _gems) names.push_back(ItemIdEx::GetLocalizedName(Game::Data(), ItemId(entry->Itemid)));
  Forge_MaterialsTab::Sort(_gems, _gemDictionary, names, rarity, withReverse, _sort, FuseCap());
  // The order has changed, so the counts are read again to line up with it.
  RebuildGemDictionary();
}

void Self::SortByRarity(std::int32_t rarity) {
  // Passes true for withReverse, where RefillGems passes false, so making the list anew does not
  // ask for a reversal as a click does.
  SortGems(rarity, true);
  RebuildList();
  RebindAll();
}

std::function<void()> Self::SortClick(const std::string& rarity) {
  // Parsed when the handler is made and not at the click: std::stoi throws here for text that does
  // not start with a number.
  const std::int32_t at = std::stoi(rarity);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SortByRarity(at);
  };
}

void Self::RebuildList() {
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
}

// Brings the picked kind's row into view.
void Self::UpdateGems() {
  if (!_infiniteScroll || !_selectedGem) return;
  const auto cropped = ItemId(_selectedGem->Itemid).CroppedId();
  const auto at = std::ranges::find_if(
      _gems, [&](const Ref<InventoryItem>& entry) { return ItemId(entry->Itemid).CroppedId() == cropped; });
  if (at == _gems.end()) return;
  const int k = static_cast<int>(at - _gems.begin());
  // Read once, before any move, so the tests below speak of the places as they were before a jump.
  const auto visible = _infiniteScroll->GetVisibleIndexList();
  if (visible.empty()) return;
  const int n = static_cast<int>(_gems.size());
  const int shown = static_cast<int>(visible.size());
  const bool isVisible = std::ranges::find(visible, k) != visible.end();
  const bool isLast = k == visible.back();
  // Such an entry has less than a full page from it to the end. With 10 entries and 4 shown these
  // are 7 to 9: entry 8, in view but not the last there, makes the list run to its end; out of
  // view, it causes a jump to entry 6 and a scroll from there.
  if (k > n - shown) {
    if (isVisible && !isLast) {
      _infiniteScroll->ScrollToListItem(n - 1, ListAnchor::End, 0, 2000);
    } else {
      if (!isLast) _infiniteScroll->GoToListItem(std::max(n - shown, 0));
      _infiniteScroll->ScrollToListItem(k, ListAnchor::Beginning, 0, 2000);
    }
  } else if (!isVisible || isLast) {
    // With the same 10 and 4, entry 3 as the last in view scrolls up without a jump, while entry 5
    // out of view jumps first. Entry 2, between the first and last in view, stays where it is.
    if (!isLast) _infiniteScroll->GoToListItem(k);
    _infiniteScroll->ScrollToListItem(k, ListAnchor::Beginning, 0, 2000);
  }
  // Away from the list's tail, a first visible entry that is not also the last gets no move above,
  // so it is lined up here.
  if (k == visible.front()) _infiniteScroll->ScrollToListItem(k, ListAnchor::Beginning, 0, 2000);
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  // An index past the list gives the view back untouched.
  if (index < 0 || static_cast<std::size_t>(index) >= _gems.size()) return view;
  const auto& entry = _gems[static_cast<std::size_t>(index)];
  return SetUpListRow(
      _infiniteScroll.Get(), _itemTemplate, view, {TemplateHeight(_itemTemplate)}, [&](GenericItemListWidget& widget) {
        // The item is read from the inventory for each row set up, since an entry of _gems may
        // date from an earlier refill.
        widget.Init(*State().Inventory().GetEx(entry->Itemid.Value()),
                    [self = engine::HandleOf(*this)](const Ref<InventoryItem>& item) {
                      if (self) self->SelectGem(item);
                    });
        const bool picked =
            _selectedGem && ItemId(_selectedGem->Itemid).CroppedId() == ItemId(entry->Itemid).CroppedId();
        // A row stands for a whole kind, so the match is by cropped id and the pick's rarity goes
        // along: a pick of rarity 2 gives SetActive(true, 2).
        widget.SetActive(picked, picked ? static_cast<std::int32_t>(ItemId(_selectedGem->Itemid).Rarity()) : 0);
      });
}

// ---- Fusing.

bool Self::CheckFusePossibility() const {
  // Too few gems or a rarity above Epic end quietly; only the workshop's cap shows an error.
  if (!_selectedGem || _selectedGem->Count < kFused) return false;
  const auto rarity = static_cast<std::int32_t>(ItemId(_selectedGem->Itemid).Rarity());
  if (rarity > static_cast<std::int32_t>(ItemRarityKind::Epic)) return false;
  // The cap is held against the result's rarity: a pick of rarity 2 needs a cap of at least 3.
  if (State().BoostsBag().GetCurrentValue(BoostKind::GemMaxFuseRarityValue) < static_cast<std::uint64_t>(rarity + 1)) {
    WidgetServices::ShowError(ErrorMessageId::GemFuseRarityTooHigh);
    return false;
  }
  return true;
}

void Self::Fuse() { SendFuse(false); }
void Self::FuseForGold() { SendFuse(true); }

void Self::SendFuse(bool forGold) {
  if (!CheckFusePossibility()) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<GemId>();
  request->Id = _selectedGem->Itemid.Value();
  // Copied because the pick may change before the reply comes; the reply compares against this id
  // and logs it.
  const ItemId id(_selectedGem->Itemid);
  auto reply = forGold ? rpc->FuseForGold(request) : rpc->FuseGems(request);
  reply->Then(Activation(), [this, id, forGold](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    // The display changes here only for gold; a timed fusion is shown by OnFuseGemQueueChanged
    // once the queue changes.
    if (forGold) {
      // The count is lowered only if the same gem is still picked. It is unsigned, so below kFused
      // it goes to 0 instead of wrapping round to a huge number.
      if (_selectedGem && ItemId(_selectedGem->Itemid) == id)
        _selectedGem->Count = _selectedGem->Count >= kFused ? _selectedGem->Count - kFused : 0;
      if (_onChangeEffect) _onChangeEffect->Play();
      RebindAll();
    }
    Analytics::LogFuseGemEvent(std::string(id.CroppedId()), id.Rarity(),
                               State().City().GetEffectiveLevelOfBuilding(BuildingType::Workshop), forGold);
  });
}

void Self::DismantleRelicGem() {
  // Nothing is sent until the player accepts. The popup may outlast the tab, hence the handle in
  // the handler.
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                            YesNoContent::Data{.content = LocalizationTerms::DismantRerelicContent(),
                                               .title = LocalizationTerms::AttentionTitle(),
                                               .acceptEvent = [self = engine::HandleOf(*this)] {
                                                 if (self) self->DismantleItem();
                                               }});
}

void Self::DismantleItem() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // The pick is read when the player accepts, not when the dialog opened, so it may have been
  // cleared in between; then nothing is sent.
  if (!rpc || !_selectedGem) return;
  auto request = MakeRef<GemId>();
  request->Id = _selectedGem->Itemid.Value();
  rpc->TakeRelicGemApart(request)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    // After a successful dismantling the player is taken back a step; a tab without a window or
    // manager just stays.
    GenericWindow* window = ParentWindow();
    if (window && window->Manager()) window->Manager()->Back();
  });
}

void Self::ShowInfoNotEnough() { WidgetServices::OpenPopup(PopupId::NotEnoughGemsPopup, {}); }

void Self::ShowFusedGemInfo() {
  // Prefers the result, which during a fusion is the gem being made, and falls back to the
  // ingredient kept in _gemInFuse.
  const Ref<InventoryItem>& gem = _nextLevelGem ? _nextLevelGem : _gemInFuse;
  if (!gem) return;
  WidgetServices::OpenPopup(PopupId::GemInfoPopUp, GemInfoData{.Gem = gem});
}

// ---- Life.

void Self::ActivateCore(const std::any&) {
  State().GemFuseQueue().ListenQueueChanged(Activation(), [this] { OnFuseGemQueueChanged(); });
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    // Changes without a gem are ignored, which spares the list a refresh. Empty ids are sorted out
    // before ItemId reads them.
    const bool gems =
        changed && std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
          return item && !item->Itemid.Value().empty() && ItemId(item->Itemid.Value()).Kind() == ItemKind::Gem;
        });
    if (gems) Renew();
  });
  // An empty _gems makes RefillGems sort the list afresh. On the way back the entries are kept,
  // and with them the order the player left.
  if (HistoryMovingForward()) _gems.clear();
  // Called by hand once to take in a fusion already running; it also dispatches the first Renew.
  OnFuseGemQueueChanged();
  // The dispatched Renew comes later, so until then the rows are made from _gems as it stands:
  // empty after moving forward, the kept entries on the way back.
  if (!_selectedGem && !ActiveRow()) RebuildList();
  MakeBindReadyAndRebindAll();
}

void Self::OnClose() {
  // The next list made anew is sorted by rarity 0 again. _gems itself is kept, for a return
  // through the history.
  _sort.rarityFilter = 0;
  for (auto* row : RowWidgets()) row->SetActive(false, 0);
  ClearSelection();
  _gemInFuse = nullptr;
  StopAllTweens();
  RebindAll();
  Tab::OnClose();
}

// ---- The PC tab.

void Workshop_FuseGemsStandaloneTab::Describe(engine::Members<Workshop_FuseGemsStandaloneTab>& members) {
  members.Base<Workshop_FuseGemsTab>()
      .Field("_workshopTypeSeparatorTemplate", &Workshop_FuseGemsStandaloneTab::_workshopTypeSeparatorTemplate)
      .Field("_equipmentInfoTemplate", &Workshop_FuseGemsStandaloneTab::_equipmentInfoTemplate)
      .Field("_infiniteScrollFiller", &Workshop_FuseGemsStandaloneTab::_infiniteScrollFiller)
      .Field("_equipmentInfiniteScroll", &Workshop_FuseGemsStandaloneTab::_equipmentInfiniteScroll)
      .Property("HaveItems", &Workshop_FuseGemsStandaloneTab::HaveItems);
}

// An index outside _items gives type 0, so the filler gets an answer for it too.
int Workshop_FuseGemsStandaloneTab::GetEquipmentItemType(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < _items.size() ? WorkshopEquipmentRows::TypeOf(_items[index])
                                                                       : 0;
}

engine::Handle<engine::SceneObject> Workshop_FuseGemsStandaloneTab::GetListEquipmentItem(
    int index, int, const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return view;
  return WorkshopEquipmentRows::View(_items[static_cast<std::size_t>(index)], view, _workshopTypeSeparatorTemplate,
                                     _equipmentInfoTemplate, _equipmentInfiniteScroll);
}

void Workshop_FuseGemsStandaloneTab::ActivateCore(const std::any& data) {
  // The callbacks read _items at the time they are called, so they can be set before the list is
  // built below.
  if (_infiniteScrollFiller) {
    _infiniteScrollFiller->Init(
        [this](int index, int type, const engine::Handle<engine::SceneObject>& view) {
          return GetListEquipmentItem(index, type, view);
        },
        [this] { return GetEquipmentItemCount(); }, [this](int index) { return GetEquipmentItemType(index); });
  }
  // Taken from the inventory as it is on activation; the gem listener in the base class renews the
  // gem list, not these rows.
  _items = WorkshopEquipmentRows::Build(State().Inventory(), Game::Data(), WorkshopEquipmentRows::kAllKinds);
  Workshop_FuseGemsTab::ActivateCore(data);
  // Has to follow the building of _items, as the filler takes count, types and views from it.
  if (_equipmentInfiniteScroll && _infiniteScrollFiller)
    _equipmentInfiniteScroll->RebuildContent(*_infiniteScrollFiller);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Workshop_FuseGemsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Workshop_FuseGemsStandaloneTab)
