/*
 * Turns a recipe and the player's holdings into filled ingredient slots, result odds and a craft
 * request, and keeps them current while the screen is active. ActivateCore subscribes to the
 * queue, inventory and equipment, then ShowRecipe loads the descriptors and calls UpdateUI, which
 * rebuilds the view in a fixed order: queue, counts, slots, odds, bonuses, rebind. The slot ids
 * and the per-rarity counts of what is left over are shared state: a piece placed in a slot is
 * taken out of the counts, and the rarity panel puts it back while it is open. GatherRequest reads
 * the slots for the server call, and Reply turns the answer into analytics or a popup. The
 * standalone tab reuses this flow, but runs the panel's open, choose and close steps in one go for
 * each row tap.
 */
#include "screens/hero/forge_craft_tab.h"

#include <algorithm>

#include "engine/motion/ease.h"
#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_element.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_forge_queue.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/scroll_to_top.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

namespace {

// Searches the current stage, inactive objects included, and gives null when there is no manager,
// so callers test the result before using it.
UIManager* Manager() {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager ? manager.Get() : nullptr;
}

// The empty check comes first so that no ItemId is built from the text of an unfilled slot.
bool IsEquipment(const std::string& id) { return !id.empty() && ItemId(id).Kind() == ItemKind::Equipment; }

// Builds the full id of a slot's item: "ring" with rarity 3 gives "ring_3". GatherRequest compares
// this text with the ids of owned pieces, so the format must stay the same as theirs.
std::string WithRarity(const std::string& cropped, std::int32_t rarity) {
  return cropped + "_" + std::to_string(rarity);
}

}  // namespace

// ---- The odds bar.

void RarityProgressBarWidget::Describe(engine::Members<RarityProgressBarWidget>& members) {
  members.Field("_rarityArray", &RarityProgressBarWidget::_rarityArray);
}

void RarityProgressBarWidget::Init(const std::optional<CraftPercents>& percents) {
  for (std::size_t i = 0; i < _rarityArray.size(); ++i) {
    const auto& segment = _rarityArray[i];
    if (!segment) continue;
    auto layout = segment->GetComponent<engine::ui::LayoutElement>();
    // Showing the segment again matters here, because an earlier call with odds may have hidden
    // it.
    if (!percents) {
      segment->SetActive(true);
      if (layout) layout->SetFlexibleWidth(0);
      continue;
    }
    const auto found = percents->find(static_cast<ItemRarityKind>(i + 1));
    const bool shown = found != percents->end() && found->second != 0;
    segment->SetActive(shown);
    // Widths are proportional to the chances, so a rarity twice as likely gets a segment twice as
    // wide. A hidden segment keeps its old width, which is harmless because the width is set again
    // whenever it is shown.
    if (shown && layout) layout->SetFlexibleWidth(static_cast<float>(found->second * 100));
  }
}

// ---- The craft screen.

using Self = Forge_CraftItemTab;

// The strings are the names used for binding. InProgress, Filter and ItemRarityResult are also
// passed to RaisePropertyChanged as text, so renaming one of them here means changing those calls
// too.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_bonusItemTemplate", &Self::_bonusItemTemplate)
      .Field("_setBonusesContainer", &Self::_setBonusesContainer)
      .Field("_setBonusItemTemplate", &Self::_setBonusItemTemplate)
      .Field("_chooseRarityPanel", &Self::_chooseRarityPanel)
      .Field("_timer", &Self::_timer)
      .Field("_previewsContainer", &Self::_previewsContainer)
      .Field("_itemPreviewTemplate", &Self::_itemPreviewTemplate)
      .Field("_rarityProgressBars", &Self::_rarityProgressBars)
      .Field("_tweenScaleObjects", &Self::_tweenScaleObjects)
      .Field("MaterialsSlots", &Self::MaterialsSlots)
      .Field("MaterialsRaritySlots", &Self::MaterialsRaritySlots)
      .Property("EquipmentName", &Self::EquipmentName)
      .Property("EquipmentIcon", &Self::EquipmentIcon)
      .Property("SilverPrice", &Self::SilverPrice)
      .Property("CraftTime", &Self::CraftTime)
      .Property("GoldPrice", &Self::GoldPrice)
      .Property("PanelIcon", &Self::PanelIcon)
      .Property("PanelItemlRarity", &Self::PanelItemlRarity)
      .ForCode()
      .Property("ItemRarityResult", &Self::ItemRarityResult)
      .ForCode()
      .Property("InProgress", &Self::InProgress)
      .Property("IsSetItem", &Self::IsSetItem)
      .Property("BlockTitle", &Self::BlockTitle)
      .Property("SetName", &Self::SetName)
      .Property("SetDescription", &Self::SetDescription)
      .Property("ItemName", &Self::ItemName)
      .ForCode()
      .Property("ItemDescription", &Self::ItemDescription)
      .Property("SetRarity", &Self::SetRarity)
      .Action("Filter", &Self::Filter)
      .Property("SelectRarityMode", &Self::SelectRarityMode)
      .ForCode()
      .Action("GetSlotExists", &Self::GetSlotExists)
      .Action("GetSlotItemExists", &Self::GetSlotItemExists)
      .Action("GetSlotIcon", &Self::GetSlotIcon)
      .Action("GetSlotRarity", &Self::GetSlotRarity)
      .Action("GetPanelRarityItemsCount", &Self::GetPanelRarityItemsCount)
      .Action("GetPanelRarityItemAvailable", &Self::GetPanelRarityItemAvailable)
      .Action("GetRarityCraftPercent", &Self::GetRarityCraftPercent)
      .Action("OpenRarityPanelForItem", &Self::OpenRarityPanelForItem)
      .ForCode()
      .Action("ChooseItemRarity", &Self::ChooseItemRarity)
      .ForCode()
      .Action("CloseItemRarityPanel", &Self::CloseItemRarityPanel)
      .Action("CraftForTime", &Self::CraftForTime)
      .Action("CraftForGold", &Self::CraftForGold)
      .ForCode()
      .Action("SlotClick", &Self::SlotClick)
      .Action("PanelRarityClick", &Self::PanelRarityClick);
}

