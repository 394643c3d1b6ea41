/*
 * Fills the forge window's recipe list, whose rows are either craft recipes of one equipment kind
 * or equipment sets grouped by size. Forge_EquipmentTab chooses the data in RefillItems and later
 * has the infinite scroll rebuilt, while GetItemCount, GetItemType and GetListItem serve its rows
 * from that data. A recipe row describes one recipe, and a set row shows previews when closed and
 * nested recipe rows when open. The current page lives in a ForgeData object, and scroll positions
 * are kept per equipment kind. A position must therefore be saved before the kind, the size tab or
 * the page changes.
 */
#include "screens/hero/forge_equipment_tab.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/frame_dispatcher.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/boost_value_ex.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_widgets.h"
#include "screens/hero/forge_craft_tab.h"
#include "screens/hero/forge_sets_tab.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_forge_queue.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_row.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/quest_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Looks the manager up on the stage at each call, inactive objects included, and gives null when
// there is none, so callers test the result.
UIManager* Manager() {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  return manager ? manager.Get() : nullptr;
}

// Called before leaving for another page, so that a back press there no longer runs the handler
// this tab set in ActivateCore.
void DropBackCallback() {
  if (UIManager* manager = Manager()) manager->SetBackCallback(nullptr);
}

// The tier number is used directly as the rarity value. With no set the result is the value 7,
// whereas SetRow::SetTier falls back to None.
ItemRarityKind TierRarity(const Ref<SetDescriptor>& set) {
  return set ? static_cast<ItemRarityKind>(set->Tier) : static_cast<ItemRarityKind>(7);
}

std::string SetNameOf(const Ref<SetDescriptor>& set) {
  return set && Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(set->CroppedId)) : std::string();
}

