/*
 * Drives the forge tab where four of a material at one rarity become one of the next, and its PC
 * variant, which also lists the recipes that use the picked material. The list has one entry per
 * material whatever its rarities, matched by cropped id, and _counts runs beside it index for
 * index. ActivateCore fills and sorts the list, makes a first pick when there is none, and listens
 * for inventory changes, which refill the list, read the pick again and rebind. Craft sends the
 * request and leaves the held counts alone. The bound getters work from _selectedItem, which is
 * dropped once its count is zero.
 */
#include "screens/hero/forge_materials_tab.h"

#include <algorithm>
#include <numeric>

#include "core/frame_dispatcher.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/text/rich_text.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "screens/hero/forge_equipment_tab.h"
#include "screens/hero/hero_store_inventory_tab.h"
#include "screens/hero/place_tweens.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/frames/ui_root.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/infinite_scroll_filler.h"
#include "ui/lists/list_row.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_list_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// Ranks a material by how much of it can be combined: a rarity up to Epic with at least four held
// adds count * (7 - rarity) / 4, so lower rarities weigh more. Eight at rarity 0 give 8 * 7 / 4 =
// 14, five at rarity 2 give 5 * 5 / 4 = 6, and three give nothing.
std::int32_t RarityCounts::FuseWeight() const {
  std::int32_t weight = 0;
  for (std::int32_t rarity = 0; rarity <= static_cast<std::int32_t>(ItemRarityKind::Epic); ++rarity) {
    const auto count = static_cast<std::int32_t>(At(rarity));
    // Multiplied before dividing, so that the remainder still counts: 5 * 5 / 4 is 6, where 5 / 4
    // * 5 would be 5.
    if (count >= 4) weight += count * (7 - rarity) / 4;
  }
  return weight;
}

// The 64-bit zero sets the type of the sum: accumulate adds in the type of its start value, and a
// plain 0 would add in int.
std::uint64_t RarityCounts::Total() const { return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0}); }

using Self = Forge_MaterialsTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_tweenScaleObjects", &Self::_tweenScaleObjects)
      .Property("Materials", &Self::Materials)
      .ForCode()
      .Property("HaveMaterials", &Self::HaveMaterials)
      .Property("IsCombineButtonInteractable", &Self::IsCombineButtonInteractable)
      .Action("MaterialIcon", &Self::MaterialIcon)
      .Action("MaterialRarity", &Self::MaterialRarity)
      .Property("Material1Text", &Self::Material1Text)
      .Property("ResultMaterialIcon", &Self::ResultMaterialIcon)
      .Property("ResultMaterialLocked", &Self::ResultMaterialLocked)
      .Property("ResultMaterialRarity", &Self::ResultMaterialRarity)
      .Property("ResultMaterialText", &Self::ResultMaterialText)
      .Property("CombineState", &Self::CombineState)
      .ForCode()
      .Property("RarityFilter", &Self::RarityFilter)
      .ForCode()
      .Action("IsRarityChoosen", &Self::IsRarityChoosen)
      .Property("ReverseFilter", &Self::ReverseFilter)
      .ForCode()
      .Action("Craft", &Self::Craft)
      .Action("OpenMaterialsStore", &Self::OpenMaterialsStore)
      .Action("SortByRarity", &Self::SortByRarity)
      .ForCode()
      .Action("SortClick", &Self::SortClick);
}

// The any holds a Ref<CityCellId>, so a reader has to cast to exactly that type. It stays empty
// without a game state or a built forge, and the tab is asked for all the same.
bool Self::OpenMaterials() {
  std::any data;
  if (Game::HasState()) {
    if (const auto cell = Game::State().City().GetCellId(BuildingType::Forge)) {
      auto id = MakeRef<CityCellId>();
      id->Id = *cell;
      data = id;
    }
  }
  return WidgetServices::OpenTab(WindowId::Forge, 1, data);
}