// The number is parsed when the handler is made, not when the slot is tapped, so text that is not
// a number throws from std::stoi at that point. The handler holds a handle instead of a bare
// pointer, and a tap after the screen is gone does nothing.
std::function<void()> Self::SlotClick(const std::string& slot) {
  const std::int32_t at = std::stoi(slot);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->OpenRarityPanelForItem(at);
  };
}

std::function<void()> Self::PanelRarityClick(const std::string& rarity) {
  const std::int32_t at = std::stoi(rarity);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->ChooseItemRarity(at);
  };
}

// A null recipe opens nothing. The recipe travels as the tab's data, and ActivateCore accepts
// exactly this Ref type.
void Self::Open(const Ref<CraftRecipeDescriptor>& recipe) {
  if (recipe) WidgetServices::OpenTab(WindowId::CraftEquipmentItem, 0, recipe);
}

// Bounds each access to the recipe's ingredient list by slot: a recipe with five ingredients gives
// 4, and no recipe gives 0.
std::size_t Self::IngredientCount() const {
  return _recipeDesc ? std::min(_recipeDesc->CroppedIngredientIds.size(), kSlots) : 0;
}

// Counts what is left after the slots took their pieces: with three held and one in a slot the
// answer is 2. It uses find because operator[] would insert an entry, which a const method cannot
// do.
std::uint32_t Self::Available(const std::string& ingredient, ItemRarityKind rarity) const {
  const auto found = _availableIngredients.find(ingredient);
  return found == _availableIngredients.end() ? 0 : found->second.Get(rarity);
}

void Self::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null for data of another type instead of throwing. The tab
  // then stays without listeners or a recipe.
  const auto* recipe = std::any_cast<Ref<CraftRecipeDescriptor>>(&data);
  if (!recipe || !*recipe) return;
  PlayerState& state = State();
  state.CraftQueue().ListenQueueChanged(Activation(), [this] { UpdateUI(); });
  state.Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    if (!_recipeDesc) return;
    const std::string product(_recipeDesc->EquipmentDescriptorCroppedId.Value());
    // UpdateUI throws away the player's own rarity picks, so it runs only for a change that
    // concerns this recipe: an item lying in a slot, the product, or an ingredient. The last two
    // are compared by cropped id, so a different rarity of the same item also counts.
    const bool touches = std::ranges::any_of(changed->Items, [&](const Ref<InventoryItem>& item) {
      if (!item) return false;
      const std::string id(item->Itemid.Value());
      return std::ranges::find(_selectedSlotItems, id) != _selectedSlotItems.end() ||
             ItemId(id).CroppedId() == product ||
             std::ranges::find(_recipeDesc->CroppedIngredientIds, std::string(ItemId(id).CroppedId())) !=
                 _recipeDesc->CroppedIngredientIds.end();
    });
    if (touches) UpdateUI();
  });
  state.Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta& delta) {
    if (!_recipeDesc) return;
    const std::string product(_recipeDesc->EquipmentDescriptorCroppedId.Value());
    // The same three tests as for the inventory, here on the piece's full id. Changes without an
    // item are passed over.
    const bool touches = std::ranges::any_of(delta.Delta, [&](const Ref<EquipmentItemDelta>& change) {
      if (!change || !change->Item) return false;
      const std::string id(change->Item->EquipmentDescriptorWithLevelCroppedId.Value());
      return std::ranges::find(_selectedSlotItems, id) != _selectedSlotItems.end() ||
             ItemId(id).CroppedId() == product ||
             std::ranges::find(_recipeDesc->CroppedIngredientIds, std::string(ItemId(id).CroppedId())) !=
                 _recipeDesc->CroppedIngredientIds.end();
    });
    if (touches) UpdateUI();
  });
  ShowRecipe(*recipe);
}