// Accepts an id in its longer form, since it is cropped before the lookup. An empty id, an unknown
// piece, a piece outside any set and a lookup that throws all give null, so callers can pass the
// result of CraftingProduct unchecked.
Ref<SetDescriptor> SetOfPiece(const std::string& pieceId) {
  if (!Game::HasData() || pieceId.empty()) return nullptr;
  try {
    const auto piece = Game::Data().GetEquipmentItemDescriptor(ItemId(pieceId).CroppedId());
    if (!piece || piece->CroppedSetId.Value().empty()) return nullptr;
    return Game::Data().GetEquipmentSetDescriptor(piece->CroppedSetId.Value());
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The set's bonus rows, as the recipe rows, the set rows and the craft screen show them.
void FillSetBonusRows(const engine::Handle<engine::SceneObject>& container,
                      const engine::Handle<GenericBindableWidget>& rowTemplate, const SetDescriptor& set, bool lines) {
  // The first level decides which boosts get a row, so without one there is nothing to list and
  // the rows already present stay as they are.
  if (!container || !rowTemplate || set.Levels.empty() || !set.Levels.front()) return;
  const auto levels = ForgeRecipes::SetLevels(set);
  const auto& first = set.Levels.front()->ProvidedBoosts;
  // The items are boost indexes, not boosts, because FillBonusRow takes an index together with all
  // the levels.
  std::vector<std::size_t> boosts(first.size());
  for (std::size_t b = 0; b < boosts.size(); ++b) boosts[b] = b;
  AnItemsPanel::ResetItems<GenericBindableWidget, std::size_t>(
      container, rowTemplate, boosts, [&](GenericBindableWidget& row, const std::size_t& b) {
        row.SetValue("Name", first[b] ? BoostValueEx::GetLocalizedName(*first[b]) : std::string());
        // Rows get either a backing or divider lines, never both. With lines on and three boosts,
        // rows 0 and 1 get a divider and row 2, the last, gets none.
        row.SetValue("Back", !lines);
        row.SetValue("Line", lines && b + 1 < boosts.size());
        ForgeRecipes::FillBonusRow(row, levels, b, {"+{0}%", "{0}"});
      });
}

}  // namespace

// ---- The recipe row.

using Item = Forge_EquipmentItem;

// The strings are the registered names and stand apart from the C++ names, so renaming a member in
// code does not require its string to change.
void Item::Describe(engine::Members<Item>& members) {
  members.Base<AnItemsPanel>()
      .Field("_requirementsContainer", &Item::_requirementsContainer)
      .Field("_requirementTemplate", &Item::_requirementTemplate)
      .Field("_bonusesContainer", &Item::_bonusesContainer)
      .Field("_setBonusesContainer", &Item::_setBonusesContainer)
      .ForCode()
      .Field("_bonusItemTemplate", &Item::_bonusItemTemplate)
      .Field("_setBonusItemTemplate", &Item::_setBonusItemTemplate)
      .ForCode()
      .Field("_setItemWidget", &Item::_setItemWidget)
      .ForCode()
      .Property("Icon", &Item::Icon)
      .Property("Name", &Item::Name)
      .Property("IsSetItem", &Item::IsSetItem)
      .Property("SetName", &Item::SetName)
      .Property("SetRarity", &Item::SetRarity)
      .Property("ItemCount", &Item::ItemCount)
      .Property("SilverRequirement", &Item::SilverRequirement)
      .Property("LevelRequirement", &Item::LevelRequirement)
      .Property("SilverRequirementMeet", &Item::SilverRequirementMeet)
      .Property("LevelRequirementMeet", &Item::LevelRequirementMeet)
      .Action("GetRarityCraftPercent", &Item::GetRarityCraftPercent)
      .Action("Craft", &Item::Craft);
}

// One snapshot of the items is shared by all recipe rows and fetched at most once per frame,
// because each equipment ingredient of each row scans it. A change within the same frame shows
// only from the next one. Without game state the last snapshot is returned. The reference points
// at a static list that later calls overwrite, so it should not be kept across frames.
const std::vector<Ref<EquipmentItem>>& Item::AllItems() {
  static std::vector<Ref<EquipmentItem>> items;
  static std::int64_t framesCount = -1;
  const std::int64_t frame = engine::Stage::Current().Clock().FrameCount();
  if (frame != framesCount && Game::HasState()) {
    items = Game::State().Equipment().GetAllItems();
    framesCount = frame;
  }
  return items;
}

std::string Item::GetTutorialValue() const {
  return _recipeDesc ? std::string(_recipeDesc->EquipmentDescriptorCroppedId.Value()) : std::string();
}

// The order matters. FillSet comes first because FillBonuses reads Set, and the collected rarities
// are cleared before FillRequirements appends to them, or the odds would include the ingredients
// of the recipe the row showed before. Rebinding comes last so that the bound properties read the
// new values.
void Item::SetRecipeDesc(const Ref<CraftRecipeDescriptor>& recipe) {
  _recipeDesc = recipe;
  FillSet();
  _bestCraftIngredientsPresented.clear();
  _equipmentItemRarityKind.reset();
  _craftingPercents.reset();
  FillRequirements();
  FillBonuses();
  MakeBindReadyAndRebindAll();
}

void Item::FillSet() {
  if (!_setItemWidget) return;
  Set = _recipeDesc ? SetOfPiece(std::string(_recipeDesc->EquipmentDescriptorCroppedId.Value())) : nullptr;
  // The set widget is switched both ways, since a row that showed a set piece may next be given a
  // piece without a set.
  _setItemWidget->Object().SetActive(Set != nullptr);
  if (!Set || !Game::HasData() || !Game::HasState()) return;
  auto equipped = MakeRef<EquippedSet>(Game::Data(), std::string(Set->CroppedId.Value()));
  std::vector<std::string> owned;
  for (const auto& piece : Game::State().Inventory().GetEquipmentSetItems()) {
    if (!piece) continue;
    const std::string cropped(ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId());
    // The inventory list is not limited to this set, so other sets' pieces are dropped here, and
    // copies are counted once. Two copies of one piece plus one copy of another give two owned
    // pieces, not three.
    if (std::ranges::find(Set->EquipmentComponentsCroppedIds, cropped) == Set->EquipmentComponentsCroppedIds.end())
      continue;
    if (std::ranges::find(owned, cropped) == owned.end()) owned.push_back(cropped);
  }
  equipped->equippedItems = owned;
  _setItemWidget->Init(equipped, Set->Tier - 1);
  _setItemWidget->MakeBindReadyAndRebindAll();
}

// Does two jobs in one pass: it paints a row for each ingredient and collects the rarity found for
// it, from which the crafting odds are then computed. Ingredients that are neither equipment nor
// material count as met and stay out of the odds.
void Item::FillRequirements() {
  if (!_recipeDesc || !_requirementsContainer || !_requirementTemplate || !Game::HasState()) return;
  // The template is hidden so that it does not show as an extra row beside those made from it.
  _requirementTemplate->Object().SetActive(false);
  const ClientInventory& inventory = Game::State().Inventory();
  const auto& ingredients = _recipeDesc->CroppedIngredientIds;
  ResetItems<GenericBindableWidget, std::string>(
      _requirementsContainer, _requirementTemplate, ingredients,
      [this, &inventory](GenericBindableWidget& row, const std::string& ingredient) {
        const ItemId id(ingredient);
        row.SetValue("Icon", WidgetServices::Icons().LoadIcon(id, false));
        row.SetValue("Name", Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), id) : std::string());
        // Cleared first because only a missing, craftable equipment ingredient sets a handler
        // below, and an earlier one must not survive.
        row.click = nullptr;
        if (id.Kind() == ItemKind::Equipment) {
          ItemRarityKind rarity = ItemRarityKind::None;
          // The first unequipped piece with the same cropped id decides the rarity, so the outcome
          // depends on the order of AllItems. Worn pieces are passed over, and None means that no
          // free piece was found.
          for (const auto& piece : AllItems()) {
            if (!piece || piece->IsEquipped) continue;
            const ItemId owned(piece->EquipmentDescriptorWithLevelCroppedId);
            if (owned.CroppedId() != id.CroppedId()) continue;
            rarity = owned.Rarity();
            break;
          }
          row.SetValue("Meet", rarity != ItemRarityKind::None);
          // A missing ingredient is recorded too, as None, so the list keeps one entry per
          // equipment or material ingredient in recipe order.
          _bestCraftIngredientsPresented.push_back(rarity);
          _equipmentItemRarityKind = rarity;
          // A missing ingredient that can itself be crafted leads to its own recipe on tap. One
          // that is held, or has no recipe, takes no tap.
          if (rarity == ItemRarityKind::None && Game::HasData()) {
            if (auto recipe = ForgeRecipes::RecipeOf(Game::Data(), id.CroppedId())) {
              row.click = [recipe] {
                DropBackCallback();
                Forge_CraftItemTab::Open(recipe);
              };
            }
          }
        } else if (id.Kind() == ItemKind::Material) {
          // Scans from Legendary down to Simple and stops at the first rarity in stock, so with
          // both Simple and Legendary pieces held the result is Legendary. Only presence is
          // tested, not the amount. The loop relies on the rarity values between the two being
          // consecutive.
          ItemRarityKind rarity = ItemRarityKind::None;
          for (std::int32_t r = static_cast<std::int32_t>(ItemRarityKind::Legendary);
               r >= static_cast<std::int32_t>(ItemRarityKind::Simple); --r) {
            if (inventory.Get(id.GetWithRarity(static_cast<ItemRarityKind>(r)).Str()) == 0) continue;
            rarity = static_cast<ItemRarityKind>(r);
            break;
          }
          row.SetValue("Meet", rarity != ItemRarityKind::None);
          _bestCraftIngredientsPresented.push_back(rarity);
        } else {
          row.SetValue("Meet", true);
        }
      });
  // Must follow ResetItems, whose row callback fills both arguments. If the method returned early,
  // the percents stay unset as SetRecipeDesc left them.
  _craftingPercents = ForgeRecipes::Odds(_bestCraftIngredientsPresented, _equipmentItemRarityKind);
}