// Rarity 0 asks for the best order and is first turned into a real rarity, above 6 means by name,
// and the rest sort by the count at that rarity. The state is left with the rarity actually used,
// not the one asked for. Only entries is reordered, so the caller has to rebuild its counts.
void Self::Sort(std::vector<Ref<InventoryItem>>& entries, const std::vector<RarityCounts>& counts,
                const std::vector<std::string>& names, std::int32_t rarity, bool withReverse, SortState& state,
                std::int32_t bestBelow) {
  // Sorted through the indexes, so that the counts and names follow their entries.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (rarity == 0) {
    std::ranges::stable_sort(
        order, [&](std::size_t a, std::size_t b) { return counts[a].FuseWeight() > counts[b].FuseWeight(); });
    // Clamped because it bounds the search in the counts array; a bound of 0 skips the search and
    // leaves rarity at 0.
    const auto below = static_cast<std::ptrdiff_t>(
        std::clamp<std::int32_t>(bestBelow, 0, static_cast<std::int32_t>(RarityCounts::kRarities)));
    state.countFilter = 0;
    if (!order.empty() && below > 0) {
      const auto& first = counts[order.front()].counts;
      state.countFilter = *std::max_element(first.begin(), first.begin() + below);
      // The entry with the highest fuse weight decides the rarity for the whole list. With counts
      // 2, 9, 9 at its first three rarities, countFilter becomes 9 and rarity 1, since find stops
      // at the first, lowest match.
      rarity = static_cast<std::int32_t>(std::find(first.begin(), first.end(), state.countFilter) - first.begin());
    }
  }
  if (rarity > 6) {
    // Descending by name, compared by character values and not by the rules of a language; the
    // reversed list is the ascending one.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return names[a] > names[b]; });
  } else {
    // Ties go on to the fuse weight, then the total over all rarities, then the name ascending, so
    // materials with equal counts still get a settled order.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
      if (counts[a].At(rarity) != counts[b].At(rarity)) return counts[a].At(rarity) > counts[b].At(rarity);
      if (counts[a].FuseWeight() != counts[b].FuseWeight()) return counts[a].FuseWeight() > counts[b].FuseWeight();
      if (counts[a].Total() != counts[b].Total()) return counts[a].Total() > counts[b].Total();
      return names[a] < names[b];
    });
  }
  // Asking again for the order in use turns it round, and a new order starts unreversed. A request
  // for 0 is compared after it was resolved: if it became 1 and the list is already sorted by 1,
  // it flips. Without withReverse the direction in the state stays and is applied below.
  if (withReverse) {
    if (state.rarityFilter != rarity) {
      state.reverseFilter = false;
    } else {
      state.reverseFilter = !state.reverseFilter;
    }
  }
  if (state.reverseFilter) std::ranges::reverse(order);
  state.rarityFilter = rarity;
  std::vector<Ref<InventoryItem>> sorted;
  sorted.reserve(order.size());
  for (const auto index : order) sorted.push_back(entries[index]);
  entries = std::move(sorted);
}

Collection Self::Materials() const { return Collection::Of(_materials); }

bool Self::IsCombineButtonInteractable() const {
  return _selectedItem && ItemId(_selectedItem->Itemid).Rarity() < ItemRarityKind::Legendary &&
         _selectedItem->Count > 3;
}

// The index is one of the combine slots, filled while it is below the held count: with three held,
// slots 0 to 2 get the icon and slot 3 gets null. The negative check has to come before the cast,
// which would turn -1 into a huge number.
IconPreloader::Sprite Self::MaterialIcon(std::int32_t index) const {
  if (!_selectedItem || index < 0 || static_cast<std::uint64_t>(index) >= _selectedItem->Count) return nullptr;
  return WidgetServices::Icons().LoadIcon(*_selectedItem);
}

ItemRarityKind Self::MaterialRarity(std::int32_t index) const {
  if (!_selectedItem || index < 0 || static_cast<std::uint64_t>(index) >= _selectedItem->Count)
    return ItemRarityKind::None;
  return ItemId(_selectedItem->Itemid).Rarity();
}

std::string Self::NameOf(const ItemId& id) const {
  return Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), id) : std::string();
}

// "x4 name" over the rarity's name in its colour, as markup.
std::string Self::CountedName(bool result, const ItemId& id, ItemRarityKind rarity) const {
  const RichText name = RichText::Plain(NameOf(id));
  const RichText rarityName = LocalizationExt::GetLocalizedNameColored(rarity, UIRoot::GetRarityColor(rarity));
  return (result ? RichText::Format("x1 {0}\n({1})", name, rarityName)
                 : RichText::Format("x4 {0}\n({1})", name, rarityName))
      .Markup();
}

std::string Self::Material1Text() const {
  if (!_selectedItem) return {};
  const ItemId id(_selectedItem->Itemid);
  return CountedName(false, id, id.Rarity());
}

IconPreloader::Sprite Self::ResultMaterialIcon() const {
  if (!_selectedItem || ResultMaterialLocked()) return nullptr;
  const ItemId id(_selectedItem->Itemid);
  return WidgetServices::Icons().LoadIcon(id.GetWithRarity(ResultMaterialRarity()), false);
}