// Reached from ActivateCore and from a tap on a set preview, so it must clear what the previous
// recipe left behind. The descriptors are nulled before the lookups, so a failed lookup leaves
// null and not the old product or set.
void Self::ShowRecipe(const Ref<CraftRecipeDescriptor>& recipe) {
  _recipeDesc = recipe;
  _rarityPanelItem.reset();
  _setDescriptor = nullptr;
  _rarityPanelSlotIndex = -1;
  _equipmentDescriptor = nullptr;
  // A lookup that throws does not stop the screen. Without the product's descriptor the bonuses,
  // description and start event are skipped, but slots, odds and crafting still work from the
  // recipe. If only the set lookup throws, the product's descriptor is kept.
  try {
    _equipmentDescriptor = Game::Data().GetEquipmentItemDescriptor(recipe->EquipmentDescriptorCroppedId.Value());
    if (_equipmentDescriptor && !_equipmentDescriptor->CroppedSetId.Value().empty())
      _setDescriptor = Game::Data().GetEquipmentSetDescriptor(_equipmentDescriptor->CroppedSetId.Value());
  } catch (const std::exception&) {
  }
  // A switch through a set preview does not pass through Open, so the window is handed the new
  // recipe here.
  if (GenericWindow* window = ParentWindow()) window->SaveTabData(recipe);
  ResetScrollPosition(true);
  UpdateUI();
  ScrollToTopOnceLaidOut(*this);
  // Must follow UpdateUI, since Pulse reads the slot contents to decide whether to animate.
  for (std::size_t slot = 0; slot < kSlots; ++slot) Pulse(slot);
}

void Self::DeactivateCore() { CloseRarityPanel(true); }

// A refill closes the panel wholly: its slot, its item, its title and its back press.
void Self::CloseRarityPanel(bool keepChoice) {
  // The slot index doubles as the open flag, with -1 for closed. That lets UpdateUI and
  // DeactivateCore call this without checking first.
  if (_rarityPanelSlotIndex < 0) return;
  // While the panel is open the slot's piece is back in the counts, so closing takes one of the
  // chosen rarity out again. With counts of 3 at rarity 2 and 1 at rarity 4, choosing 4 leaves 3
  // and 0. A refill passes false because GatherIngredients counts afresh anyway.
  if (keepChoice && _rarityPanelItem) {
    auto& counts = _availableIngredients[std::string(_rarityPanelItem->CroppedId())];
    counts.Remove(_activeRarity, 1);
  }
  if (GenericWindow* window = ParentWindow()) window->ResetTitle();
  _rarityPanelItem.reset();
  _rarityPanelSlotIndex = -1;
  if (_chooseRarityPanel) _chooseRarityPanel->SetActive(false);
  // Drops the back handler that InitRarityPanelForItem installed, so a later back press no longer
  // reaches this panel.
  if (UIManager* manager = Manager()) manager->SetBackCallback(nullptr);
}

// The order of steps matters. CheckQueue sets the progress flag that FillSlots branches on,
// GatherIngredients makes the counts that FillSlots draws from, and the odds are computed from the
// filled slots. Rebinding comes last so that the bindings read finished values.
void Self::UpdateUI() {
  CloseRarityPanel(false);
  // FillSlots writes only the slots it can fill, so old ids would survive without this reset.
  _selectedSlotItems = {};
  if (_chooseRarityPanel) _chooseRarityPanel->SetActive(false);
  _inProgress = false;
  // The steps below use the recipe without testing it again.
  if (!_recipeDesc) return;
  CheckQueue();
  GatherIngredients();
  FillSlots();
  UpdateCraftingPercents();
  // The bonus rows' template stands among them.
  AnItemsPanel::ClearContainer(_itemsContainer, {_bonusItemTemplate ? _bonusItemTemplate->ObjectHandle() : nullptr});
  FillBonuses();
  MakeBindReadyAndRebindAll();
}

void Self::CheckQueue() {
  const auto& queue = State().CraftQueue().State();
  const std::string crafting(queue->CraftingEquipment);
  // The comparison ignores rarity, so any rarity of the product counts as this recipe's craft.
  // When the forge is busy with other equipment the flag stays false and the slots fill as usual;
  // the server's refusal is then handled in Reply.
  _inProgress = !crafting.empty() && ItemId(crafting).CroppedId() == _recipeDesc->EquipmentDescriptorCroppedId.Value();
  if (_inProgress && _timer && queue->CraftingTimer) _timer->Initialize(*queue->CraftingTimer);
  RaisePropertyChanged("InProgress");
}

void Self::GatherIngredients() {
  _availableIngredients.clear();
  const ClientInventory& inventory = State().Inventory();
  const auto pieces = State().Equipment().GetAllItems();
  for (std::size_t i = 0; i < IngredientCount(); ++i) {
    const std::string& ingredient = _recipeDesc->CroppedIngredientIds[i];
    // A recipe may name the same ingredient twice. It is counted once, and both slots then draw
    // from the one entry; adding it again would double what the player owns.
    if (_availableIngredients.contains(ingredient)) continue;
    RarityCountData& counts = _availableIngredients[ingredient];
    if (IsEquipment(ingredient)) {
      for (const auto& piece : pieces) {
        // Worn pieces are not offered as ingredients. GatherRequest applies the same rule when it
        // looks for the piece to send.
        if (!piece || piece->IsEquipped) continue;
        const ItemId owned(piece->EquipmentDescriptorWithLevelCroppedId);
        if (owned.CroppedId() == ingredient) counts.Add(owned.Rarity(), 1);
      }
      continue;
    }
    const ItemId id(ingredient);
    // Materials are held under a separate id for each rarity, so each rarity needs its own lookup.
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(RarityCountData::kRarities); ++r) {
      const auto held = inventory.Get(id.GetWithRarity(static_cast<ItemRarityKind>(r)).Str());
      // Holdings beyond 32 bits are capped before the cast: 5,000,000,000 becomes 4,294,967,295,
      // where a bare cast would wrap to 705,032,704.
      counts.Add(static_cast<ItemRarityKind>(r), static_cast<std::uint32_t>(std::min<std::uint64_t>(held, UINT32_MAX)));
    }
  }
}