// Lists the piece's own boosts, then the set's. It needs Set from FillSet, and a piece that cannot
// be looked up or has no first level ends the method before the set bonuses as well.
void Item::FillBonuses() {
  if (!_recipeDesc || !_bonusesContainer || !_bonusItemTemplate || !Game::HasData()) return;
  Ref<EquipmentDescriptor> piece;
  try {
    piece = Game::Data().GetEquipmentItemDescriptor(_recipeDesc->EquipmentDescriptorCroppedId.Value());
  } catch (const std::exception&) {
    return;
  }
  if (!piece || piece->Levels.empty() || !piece->Levels.front()) return;
  const auto levels = ForgeRecipes::PieceLevels(*piece);
  const auto& first = piece->Levels.front()->ProvidedBoosts;
  std::vector<std::size_t> boosts(first.size());
  // As in FillSetBonusRows, a row stands for a boost index, taken from the first level and
  // followed through all levels.
  for (std::size_t b = 0; b < boosts.size(); ++b) boosts[b] = b;
  ResetItems<GenericBindableWidget, std::size_t>(
      _bonusesContainer, _bonusItemTemplate, boosts, [&](GenericBindableWidget& row, const std::size_t& b) {
        row.SetValue("Name", first[b] ? BoostValueEx::GetLocalizedName(*first[b]) : std::string());
        ForgeRecipes::FillBonusRow(row, levels, b, {"{0}%", "{0}"});
      });
  if (Set && _setBonusesContainer) FillSetBonusRows(_setBonusesContainer, _setBonusItemTemplate, *Set, false);
}

IconPreloader::Sprite Item::Icon() const {
  return _recipeDesc ? WidgetServices::Icons().LoadIcon(ItemId(_recipeDesc->EquipmentDescriptorCroppedId), false)
                     : nullptr;
}

std::string Item::Name() const {
  return _recipeDesc && Game::HasData()
             ? ItemIdEx::GetLocalizedName(Game::Data(), ItemId(_recipeDesc->EquipmentDescriptorCroppedId))
             : std::string();
}

std::string Item::SetName() const { return SetNameOf(Set); }
ItemRarityKind Item::SetRarity() const { return TierRarity(Set); }

// Counts the entries the inventory returns for the recipe's piece, and shows "0" while there is no
// recipe or game state.
std::string Item::ItemCount() const {
  if (!_recipeDesc || !Game::HasState()) return "0";
  return std::to_string(
      Game::State().Inventory().GetEquipmentItems(_recipeDesc->EquipmentDescriptorCroppedId.Value()).size());
}

std::string Item::SilverRequirement() const {
  return _recipeDesc ? DataFormatEx::ToCommaString(_recipeDesc->SilverAmountRequirement) : std::string();
}

std::string Item::LevelRequirement() const {
  return _recipeDesc ? std::to_string(_recipeDesc->HeroLevelRequirement) : std::string();
}

// A missing silver entry counts as zero held. The test for a requirement of zero or less comes
// before the cast to unsigned, which would turn -1 into a huge number that no stock could meet.
bool Item::SilverRequirementMeet() const {
  if (!_recipeDesc || !Game::HasState()) return false;
  const auto silver = Game::State().Inventory().Silver();
  const std::uint64_t held = silver ? silver->Count : 0;
  return _recipeDesc->SilverAmountRequirement <= 0 ||
         held >= static_cast<std::uint64_t>(_recipeDesc->SilverAmountRequirement);
}

// An unknown hero does not meet the level, even when the requirement is zero.
bool Item::LevelRequirementMeet() const {
  if (!_recipeDesc || !Game::HasState()) return false;
  const auto& hero = Game::State().Hero().HeroInfo();
  return hero && static_cast<std::int64_t>(hero->Level) >= _recipeDesc->HeroLevelRequirement;
}

// Reads the odds stored by FillRequirements, so a change in the inventory shows only after the row
// has been given its recipe again.
std::string Item::GetRarityCraftPercent(std::int32_t rarity) const {
  return ForgeRecipes::PercentText(_craftingPercents, rarity);
}

void Item::Craft() {
  if (!_recipeDesc) return;
  DropBackCallback();
  Forge_CraftItemTab::Open(_recipeDesc);
}

// ---- The set row.

using SetRow = Forge_SetItem;

void SetRow::Describe(engine::Members<SetRow>& members) {
  members.Base<AnItemsPanel>()
      .Field("_itemPreviewTemplate", &SetRow::_itemPreviewTemplate)
      .Field("_previewsContainer", &SetRow::_previewsContainer)
      .Field("_itemTemplate", &SetRow::_itemTemplate)
      .Field("_equipmentContainer", &SetRow::_equipmentContainer)
      .Field("_itemStockTemplate", &SetRow::_itemStockTemplate)
      .Field("_setBonusesContainer", &SetRow::_setBonusesContainer)
      .Field("_setBonusItemTemplate", &SetRow::_setBonusItemTemplate)
      .Property("Name", &SetRow::Name)
      .Property("Description", &SetRow::Description)
      .Property("IsOpened", [](const SetRow& row) { return row.IsOpened; })
      .Property("SetTier", &SetRow::SetTier)
      .Property("IsInStock", [](const SetRow& row) { return row._inStock; })
      .Action("OpenDetailInfo", &SetRow::OpenDetailInfo);
}