bool Self::ResultMaterialLocked() const {
  return _selectedItem && ItemId(_selectedItem->Itemid).Rarity() == ItemRarityKind::Legendary;
}

// Steps up by adding one to the enum's number, so the rarities have to stay consecutive. Legendary
// is ruled out first, as the step would leave the range that can be made.
ItemRarityKind Self::ResultMaterialRarity() const {
  if (!_selectedItem || ResultMaterialLocked()) return ItemRarityKind::None;
  return static_cast<ItemRarityKind>(static_cast<std::int32_t>(ItemId(_selectedItem->Itemid).Rarity()) + 1);
}

std::string Self::ResultMaterialText() const {
  if (!_selectedItem || ResultMaterialLocked()) return {};
  return CountedName(true, ItemId(_selectedItem->Itemid), ResultMaterialRarity());
}

// 0 is no pick, 1 too few, 2 already Legendary, 3 ready to combine. Legendary is tested before the
// count, so two Legendary pieces give 2 and not 1.
std::int32_t Self::CombineState() const {
  if (!_selectedItem) return 0;
  if (ResultMaterialLocked()) return 2;
  return _selectedItem->Count < 4 ? 1 : 3;
}

void Self::ActivateCore(const std::any&) {
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    // Only a change of resources alone is not looked at: one that holds a material with them is.
    const bool resourcesOnly = std::ranges::all_of(
        changed->Items, [](const Ref<InventoryItem>& item) { return item && InventoryItemEx::IsResource(*item); });
    const bool materials = std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
      return item && !item->Itemid.Value().empty() && ItemId(item->Itemid.Value()).Kind() == ItemKind::Material;
    });
    // all_of is true for an empty list, so a change without items stops here as well. A null entry
    // makes resourcesOnly false but does not count as a material.
    if (resourcesOnly || !materials) return;
    // The refill comes first: a material gained just now needs its entry before UpdateItems
    // refreshes the scroll and looks for the pick.
    RefillMaterials();
    UpdateItems();
    StopAllTweens();
    RebindAll();
  });
  // An empty list makes RefillMaterials build and sort afresh. On any other move the earlier list
  // and its order stay, and only new materials are added.
  if (HistoryMovingForward()) _materials.clear();
  RefillMaterials();
  UpdateItems();
  // The first pick is the front material at the rarity the list was sorted by: after a sort that
  // settled on rarity 2, its id is rewritten to rarity 2, whichever rarity the entry itself
  // carries. SelectMaterial then asks the inventory for that id and picks nothing if none is held.
  if (!_selectedItem && !_materials.empty()) {
    RebuildList();
    auto first = MakeRef<InventoryItem>();
    first->Itemid =
        ItemId(_materials.front()->Itemid).GetWithRarity(static_cast<ItemRarityKind>(_sort.rarityFilter)).Str();
    first->Count = _sort.countFilter;
    SelectMaterial(first);
  } else {
    RebuildList();
  }
  MakeBindReadyAndRebindAll();
}

// With the pick gone, the next activation chooses a first material again, and with the filter at 0
// a fresh list goes back to the fuse weight order.
void Self::OnClose() {
  _sort.rarityFilter = 0;
  _selectedItem = nullptr;
  StopAllTweens();
  Tab::OnClose();
}

// Row i belongs to _materials[i]. Sort pairs the two by index, so this has to run again after each
// change to the list or its order.
std::vector<RarityCounts> Self::CountsInOrder() const {
  std::vector<RarityCounts> counts;
  counts.reserve(_materials.size());
  const ClientInventory& inventory = State().Inventory();
  for (const auto& entry : _materials) {
    RarityCounts row;
    const ItemId id(entry->Itemid);
    for (std::size_t rarity = 0; rarity < RarityCounts::kRarities; ++rarity)
      row.counts[rarity] = inventory.Get(id.GetWithRarity(static_cast<ItemRarityKind>(rarity)).Str());
    counts.push_back(row);
  }
  return counts;
}