// The slot number is a position in the list built here, not in the recipe: non-resource items in
// their recorded order, then the equipment piece. Two materials and one piece fill slots 0, 1 and
// 2, and slot 3 gives an empty string.
std::string Self::RecordedIngredient(std::size_t slot) const {
  if (!_inProgress) return {};
  const auto& queue = State().CraftQueue().State();
  std::vector<std::string> used;
  if (queue->CraftedFrom)
    for (const auto& item : queue->CraftedFrom->Items)
      if (item && !InventoryItemEx::IsResource(*item)) used.emplace_back(item->Itemid.Value());
  if (queue->CraftedFromItem) used.emplace_back(queue->CraftedFromItem->EquipmentDescriptorWithLevelCroppedId.Value());
  return slot < used.size() ? used[slot] : std::string();
}

void Self::FillSlots() {
  _selectedSlotEquipment.reset();
  // For a running craft the slots come from the queue's record, and nothing is taken out of the
  // counts.
  if (_inProgress) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) _selectedSlotItems[slot] = RecordedIngredient(slot);
    return;
  }
  for (std::size_t slot = 0; slot < IngredientCount(); ++slot) {
    const std::string& ingredient = _recipeDesc->CroppedIngredientIds[slot];
    // Taking the piece out of the counts lets a second slot with the same ingredient get the next
    // one: with one piece of rarity 4 and one of rarity 2, the first slot gets 4 and the second 2.
    // A result of 0 means none is left, and the slot stays empty.
    const std::int32_t rarity = _availableIngredients[ingredient].PopBest();
    // This is set even when no piece is owned. It then holds rarity 0, which differs from the
    // empty optional of a recipe without an equipment ingredient.
    if (IsEquipment(ingredient)) _selectedSlotEquipment = static_cast<ItemRarityKind>(rarity);
    if (rarity != 0) _selectedSlotItems[slot] = WithRarity(ingredient, rarity);
  }
}

// Must run after each change to the slots or to the equipment rarity, because the bars and
// GetRarityCraftPercent both show the stored result. Empty slots are left out of the rarities
// passed on.
void Self::UpdateCraftingPercents() {
  std::vector<ItemRarityKind> rarities;
  for (const auto& item : _selectedSlotItems)
    if (!item.empty()) rarities.push_back(ItemId(item).Rarity());
  _craftingPercents = ForgeRecipes::Odds(rarities, _selectedSlotEquipment);
  for (const auto& bar : _rarityProgressBars)
    if (bar) bar->Init(_craftingPercents);
}

void Self::FillBonuses() {
  // The first level supplies the list of boosts and their names, so without it there are no rows
  // to build.
  if (!_equipmentDescriptor || _equipmentDescriptor->Levels.empty() || !_equipmentDescriptor->Levels.front()) return;
  const auto levels = ForgeRecipes::PieceLevels(*_equipmentDescriptor);
  const auto& first = _equipmentDescriptor->Levels.front()->ProvidedBoosts;
  std::vector<std::size_t> boosts(first.size());
  // The rows are built over boost indexes, not boosts, because one index picks both the name from
  // the first level and the values from the collected levels.
  for (std::size_t b = 0; b < boosts.size(); ++b) boosts[b] = b;
  if (_bonusItemTemplate)
    FillItems<GenericBindableWidget, std::size_t>(
        _bonusItemTemplate, boosts, [&](GenericBindableWidget& row, const std::size_t& b) {
          row.SetValue("Name", first[b] ? BoostValueEx::GetLocalizedName(*first[b]) : std::string());
          ForgeRecipes::FillBonusRow(row, levels, b, {"{0}%", "+{0}"});
        });
  if (!_setDescriptor) return;
  if (_setBonusesContainer && _setBonusItemTemplate && !_setDescriptor->Levels.empty() &&
      _setDescriptor->Levels.front()) {
    const auto setLevels = ForgeRecipes::SetLevels(*_setDescriptor);
    const auto& setFirst = _setDescriptor->Levels.front()->ProvidedBoosts;
    std::vector<std::size_t> setBoosts(setFirst.size());
    for (std::size_t b = 0; b < setBoosts.size(); ++b) setBoosts[b] = b;
    AnItemsPanel::ResetItems<GenericBindableWidget, std::size_t>(
        _setBonusesContainer, _setBonusItemTemplate, setBoosts, [&](GenericBindableWidget& row, const std::size_t& b) {
          row.SetValue("Name", setFirst[b] ? BoostValueEx::GetLocalizedName(*setFirst[b]) : std::string());
          row.SetValue("Back", true);
          row.SetValue("Line", false);
          ForgeRecipes::FillBonusRow(row, setLevels, b, {"+{0}%", "{0}"});
        });
  }
  // Separate from the set bonus rows above, so the previews are still filled when the layout or
  // the set has no bonus rows.
  if (!_previewsContainer || !_itemPreviewTemplate) return;
  const std::string product(_recipeDesc->EquipmentDescriptorCroppedId.Value());
  AnItemsPanel::ResetItems<GenericBindableWidget, Ref<EquipmentDescriptor>>(
      _previewsContainer, _itemPreviewTemplate,
      Game::Data().GetEquipmentDescriptorsByCroppedSetId(_setDescriptor->CroppedId.Value()),
      [this, product](GenericBindableWidget& preview, const Ref<EquipmentDescriptor>& piece) {
        preview.SetValue("Image", WidgetServices::Icons().LoadIcon(ItemId(piece->CroppedId), false));
        preview.SetValue("IsActive", piece->CroppedId.Value() == product);
        // A piece that only drops has no recipe, and so no craft screen to switch to.
        auto recipe = ForgeRecipes::RecipeOf(Game::Data(), piece->CroppedId.Value());
        // Switches the recipe within this tab instead of opening a new one. The handle guards
        // against a tap that arrives after the tab is gone.
        preview.click = recipe ? std::function<void()>([self = engine::HandleOf(*this), recipe] {
          if (self) self->ShowRecipe(recipe);
        })
                               : std::function<void()>();
      });
}