// Serves two kinds of row: the stock view with a card per piece, and the forge list that opens and
// closes. IsOpened is set before FillContainer runs, because it decides which container is shown
// and filled.
void SetRow::Init(const Ref<SetDescriptor>& data, bool inStock, bool isOpened, OnToggle onClickCallBack) {
  _data = data;
  _inStock = inStock;
  _callback = std::move(onClickCallBack);
  IsOpened = isOpened;
  if (_inStock) {
    FillStock();
  } else {
    FillContainer();
  }
  FillBonuses();
  MakeBindReadyAndRebindAll();
}

// Makes one card for each piece of the set, held or not, with a null held pointer marking those
// the inventory lacks. Data and inventory come in as arguments, so it does not depend on the
// running game.
std::vector<SetRow::StockCard> SetRow::StockCards(const GameDataStorage& data, const ClientInventory& inventory,
                                                  const SetDescriptor& set) {
  std::vector<StockCard> cards;
  for (const auto& piece : data.GetEquipmentDescriptorsByCroppedSetId(set.CroppedId.Value())) {
    if (!piece) continue;
    const std::string id(piece->CroppedId.Value());
    cards.push_back({id, inventory.IsItemPresentInInventory(id) ? inventory.GetEquipmentItem(*piece) : nullptr});
  }
  return cards;
}

// A held piece opens its page; another opens its recipe, and one without a recipe of its own takes no tap.
void SetRow::FillStock() {
  // The stock view uses _itemsContainer alone. FillContainer does the reverse and hides it, so
  // each fill leaves just its own container visible.
  if (_equipmentContainer) _equipmentContainer->SetActive(false);
  if (_previewsContainer) _previewsContainer->SetActive(false);
  if (_itemsContainer) _itemsContainer->SetActive(true);
  if (!_data || !Game::HasData() || !Game::HasState() || !_itemStockTemplate || !_itemsContainer) return;
  const auto cards = StockCards(Game::Data(), Game::State().Inventory(), *_data);
  RefillItems<GenericItemWidget, StockCard>(
      _itemStockTemplate, cards, [](GenericItemWidget& card, const StockCard& stock) {
        if (stock.held) {
          card.Init(*stock.held);
          // The info page is opened by UID, so a held piece without one gets no handler. The UID
          // is copied into the closure, which then needs neither the card data nor the piece to
          // outlive this call.
          if (stock.held->UID) {
            const EquipmentItemUid uid = *stock.held->UID;
            card.AddClick(card.Existence(), [uid] { Equipment_ItemInfoTab::Open(uid); });
          }
        } else {
          card.Init(ItemId(stock.croppedId));
          if (auto recipe = ForgeRecipes::RecipeOf(Game::Data(), stock.croppedId))
            card.AddClick(card.Existence(), [recipe] {
              DropBackCallback();
              Forge_CraftItemTab::Open(recipe);
            });
        }
      });
}

// Built as a localization key from the cropped id, so a set with the id "Abc" reads the term
// "Abc_Name" here and "Abc_Desc" in Description.
std::string SetRow::Name() const {
  return _data ? LocalizationTerms::Get(std::string(_data->CroppedId.Value()) + "_Name") : std::string();
}

std::string SetRow::Description() const {
  return _data ? LocalizationTerms::Get(std::string(_data->CroppedId.Value()) + "_Desc") : std::string();
}

ItemRarityKind SetRow::SetTier() const {
  return _data ? static_cast<ItemRarityKind>(_data->Tier) : ItemRarityKind::None;
}

// Flips the state first because FillContainer and the callback both use the new value. The
// callback lets the owning list remember the choice, since this row may later show another set.
// Stock rows skip the refill, as their cards do not depend on IsOpened.
void SetRow::OpenDetailInfo() {
  IsOpened = !IsOpened;
  if (!_inStock) FillContainer();
  if (_callback) _callback(_data, IsOpened);
  RebindAll();
}

// A piece without a recipe of its own (one that only drops) shows no recipe row and no click.
void SetRow::FillContainer() {
  if (!_data || !Game::HasData()) return;
  // Gathered separately because the two layouts differ: for a set of four pieces of which three
  // have recipes, the open row lists three recipes and the closed row shows four previews.
  std::vector<Ref<CraftRecipeDescriptor>> recipes;
  std::vector<Ref<EquipmentDescriptor>> pieces;
  for (const auto& piece : Game::Data().GetEquipmentDescriptorsByCroppedSetId(_data->CroppedId.Value())) {
    if (!piece) continue;
    pieces.push_back(piece);
    if (auto recipe = ForgeRecipes::RecipeOf(Game::Data(), piece->CroppedId.Value())) recipes.push_back(recipe);
  }
  if (_itemsContainer) _itemsContainer->SetActive(false);
  if (_equipmentContainer) _equipmentContainer->SetActive(IsOpened);
  if (_previewsContainer) _previewsContainer->SetActive(!IsOpened);
  if (IsOpened) {
    if (_equipmentContainer && _itemTemplate)
      ResetItems<Forge_EquipmentItem, Ref<CraftRecipeDescriptor>>(
          _equipmentContainer, _itemTemplate, recipes,
          [](Forge_EquipmentItem& row, const Ref<CraftRecipeDescriptor>& recipe) { row.SetRecipeDesc(recipe); });
    // The previews are hidden while the row is open, so they are left unfilled until it closes.
    return;
  }
  if (!_previewsContainer || !_itemPreviewTemplate) return;
  ResetItems<GenericBindableWidget, Ref<EquipmentDescriptor>>(
      _previewsContainer, _itemPreviewTemplate, pieces,
      [](GenericBindableWidget& preview, const Ref<EquipmentDescriptor>& piece) {
        preview.SetValue("Image", WidgetServices::Icons().LoadIcon(ItemId(piece->CroppedId), false));
        auto recipe = ForgeRecipes::RecipeOf(Game::Data(), piece->CroppedId.Value());
        // The empty function is assigned on purpose, so that a preview without a recipe loses any
        // handler it had.
        preview.click = recipe ? std::function<void()>([recipe] {
          DropBackCallback();
          Forge_CraftItemTab::Open(recipe);
        })
                               : std::function<void()>();
      });
}