// The first held item of a cropped id stands for the material at all its rarities, so the rarity
// in an entry's id says nothing about what else is held.
void Self::RefillMaterials() {
  std::vector<Ref<InventoryItem>> held;
  for (const auto& item : State().Inventory().GetMaterials()) {
    const ItemId id(item->Itemid);
    const bool known = std::ranges::any_of(
        held, [&](const Ref<InventoryItem>& other) { return ItemId(other->Itemid).CroppedId() == id.CroppedId(); });
    if (!known) held.push_back(item);
  }
  const bool fresh = _materials.empty();
  if (fresh) {
    _materials = std::move(held);
  } else {
    // Additions go to the end unsorted, so that the rows already there keep their places.
    // Materials that have run out are not removed either and stay listed until the list is built
    // afresh.
    for (const auto& item : held) {
      const ItemId id(item->Itemid);
      const bool listed = std::ranges::any_of(_materials, [&](const Ref<InventoryItem>& other) {
        return ItemId(other->Itemid).CroppedId() == id.CroppedId();
      });
      if (!listed) _materials.push_back(item);
    }
  }
  // Has to precede SortMaterials, which hands these counts to Sort.
  _counts = CountsInOrder();
  if (fresh) SortMaterials(_sort.rarityFilter, false);
}

void Self::SortMaterials(std::int32_t rarity, bool withReverse) {
  std::vector<std::string> names;
  names.reserve(_materials.size());
  for (const auto& entry : _materials) names.push_back(NameOf(ItemId(entry->Itemid)));
  Sort(_materials, _counts, names, rarity, withReverse, _sort);
  _counts = CountsInOrder();
}

void Self::SortByRarity(std::int32_t rarity) {
  SortMaterials(rarity, true);
  RebuildList();
  RebindAll();
}

// The text is parsed when the handler is made, not on the click, and stoi throws if it is not a
// number. The handle check covers a click that comes after the tab is gone.
std::function<void()> Self::SortClick(const std::string& rarity) {
  const std::int32_t at = std::stoi(rarity);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SortByRarity(at);
  };
}

void Self::RebuildList() {
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
}

// Brings the pick in line with the inventory: the held item is read again for its exact id, rarity
// included. If a combine took the last four, the pick is cleared, even when other rarities of the
// material remain.
void Self::UpdateItems() {
  if (!_selectedItem) {
    StopAllTweens();
    return;
  }
  const ItemId picked(_selectedItem->Itemid);
  const auto at = std::ranges::find_if(_materials, [&](const Ref<InventoryItem>& entry) {
    return ItemId(entry->Itemid).CroppedId() == picked.CroppedId();
  });
  if (_infiniteScroll) _infiniteScroll->RefreshContent();
  if (at == _materials.end()) return;
  if (_infiniteScroll) _infiniteScroll->ScrollToListItem(static_cast<int>(at - _materials.begin()));
  _selectedItem = State().Inventory().GetEx(picked.Str());
  if (_selectedItem->Count == 0) {
    _selectedItem = nullptr;
    StopAllTweens();
  }
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _materials.size()) return view;
  const auto& material = _materials[static_cast<std::size_t>(index)];
  return SetUpListRow(
      _infiniteScroll.Get(), _itemTemplate, view, {TemplateHeight(_itemTemplate)}, [&](GenericItemListWidget& widget) {
        // The entry as held now: a combine or a push since the list was made changes its count.
        const auto held = State().Inventory().GetEx(material->Itemid.Value());
        widget.Init(*held, [self = engine::HandleOf(*this)](const Ref<InventoryItem>& item) {
          if (self) self->SelectMaterial(item);
        });
        // Matched by cropped id, so the row stays marked whichever of its rarities is picked; the
        // rarity itself is passed on to SetActive.
        const bool picked =
            _selectedItem && ItemId(_selectedItem->Itemid).CroppedId() == ItemId(material->Itemid).CroppedId();
        widget.SetActive(picked, picked ? static_cast<std::int32_t>(ItemId(_selectedItem->Itemid).Rarity()) : 0);
      });
}

// The item passed in serves only for its id; the count is read from the inventory, and an id with
// nothing held ends as no pick.
void Self::SelectMaterial(const Ref<InventoryItem>& item) {
  if (_infiniteScroll && _infiniteScroll->content) {
    for (const auto& widget : _infiniteScroll->content->GetComponentsInChildren<GenericItemListWidget>())
      if (widget) widget->SetActive(false, 0);
  }
  _selectedItem = item ? State().Inventory().GetEx(item->Itemid.Value()) : nullptr;
  if (_selectedItem && _selectedItem->Count == 0) _selectedItem = nullptr;
  if (_selectedItem) {
    // Queued instead of started here, so the pick is read when the callback runs and the tab may
    // be gone by then, hence the handle.
    FrameDispatcher::Instance().DispatchLater([self = engine::HandleOf(*this)] {
      if (self) self->ActivateTweens();
    });
  } else {
    StopAllTweens();
  }
  RebindAll();
}