void Self::Pulse(std::size_t slot) {
  if (slot >= _tweenScaleObjects.size() || !_tweenScaleObjects[slot]) return;
  const auto& place = _tweenScaleObjects[slot];
  // A tween still running from an earlier pulse would keep changing the scale. Killing it and
  // resetting to full size also leaves an emptied slot at its normal size.
  engine::Tweens::Kill(place);
  place->Transform().SetLocalScale({1, 1, 1});
  if (_selectedSlotItems[slot].empty()) return;
  // Shrinks the slot to three quarters and lets it grow back over 0.7 seconds; OutBack overshoots
  // full size slightly before settling.
  place->Transform().SetLocalScale({0.75f, 0.75f, 0.75f});
  engine::Tweens::Scale(place, {1, 1, 1}, 0.7f).SetEase(engine::Ease::OutBack);
}

std::string Self::EquipmentName() const {
  return _recipeDesc ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_recipeDesc->EquipmentDescriptorCroppedId))
                     : std::string();
}

IconPreloader::Sprite Self::EquipmentIcon() const {
  return _recipeDesc ? WidgetServices::Icons().LoadIcon(ItemId(_recipeDesc->EquipmentDescriptorCroppedId), false)
                     : nullptr;
}

std::string Self::SilverPrice() const {
  return _recipeDesc ? DataFormatEx::ToCommaString(_recipeDesc->SilverAmountRequirement) : std::string();
}

std::string Self::CraftTime() const {
  if (!_recipeDesc) return {};
  // The recipe holds the base time. The player's crafting speed boosts shorten it here, so the
  // text can differ from the recipe's number.
  const auto seconds = BoostBagEx::DecreaseByPercent(State().BoostsBag(), _recipeDesc->CraftTimeInSecs,
                                                     {BoostKind::CraftingSpeedPercent});
  return DataFormatEx::ToTimeString(seconds, false);
}

std::string Self::GoldPrice() const {
  return _recipeDesc ? DataFormatEx::ToResourceString(_recipeDesc->InstantCraftGoldPrice) : std::string();
}

IconPreloader::Sprite Self::PanelIcon() const {
  return _rarityPanelItem ? WidgetServices::Icons().LoadIcon(*_rarityPanelItem, false) : nullptr;
}

// The rarity the slot had when the panel opened. It does not follow the picks made in the panel;
// ItemRarityResult does.
ItemRarityKind Self::PanelItemlRarity() const {
  return _rarityPanelItem ? _rarityPanelItem->Rarity() : ItemRarityKind::None;
}

std::string Self::BlockTitle() const { return LocalizationTerms::Get(_inProgress ? "CraftProgress" : "detail_info"); }

std::string Self::SetName() const {
  return _setDescriptor ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_setDescriptor->CroppedId)) : std::string();
}

std::string Self::SetDescription() const {
  return _setDescriptor ? ItemIdEx::GetLocalizedDescription(Game::Data(), ItemId(_setDescriptor->CroppedId))
                        : std::string();
}

// Needs the product's descriptor and is empty when its lookup failed, while EquipmentName still
// answers from the recipe.
std::string Self::ItemName() const {
  return _equipmentDescriptor ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_equipmentDescriptor->CroppedId))
                              : std::string();
}

std::string Self::ItemDescription() const {
  return _equipmentDescriptor ? ItemIdEx::GetLocalizedDescription(Game::Data(), ItemId(_equipmentDescriptor->CroppedId))
                              : std::string();
}