void SetRow::FillBonuses() {
  if (_data) FillSetBonusRows(_setBonusesContainer, _setBonusItemTemplate, *_data, true);
}

// ---- The recipe list.

using Self = Forge_EquipmentTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_craftingTimer", &Self::_craftingTimer)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_setTemplate", &Self::_setTemplate)
      .Property("ForgeResearchId", &Self::ForgeResearchId)
      .ForCode()
      .Property("SelectedTabIndex", &Self::SelectedTabIndex)
      .ForCode()
      .Property("IsCraftingActive", &Self::IsCraftingActive)
      .Property("CraftingEqipmentIcon", &Self::CraftingEqipmentIcon)
      .Property("CraftingEqipmentName", &Self::CraftingEqipmentName)
      .Property("IsCraftingEqipmentInSet", &Self::IsCraftingEqipmentInSet)
      .Property("CraftingEqipmentSetName", &Self::CraftingEqipmentSetName)
      .Property("CraftingEqipmentSetRarity", &Self::CraftingEqipmentSetRarity)
      .Property("IsInCategory", &Self::IsInCategory)
      .Property("Filter", &Self::Filter)
      .ForCode()
      .Action("IsEquipmentKindActive", &Self::IsEquipmentKindActive)
      .Action("IsSetsTab", &Self::IsSetsTab)
      .Property("AnyEquipmentAvailable", &Self::AnyEquipmentAvailable)
      .Property("EmptyText", &Self::EmptyText)
      .Property("IsSetsOpened", [](const Self& s) { return s.OpenedState() == ForgeOpenedState::SetsEquipmentOpened; })
      .Action("OpenCraftList", &Self::OpenCraftList)
      .ForCode()
      .Action("CategoryClick", &Self::CategoryClick)
      .Action("SetsTabClick", &Self::SetsTabClick)
      .Action("OpenCraftItem", &Self::OpenCraftItem)
      .Action("OpenSets", &Self::OpenSets)
      .Action("OpenSetResearch", &Self::OpenSetResearch);
}

// Opens the list only when the forge has a cell and is constructed, and otherwise leads to the
// quest that builds it. The state given is the standard list even for Sets, and ActivateCore turns
// it into the sets list.
void Self::Open(EquipmentKind kind) {
  if (!Game::HasState()) return;
  const auto& city = Game::State().City();
  const auto cell = city.GetCellId(BuildingType::Forge);
  if (cell && city.BuildingContstructed(BuildingType::Forge)) {
    auto data = MakeRef<ForgeData>();
    data->Id = *cell;
    data->OpenedState = ForgeOpenedState::StandartEquipmentOpened;
    // The payload type has to stay exactly this pair, since std::any_cast in ActivateCore matches
    // the exact type and would otherwise fall through to another branch.
    WidgetServices::OpenTab(WindowId::Forge, 2, std::make_pair(kind, data));
    return;
  }
  OpenQuestThatBuilds(BuildingType::Forge);
}

// Keeps the order of the given sets and drops null ones, those the game data cannot find and those
// that fail a test. With allTiers the unlock test is skipped, which is how RefillItems learns
// whether an empty list is merely locked.
std::vector<Ref<SetDescriptor>> Self::FilterSets(const GameDataStorage& data, const BoostsBagBase& boosts,
                                                 const std::vector<Ref<SetDescriptor>>& sets, std::int32_t tabIndex,
                                                 bool craftableOnly, bool allTiers) {
  std::vector<Ref<SetDescriptor>> shown;
  const auto unlocked = boosts.GetCurrentValue(BoostKind::SetTierUnlock);
  for (const auto& set : sets) {
    if (!set) continue;
    // The tests use the descriptor stored in the game data, while the list returned holds the set
    // that was passed in.
    Ref<SetDescriptor> stored = set;
    try {
      stored = data.GetEquipmentSetDescriptor(set->CroppedId.Value());
    } catch (const std::exception&) {
      continue;
    }
    if (craftableOnly && !stored->CanCraft) continue;
    const auto size = stored->EquipmentComponentsCroppedIds.size();
    // Index 0 takes sets of two pieces, 1 those of four, 2 those of five or six, and 3 every size.
    // A set of three pieces therefore appears under index 3 only, and any other index matches
    // nothing.
    const bool sized = tabIndex == 0   ? size == 2
                       : tabIndex == 1 ? size == 4
                       : tabIndex == 2 ? size == 5 || size == 6
                                       : tabIndex == 3;
    if (!sized) continue;
    // The boost value is the highest tier shown: a value of 2 keeps tiers 1 and 2 and drops tier
    // 3.
    if (!allTiers && static_cast<std::int64_t>(unlocked) < stored->Tier) continue;
    shown.push_back(set);
  }
  return shown;
}