void Self::ActivateTweens() { PlaceTweens::Start(_tweenScaleObjects, {}, _selectedItem ? _selectedItem->Count : 0); }

void Self::StopAllTweens() { PlaceTweens::Stop(_tweenScaleObjects, {}); }

void Self::Craft() {
  if (!_selectedItem || _selectedItem->Count <= 3) {
    WidgetServices::OpenPopup(PopupId::NotEnoughMaterialsPopup, {});
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<MaterialId>();
  request->Id = _selectedItem->Itemid;
  // Copied because the pick can change or be cleared before the answer comes. The event therefore
  // reports the rarity that was put in, not the one that came out.
  const ItemId id(_selectedItem->Itemid);
  rpc->CombineMaterials(request)->Then(Activation(), [this, id](const Ref<BoolAck>& ack) {
    // The effect and the report follow a combine the forge made; a refusal says why.
    if (!ack || !ack->Result) {
      WidgetServices::ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      return;
    }
    ActivateTweens();
    Analytics::LogCombineMaterialsEvent(std::string(id.CroppedId()), id.Rarity(),
                                        State().City().GetEffectiveLevelOfBuilding(BuildingType::Forge));
  });
}

// Does nothing when there is no parent window or manager, or when the first store tab is of
// another type.
void Self::OpenMaterialsStore() {
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  if (!manager) return;
  const auto tab = manager->GetTab(WindowId::ItemsStore, 0);
  if (auto* store = dynamic_cast<HeroStoreInventoryTab*>(tab.Get())) store->OpenOnMaterialsChest();
}

// ---- The PC tab.

void Forge_MaterialsStandaloneTab::Describe(engine::Members<Forge_MaterialsStandaloneTab>& members) {
  members.Base<Forge_MaterialsTab>()
      .Field("_equipmentInfiniteScrollFiller", &Forge_MaterialsStandaloneTab::_equipmentInfiniteScrollFiller)
      .Field("_equipmentTemplate", &Forge_MaterialsStandaloneTab::_equipmentTemplate)
      .Field("_equipmentInfiniteScroll", &Forge_MaterialsStandaloneTab::_equipmentInfiniteScroll)
      .Property("IsEquipmentAvailable", &Forge_MaterialsStandaloneTab::IsEquipmentAvailable);
}

void Forge_MaterialsStandaloneTab::ActivateCore(const std::any& data) {
  // The filler gets its callbacks before the base activation, which can pick a material and so
  // rebuild the recipe scroll through this filler.
  if (_equipmentInfiniteScrollFiller) {
    _equipmentInfiniteScrollFiller->Init(
        [this](int index, int, const engine::Handle<engine::SceneObject>& view) {
          if (index < 0 || static_cast<std::size_t>(index) >= _data.size()) return view;
          return SetUpListRow(
              _equipmentInfiniteScroll.Get(), _equipmentTemplate, view, {.bind = false},
              [&](Forge_EquipmentItem& widget) { widget.SetRecipeDesc(_data[static_cast<std::size_t>(index)]); });
        },
        [this] { return static_cast<int>(_data.size()); }, [](int) { return 1; });
  }
  Forge_MaterialsTab::ActivateCore(data);
}

// The recipes that use the picked material; the same material at another rarity keeps the list.
void Forge_MaterialsStandaloneTab::SelectMaterial(const Ref<InventoryItem>& item) {
  if (!item) {
    _data.clear();
  } else if (!Selected() || ItemId(Selected()->Itemid).CroppedId() != ItemId(item->Itemid).CroppedId()) {
    const std::string cropped(ItemId(item->Itemid).CroppedId());
    _data.clear();
    for (const auto& recipe : Game::Data().GetAllCraftRecipes()) {
      if (!recipe || std::ranges::find(recipe->CroppedIngredientIds, cropped) == recipe->CroppedIngredientIds.end())
        continue;
      // A recipe that uses the material is listed only if it also passes the forge's filter for
      // the player's boosts.
      if (ForgeRecipes::InFilter(Game::Data(), State().BoostsBag(), recipe->EquipmentDescriptorCroppedId.Value(),
                                 std::nullopt))
        _data.push_back(recipe);
    }
    if (!_data.empty() && _equipmentInfiniteScroll && _equipmentInfiniteScrollFiller)
      _equipmentInfiniteScroll->RebuildContent(*_equipmentInfiniteScrollFiller);
  }
  Forge_MaterialsTab::SelectMaterial(item);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Forge_MaterialsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_MaterialsStandaloneTab)