// Without a set the result is the value 7, not None. IsSetItem is the way to tell whether a set
// exists.
ItemRarityKind Self::SetRarity() const {
  return _setDescriptor ? static_cast<ItemRarityKind>(_setDescriptor->Tier) : static_cast<ItemRarityKind>(7);
}

// Reads the panel object itself, which InitRarityPanelForItem keeps hidden on the screen with
// rows, so this stays false for a choice made there.
bool Self::SelectRarityMode() const { return _chooseRarityPanel && _chooseRarityPanel->ActiveSelf(); }

bool Self::GetSlotExists(std::int32_t slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < IngredientCount();
}

// Bounded by the array and not by the recipe's ingredient count, so a true answer does not prove
// that the recipe has this slot. GetSlotRarity therefore checks both.
bool Self::GetSlotItemExists(std::int32_t slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < kSlots &&
         !_selectedSlotItems[static_cast<std::size_t>(slot)].empty();
}

IconPreloader::Sprite Self::GetSlotIcon(std::int32_t slot) const {
  if (!GetSlotExists(slot)) return nullptr;
  const std::string& item = _selectedSlotItems[static_cast<std::size_t>(slot)];
  // An empty slot shows the icon of the ingredient it still needs. The check above guarantees that
  // the recipe exists and that the index fits both lists.
  return WidgetServices::Icons().LoadIcon(
      ItemId(item.empty() ? _recipeDesc->CroppedIngredientIds[static_cast<std::size_t>(slot)] : item), false);
}

ItemRarityKind Self::GetSlotRarity(std::int32_t slot) const {
  if (!GetSlotItemExists(slot) || !GetSlotExists(slot)) return ItemRarityKind::None;
  return ItemId(_selectedSlotItems[static_cast<std::size_t>(slot)]).Rarity();
}

// The count includes the piece that lay in the slot when the panel opened, since it was put back
// into the counts.
std::string Self::GetPanelRarityItemsCount(std::int32_t rarity) const {
  if (!_rarityPanelItem) return "0";
  return DataFormatEx::ToCommaString(static_cast<std::uint64_t>(
      Available(std::string(_rarityPanelItem->CroppedId()), static_cast<ItemRarityKind>(rarity))));
}

bool Self::GetPanelRarityItemAvailable(std::int32_t rarity) const {
  return _rarityPanelItem &&
         Available(std::string(_rarityPanelItem->CroppedId()), static_cast<ItemRarityKind>(rarity)) != 0;
}

std::string Self::GetRarityCraftPercent(std::int32_t rarity) const {
  return ForgeRecipes::PercentText(_craftingPercents, rarity);
}

// More than a question: for an empty slot whose ingredient is itself craftable equipment, it opens
// that ingredient's craft screen and answers false. Call it only in response to a player's choice.
// It is true only for a filled slot while this recipe is not being crafted.
bool Self::IsRarityPanelAvailable(std::int32_t slot) {
  if (_inProgress || !GetSlotExists(slot)) return false;
  const auto at = static_cast<std::size_t>(slot);
  if (!_selectedSlotItems[at].empty()) return true;
  const std::string& ingredient = _recipeDesc->CroppedIngredientIds[at];
  if (IsEquipment(ingredient)) {
    if (auto recipe = ForgeRecipes::RecipeOf(Game::Data(), ingredient)) Open(recipe);
  }
  return false;
}

void Self::OpenRarityPanelForItem(std::int32_t slot) {
  if (ChoosesInRows() || !IsRarityPanelAvailable(slot)) return;
  InitRarityPanelForItem(slot);
}

// The slot must have passed IsRarityPanelAvailable, because its id is read here without a check.
void Self::InitRarityPanelForItem(std::int32_t slot) {
  const auto at = static_cast<std::size_t>(slot);
  _rarityPanelSlotIndex = slot;
  _rarityPanelItem.emplace(_selectedSlotItems[at]);
  _selectedSlotItems[at].clear();
  // Puts the slot's piece back among the available ones. If it was the last of its rarity the
  // count goes from 0 to 1; without this the panel would show it as unavailable, and the
  // ChooseItemRarity call below would refuse to refill the slot just cleared.
  _availableIngredients[std::string(_rarityPanelItem->CroppedId())].Add(_rarityPanelItem->Rarity(), 1);
  _activeRarity = _rarityPanelItem->Rarity();
  const auto oldRarity = static_cast<std::int32_t>(_activeRarity);
  ChooseItemRarity(oldRarity);
  if (_chooseRarityPanel) _chooseRarityPanel->SetActive(!ChoosesInRows());
  if (UIManager* manager = Manager(); manager && !ChoosesInRows()) {
    manager->SetBackCallback([self = engine::HandleOf(*this), oldRarity] {
      if (!self) return false;
      // Back cancels the pick. The old rarity must be restored before closing, because closing
      // clears the panel item, after which ChooseItemRarity does nothing, and takes the active
      // rarity out of the counts.
      self->ChooseItemRarity(oldRarity);
      self->CloseItemRarityPanel();
      return true;
    });
  }
  if (GenericWindow* window = ParentWindow(); window && !ChoosesInRows()) window->SetTitle("SelectMaterialType_Hint");
  RaisePropertyChanged("Filter");
  RaisePropertyChanged("ItemRarityResult");
}