// Tells an empty list with locked entries behind it from one that has nothing at all, using the
// flag RefillItems sets.
std::string Self::EmptyText() const {
  return ForgeRecipes::EmptyListText(OpenedState() == ForgeOpenedState::SetsEquipmentOpened, _anyLocked);
}

Self::ForgeOpenedState Self::OpenedState() const {
  return _forgeData ? _forgeData->OpenedState : ForgeOpenedState::CategoriesOpened;
}

// Changes only the stored state and refreshes nothing. The object may be the one the opener passed
// in, so whoever shares it sees the change too.
void Self::SetState(ForgeOpenedState state) {
  if (!_forgeData) _forgeData = MakeRef<ForgeData>();
  _forgeData->OpenedState = state;
}

// Looked up once and cached. While the cached id is empty, each call tries again.
std::string Self::ForgeResearchId() const {
  if (_forgeResearchId.empty() && Game::HasData()) _forgeResearchId = ForgeRecipes::TierResearchId(Game::Data());
  return _forgeResearchId;
}

// The position is saved first because it is filed under the current index; saved afterwards, it
// would land in the new tab's slot.
void Self::SetSelectedTabIndex(std::int32_t index) {
  SaveInfiniteScrollPosition();
  _selectedTabIndex = index;
  RefillItems();
}

// The text is parsed when the handler is made, not when it is tapped, and std::stoi throws on text
// that does not start with a number. The handle is tested at the tap because the tab may be gone
// by then.
std::function<void()> Self::SetsTabClick(const std::string& index) {
  const std::int32_t at = std::stoi(index);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SetSelectedTabIndex(at);
  };
}

std::function<void()> Self::CategoryClick(const std::string& kind) {
  const std::int32_t at = std::stoi(kind);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->OpenCraftList(at);
  };
}

// Accepts several payloads: a kind with forge data, a bare kind, a building window, a cell id, or
// nothing usable. The first two go straight to a list, while the others start at the categories on
// a fresh opening or keep the existing ForgeData on a return.
void Self::ActivateCore(const std::any& data) {
  std::optional<EquipmentKind> kind;
  if (const auto* forge = std::any_cast<std::pair<EquipmentKind, Ref<ForgeData>>>(&data)) {
    kind = forge->first;
    _forgeData = forge->second;
  } else if (const auto* asked = std::any_cast<EquipmentKind>(&data)) {
    kind = *asked;
    _forgeData = MakeRef<ForgeData>();
    // The player's forge cell is used when there is one, and the default cell otherwise.
    _forgeData->Id = Tab::State().City().GetCellId(BuildingType::Forge).value_or(kDefaultForgeCell);
    _forgeData->OpenedState = ForgeOpenedState::StandartEquipmentOpened;
  } else if (HistoryMovingForward() || !_forgeData) {
    // A fresh opening starts at the categories; a return keeps where the list stood.
    _forgeData = MakeRef<ForgeData>();
    if (const auto* building = std::any_cast<BuildingWindowData>(&data)) {
      _forgeData->Id = building->placeId;
    } else if (const auto* cell = std::any_cast<Ref<CityCellId>>(&data); cell && *cell) {
      _forgeData->Id = (*cell)->Id;
    } else {
      _forgeData->Id = kDefaultForgeCell;
    }
  }
  if (kind) _equipmentKind = *kind == EquipmentKind::Sets ? EquipmentKind::Sets : *kind;
  // The sets kind has a page of its own, so the standard state an opener passes is corrected here
  // before anything reads it.
  if (_equipmentKind == EquipmentKind::Sets && OpenedState() == ForgeOpenedState::StandartEquipmentOpened)
    SetState(ForgeOpenedState::SetsEquipmentOpened);
  _setsData = Game::Data().GetAllEquipmentSets();
  // Open sets are not carried over directly; RefreshInfiniteScrollPosition brings them back from
  // the saved position.
  _openedSets.clear();
  if (UIManager* manager = Manager())
    manager->SetBackCallback([self = engine::HandleOf(*this)] { return self && self->BackCallback(); });
  Tab::State().CraftQueue().ListenQueueChanged(Activation(), [this] { RefillItems(); });
  // Without a categories page the tab has to open a list at once, since the categories state has
  // no rows to show.
  if (!ShowsCategories()) {
    OpenCraftList(static_cast<std::int32_t>(_equipmentKind));
  } else {
    RefillItems();
  }
}

void Self::DeactivateCore() {
  SaveInfiniteScrollPosition();
  DropBackCallback();
}

// Returns true only when it handled the press itself by going from a list to the categories. Where
// there is no categories page, or it already shows, the handler removes itself and returns false.
bool Self::BackCallback() {
  if (!ShowsCategories() || OpenedState() == ForgeOpenedState::CategoriesOpened) {
    DropBackCallback();
    return false;
  }
  // Has to precede SetState, because saving does nothing once the state is CategoriesOpened, and
  // the list's position would be lost.
  SaveInfiniteScrollPosition();
  SetState(ForgeOpenedState::CategoriesOpened);
  RefillItems();
  return true;
}

// Saves under the old kind before switching, then derives the page from the new kind so that the
// two agree. OnFilterChanged is called last, when the new data is already in place.
void Self::OpenCraftList(std::int32_t equipmentKind) {
  SaveInfiniteScrollPosition();
  _equipmentKind = static_cast<EquipmentKind>(equipmentKind);
  RaisePropertyChanged("Filter");
  SetState(_equipmentKind == EquipmentKind::Sets ? ForgeOpenedState::SetsEquipmentOpened
                                                 : ForgeOpenedState::StandartEquipmentOpened);
  RefillItems();
  if (OnFilterChanged) OnFilterChanged(equipmentKind);
}