void Self::ChooseItemRarity(std::int32_t rarity) {
  if (!_rarityPanelItem || _rarityPanelSlotIndex < 0) return;
  const std::string cropped(_rarityPanelItem->CroppedId());
  // A rarity the player has none of leaves the slot and the odds as they were.
  if (Available(cropped, static_cast<ItemRarityKind>(rarity)) == 0) return;
  const auto at = static_cast<std::size_t>(_rarityPanelSlotIndex);
  // Only the slot's text and the active rarity change, not the counts. The player can therefore
  // try several rarities in a row, and closing the panel takes out just the last one.
  _selectedSlotItems[at] = WithRarity(cropped, rarity);
  _activeRarity = static_cast<ItemRarityKind>(rarity);
  // The odds follow the piece picked for the equipment ingredient, not only the one the automatic fill chose.
  if (IsEquipment(cropped)) _selectedSlotEquipment = _activeRarity;
  UpdateCraftingPercents();
  RaisePropertyChanged("Filter");
  RaisePropertyChanged("ItemRarityResult");
  Pulse(at);
}

// Closes the panel with the choice kept. The full rebind comes after the counts are corrected, so
// the bindings see the final numbers.
void Self::CloseItemRarityPanel() {
  CloseRarityPanel(true);
  UpdateCraftingPercents();
  RebindAll();
}

// Empty slots are left out and completeness is not checked here; an incomplete request is still
// sent, and Reply shows the materials popup if the server answers that the recipe is not
// fulfilled.
FilledCraftRequest Self::GatherRequest() const {
  FilledCraftRequest request;
  if (!_recipeDesc) return request;
  request.EquipmentDescriptorCroppedId = _recipeDesc->EquipmentDescriptorCroppedId;
  const auto pieces = State().Equipment().GetAllItems();
  for (const auto& item : _selectedSlotItems) {
    if (item.empty()) continue;
    if (!IsEquipment(item)) {
      request.Ingredients.push_back(item);
      continue;
    }
    // Materials go by id, but equipment is sent as one particular piece. The first unworn piece
    // whose full id equals the slot's is taken, so among equal pieces the list order decides. If
    // none matches, the uid stays unset.
    for (const auto& piece : pieces) {
      if (!piece || piece->IsEquipped || !piece->UID) continue;
      if (piece->EquipmentDescriptorWithLevelCroppedId.Value() != item) continue;
      request.EquipmentItemUid = piece->UID;
      break;
    }
  }
  return request;
}

void Self::CraftForTime() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_recipeDesc) return;
  // Nothing is changed locally when the answer comes; the slots and timer follow the queue and
  // inventory listeners set up in ActivateCore.
  rpc->CraftItem(MakeRef<FilledCraftRequest>(GatherRequest()))->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    Reply(ack, false);
  });
}

void Self::CraftForGold() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_recipeDesc) return;
  rpc->CraftForGold(MakeRef<FilledCraftRequest>(GatherRequest()))->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    Reply(ack, true);
  });
}

void Self::Reply(const Ref<BoolAck>& ack, bool forGold) {
  if (!ack) return;
  // The event reads the product's equipment slot, so it is skipped when the descriptor was not
  // found, even if the craft succeeded.
  if (ack->Result && _equipmentDescriptor) {
    Analytics::LogCraftEquipmentStartedEvent(std::string(_recipeDesc->EquipmentDescriptorCroppedId.Value()),
                                             _equipmentDescriptor->EquipmentSlot,
                                             State().City().GetEffectiveLevelOfBuilding(BuildingType::Forge), forGold);
    if (forGold) {
      for (std::size_t slot = 0; slot < kSlots; ++slot) Pulse(slot);
    }
  }
  // Runs for successful answers as well; codes without a case of their own end in default and show
  // nothing.
  switch (ack->ErrorMessageId) {
    case ErrorMessageId::RequirementsAreNotSatisfied:
      WidgetServices::OpenPopup(
          PopupId::OkDialogPopUp,
          OkContent::Data{.content = LocalizationTerms::Get("ErrorMessages/RequirementsAreNotSatisfied"),
                          .title = LocalizationTerms::Get("warning")});
      break;
    case ErrorMessageId::NotEnoughGold: WidgetServices::OpenPopup(PopupId::NotEnoughGoldPopup, {}); break;
    case ErrorMessageId::CraftRecipeNotFullfilled:
      WidgetServices::OpenPopup(PopupId::NotEnoughMaterialsPopup, {});
      break;
    case ErrorMessageId::CraftQueueIsNotEmpty:
      WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp,
                                YesNoContent::Data{.content = LocalizationTerms::Get("CraftQueueIsNotEmpty_Warning"),
                                                   .title = LocalizationTerms::Get("warning"),
                                                   .acceptEvent = [] {
                                                     // The player may answer the dialog much later, so
                                                     // the state and queue are read at that moment
                                                     // instead of being captured. If the craft has ended
                                                     // and its timer is gone, the shop does not open.
                                                     if (!Game::HasState()) return;
                                                     const auto& queue = Game::State().CraftQueue().State();
                                                     if (!queue->CraftingTimer) return;
                                                     OpenItemShop(*queue->CraftingTimer);
                                                     Analytics::LogOpenShop("PurchaseShopItems", "Forge_CraftItemTab");
                                                   }});
      break;
    case ErrorMessageId::NotEnoughSilver: OpenItemShop(ResourceType::Silver); break;
    default: break;
  }
}

// ---- The PC's craft screen.

using Pc = Forge_CraftItemStandaloneTab;

void Pc::Describe(engine::Members<Pc>& members) {
  members.Base<Forge_CraftItemTab>()
      .Field("_items", &Pc::_items)
      .Action("ChooseItemsByRarity", &Pc::ChooseItemsByRarity)
      .ForCode()
      .Action("AllRarityClick", &Pc::AllRarityClick);
}

std::function<void()> Pc::AllRarityClick(const std::string& rarity) {
  const std::int32_t at = std::stoi(rarity);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->ChooseItemsByRarity(at);
  };
}

void Pc::UpdateUI() {
  // The base refill must come first, because the rows below are built from its slots and progress
  // flag.
  Forge_CraftItemTab::UpdateUI();
  const ClientInventory& inventory = State().Inventory();
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    const std::string& item = SlotItems()[slot];
    if (!item.empty()) {
      _sectedItem[slot] = inventory.GetEx(item);
      continue;
    }
    auto empty = MakeRef<InventoryItem>();
    std::string id;
    if (InProgress()) id = RecordedIngredient(slot);
    // An empty slot still gets a row: "ring" becomes "ring_0" with a count of 0, which shows the
    // needed ingredient without a rarity. Slots past the recipe's ingredients get no id, and their
    // rows are hidden below.
    if (id.empty() && slot < IngredientCount()) id = WithRarity(Recipe()->CroppedIngredientIds[slot], 0);
    empty->Itemid = id;
    empty->Count = 0;
    _sectedItem[slot] = id.empty() ? nullptr : empty;
  }
  for (std::size_t row = 0; row < _items.size() && row < kSlots; ++row) {
    const auto& widget = _items[row];
    if (!widget) continue;
    const auto& shown = _sectedItem[row];
    widget->Object().SetActive(shown != nullptr && row < IngredientCount());
    if (!shown || row >= IngredientCount()) continue;
    widget->Init(ItemId(shown->Itemid), [self = engine::HandleOf(*this), row](const Ref<InventoryItem>& picked) {
      if (!self) return;
      Ref<InventoryItem> item = picked;
      // Without a picked item the row falls back to the one it already shows and moves its rarity
      // marker back to it.
      if (!item) {
        item = self->_sectedItem[row];
        if (item && self->_items[row])
          self->_items[row]->SetChoosenRarity(static_cast<std::int32_t>(ItemId(item->Itemid).Rarity()));
      }
      if (item) self->SelectItemRarity(item, row);
    });
    widget->SetActive(true, static_cast<std::int32_t>(ItemId(shown->Itemid).Rarity()));
    widget->MakeBindReadyAndRebindAll();
  }
}

// Runs the phone panel's steps at once, which keeps the counts and odds right. Take a slot on
// rarity 2 with counts of 1 at rarity 2 and 1 at rarity 4: opening makes them 2 and 1, and picking
// 4 and closing leaves 2 and 0.
void Pc::SelectItemRarity(const Ref<InventoryItem>& item, std::size_t slot) {
  if (!item || !IsRarityPanelAvailable(static_cast<std::int32_t>(slot))) return;
  InitRarityPanelForItem(static_cast<std::int32_t>(slot));
  const auto rarity = static_cast<std::int32_t>(ItemId(item->Itemid).Rarity());
  ChooseItemRarity(rarity);
  _sectedItem[slot] = State().Inventory().GetEx(std::string(item->Itemid.Value()));
  // Equipment is counted from the equipment list and not from the inventory, so for a piece the
  // item handed in replaces the inventory's answer.
  if (IsEquipment(std::string(item->Itemid.Value()))) _sectedItem[slot] = item;
  if (slot < _items.size() && _items[slot] && item->Count != 0) {
    _items[slot]->SetActive(true, rarity);
    _items[slot]->MakeBindReadyAndRebindAll();
  }
  // Comes last, since closing resets the slot index and panel item that ChooseItemRarity needs.
  CloseItemRarityPanel();
}

void Pc::ChooseItemsByRarity(std::int32_t rarity) {
  for (std::size_t row = 0; row < _items.size() && row < kSlots; ++row) {
    const auto& widget = _items[row];
    // UpdateUI hides the rows the recipe does not use, so they are passed over here.
    if (!widget || !widget->Object().ActiveSelf()) continue;
    // The rarity is set first because the chosen item is read back from the widget on the next
    // line.
    widget->SetChoosenRarity(rarity);
    const auto chosen = widget->GetChoosenItem();
    // A row without a piece of this rarity keeps the ingredient its slot already had, so one tap
    // may change only some of the slots.
    if (!chosen || chosen->Count == 0) continue;
    widget->SetActive(true, rarity);
    SelectItemRarity(chosen, row);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::RarityProgressBarWidget)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_CraftItemTab)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_CraftItemStandaloneTab)