// Rebuilds the data behind the current page and then refreshes the view. In the categories state
// both lists are left alone and the flags keep their defaults, so no empty text is called for.
void Self::RefillItems() {
  _anyEquipmentAvailable = true;
  _anyLocked = false;
  const PlayerState& state = Tab::State();
  if (OpenedState() == ForgeOpenedState::StandartEquipmentOpened) {
    _data.clear();
    for (const auto& recipe : Game::Data().GetAllCraftRecipes()) {
      if (recipe && ForgeRecipes::InFilter(Game::Data(), state.BoostsBag(),
                                           recipe->EquipmentDescriptorCroppedId.Value(), _equipmentKind))
        _data.push_back(recipe);
    }
    if (WidgetServices::TutorialInProgress() && _equipmentKind == EquipmentKind::Weapon) {
      if (const auto guided = ForgeRecipes::RecipeOf(Game::Data(), "Equipment1027")) {
        const auto at = std::ranges::find_if(_data, [&](const Ref<CraftRecipeDescriptor>& recipe) {
          return recipe->EquipmentDescriptorCroppedId.Value() == guided->EquipmentDescriptorCroppedId.Value();
        });
        // Moves the guided recipe to the front and keeps the others in order: with the third of A,
        // B, C, D guided, the list becomes C, A, B, D.
        if (at != _data.end()) std::rotate(_data.begin(), at, at + 1);
      }
    }
    _anyEquipmentAvailable = !_data.empty();
    // Runs only when the list is empty, and asks whether a recipe would pass with the extra flag
    // set.
    _anyLocked =
        !_anyEquipmentAvailable && std::ranges::any_of(Game::Data().GetAllCraftRecipes(), [&](const auto& recipe) {
          return recipe && ForgeRecipes::InFilter(Game::Data(), state.BoostsBag(),
                                                  recipe->EquipmentDescriptorCroppedId.Value(), _equipmentKind, true);
        });
  } else if (OpenedState() == ForgeOpenedState::SetsEquipmentOpened) {
    _filteredSets = FilterSets(Game::Data(), state.BoostsBag(), _setsData, _selectedTabIndex, true);
    _anyEquipmentAvailable = !_filteredSets.empty();
    // Filters again without the tier test only when nothing was shown. A set found this way is
    // hidden by its tier alone.
    _anyLocked = !_anyEquipmentAvailable &&
                 !FilterSets(Game::Data(), state.BoostsBag(), _setsData, _selectedTabIndex, true, true).empty();
  }
  // The scroll is rebuilt through the dispatcher rather than inside this call, so the tab may have
  // been destroyed or closed meanwhile. The handle covers the first case and IsActive in
  // RefreshInfiniteScrollPosition the second.
  FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this)] {
    if (self) self->RefreshInfiniteScrollPosition();
  });
  MakeBindReadyAndRebindAll();
}

// Files the scroll position under the current kind and, for sets, under the current size tab. It
// must run while kind, index and state still describe the list on screen. For sets it also empties
// _openedSets, which stays empty until the next refresh restores it.
void Self::SaveInfiniteScrollPosition() {
  if (!_infiniteScroll || !_infiniteScroll->Initialized()) return;
  if (OpenedState() == ForgeOpenedState::CategoriesOpened) return;
  _infiniteScrollPositions.erase(_equipmentKind);
  ScrollData position;
  // The cast assigns just the ScrollPosition part of the ScrollData and leaves openSets to be
  // filled below.
  static_cast<ScrollPosition&>(position) = _infiniteScroll->SaveScrollPosition();
  if (_equipmentKind != EquipmentKind::Sets) {
    _infiniteScrollPositions[_equipmentKind] = {position};
    return;
  }
  position.openSets = _openedSets;
  _openedSets.clear();
  // There are four slots, one per size tab, and the range test keeps an index outside 0 to 3 from
  // writing past them.
  if (_selectedTabIndex >= 0 && _selectedTabIndex < 4)
    _filterScrollDatas[static_cast<std::size_t>(_selectedTabIndex)] = position;
  _infiniteScrollPositions[_equipmentKind] = {_filterScrollDatas.begin(), _filterScrollDatas.end()};
}

void Self::RefreshInfiniteScrollPosition() {
  if (!_infiniteScroll || !IsActive()) return;
  std::optional<ScrollData> position;
  if (const auto found = _infiniteScrollPositions.find(_equipmentKind); found != _infiniteScrollPositions.end()) {
    // Sets hold one entry per size tab and other kinds a single entry, so size tab 2 reads the
    // third entry and a weapon list reads entry 0. A negative index becomes huge in the cast and
    // fails the size test below.
    const std::size_t at = _equipmentKind == EquipmentKind::Sets ? static_cast<std::size_t>(_selectedTabIndex) : 0;
    if (at < found->second.size()) position = found->second[at];
  }
  if (position && OpenedState() != ForgeOpenedState::CategoriesOpened) {
    // Has to come before RebuildContent, because GetListItem reads _openedSets to decide which
    // rows are open. The saved index and offset are applied after the rebuild, once the rows they
    // refer to exist.
    _openedSets = position->openSets;
    _infiniteScroll->RebuildContent(*this);
    _infiniteScroll->RefreshContent(position->scrolToIndex, position->contentOffset);
  } else {
    _infiniteScroll->RebuildContent(*this);
  }
  if (OnItemsRefilled) OnItemsRefilled();
}

// Called by a set row when it is toggled. A set is added once at most, and closing one that is not
// listed changes nothing, so repeated calls do no harm. The scroll is then refreshed to take in
// the changed row.
void Self::ChangeSetState(const Ref<SetDescriptor>& set, bool isOpened) {
  const auto at = std::ranges::find_if(_openedSets, [&](const Ref<SetDescriptor>& open) { return Same(open, set); });
  if (isOpened && at == _openedSets.end()) _openedSets.push_back(set);
  if (!isOpened && at != _openedSets.end()) _openedSets.erase(at);
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
}

// Must count the same list that GetListItem indexes in each state. The categories page has no rows
// here.
int Self::GetItemCount() {
  switch (OpenedState()) {
    case ForgeOpenedState::SetsEquipmentOpened: return static_cast<int>(_filteredSets.size());
    case ForgeOpenedState::StandartEquipmentOpened: return static_cast<int>(_data.size());
    default: return 0;
  }
}

// Type 1 marks a set row and 0 a recipe row, and GetListItem picks its template by the same
// numbers.
int Self::GetItemType(int) { return OpenedState() == ForgeOpenedState::SetsEquipmentOpened ? 1 : 0; }

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int itemType,
                                                      const engine::Handle<engine::SceneObject>& view) {
  // An index beyond the current list hands the view back untouched.
  if (index < 0 || index >= GetItemCount()) return view;
  if (itemType == 1) {
    const auto& set = _filteredSets[static_cast<std::size_t>(index)];
    // The open state comes from the tab's list and not from the view, which may have shown a
    // different set before.
    const bool opened =
        std::ranges::any_of(_openedSets, [&](const Ref<SetDescriptor>& open) { return Same(open, set); });
    // Binding is turned off because Init, like SetRecipeDesc for recipe rows, ends by rebinding
    // the row itself once its data is set.
    return SetUpListRow(_infiniteScroll.Get(), _setTemplate, view, {.bind = false}, [&](Forge_SetItem& widget) {
      widget.Init(set, false, opened,
                  [self = engine::HandleOf(*this)](const Ref<SetDescriptor>& toggled, bool isOpened) {
                    if (self) self->ChangeSetState(toggled, isOpened);
                  });
    });
  }
  return SetUpListRow(_infiniteScroll.Get(), _itemTemplate, view, {.bind = false}, [&](Forge_EquipmentItem& widget) {
    widget.SetRecipeDesc(_data[static_cast<std::size_t>(index)]);
  });
}

// Empty when there is no queue state or nothing is being crafted; the getters below use that as
// their sign for no product.
std::string Self::CraftingProduct() const {
  const auto& queue = Tab::State().CraftQueue().State();
  return queue ? std::string(queue->CraftingEquipment) : std::string();
}

Ref<CraftRecipeDescriptor> Self::CraftingRecipe() const {
  const std::string product = CraftingProduct();
  if (product.empty()) return nullptr;
  return ForgeRecipes::RecipeOf(Game::Data(), ItemId(product).CroppedId());
}

// Reading this property also starts the timer widget, so the countdown is set up whenever the
// binding asks for it. The queue can be used without a null test because a non-empty product
// proves that it exists. The sets and categories pages do not show the craft in progress.
bool Self::IsCraftingActive() const {
  const bool active = !CraftingProduct().empty() && OpenedState() == ForgeOpenedState::StandartEquipmentOpened;
  if (active && _craftingTimer) {
    const auto& queue = Tab::State().CraftQueue().State();
    if (queue->CraftingTimer) _craftingTimer->Initialize(*queue->CraftingTimer);
  }
  return active;
}

IconPreloader::Sprite Self::CraftingEqipmentIcon() const {
  const std::string product = CraftingProduct();
  return product.empty() ? nullptr : WidgetServices::Icons().LoadIcon(ItemId(product), false);
}

std::string Self::CraftingEqipmentName() const {
  const std::string product = CraftingProduct();
  return product.empty() ? std::string() : ItemIdEx::GetLocalizedName(Game::Data(), ItemId(product));
}

// These three need no test for an idle queue, since SetOfPiece turns an empty product into null:
// the answers are then false, an empty name and the value 7.
bool Self::IsCraftingEqipmentInSet() const { return SetOfPiece(CraftingProduct()) != nullptr; }
std::string Self::CraftingEqipmentSetName() const { return SetNameOf(SetOfPiece(CraftingProduct())); }
ItemRarityKind Self::CraftingEqipmentSetRarity() const { return TierRarity(SetOfPiece(CraftingProduct())); }

void Self::OpenCraftItem() {
  if (auto recipe = CraftingRecipe()) Forge_CraftItemTab::Open(recipe);
}

// The state is changed even when there is no parent window. The sets tab is opened only if the
// window has one.
void Self::OpenSets() {
  SetState(ForgeOpenedState::SetsEquipmentOpened);
  GenericWindow* window = ParentWindow();
  if (!window) return;
  if (const auto sets = window->GetTab<Forge_SetsTab>()) RefreshTabs(*sets);
}

void Self::OpenSetResearch() {
  auto research = MakeRef<ResearchId>();
  research->Id = ForgeResearchId();
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, research);
}

// Adds no members of its own and only passes on the base tab's, so the same list can be registered
// as a separate component.
void Forge_EquipmentStandaloneTab::Describe(engine::Members<Forge_EquipmentStandaloneTab>& members) {
  members.Base<Forge_EquipmentTab>();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Forge_EquipmentItem)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_SetItem)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_EquipmentTab)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_EquipmentStandaloneTab)
