/*
 * Fills the workshop's inlay tabs and the equipment rows that the PC list shows. On activation the
 * phone tab pairs its buttons with kinds, and each button opens the equipment list of its kind.
 * The PC tab turns the inventory into a flat list of separators and pieces, and the scroll then
 * asks the tab for the type and view of a row by index. WorkshopEquipmentRows holds no state: the
 * tab keeps the rows, the chosen kind and the scroll positions, and rebuilds the rows when the
 * filter or the equipment changes.
 */
#include "screens/hero/workshop_inlay_tabs.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/equipment_ext.h"
#include "protocol/city/item_id.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/forge_recipes.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/binding/collection_binder.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// ---- The equipment row.

void WorkshopEquipmentItemWidget::Describe(engine::Members<WorkshopEquipmentItemWidget>& members) {
  members.Base<Equipment_ItemWidget>()
      .Property("BoostsCollection", &WorkshopEquipmentItemWidget::BoostsCollection)
      .Property("SetBoostsCollection", &WorkshopEquipmentItemWidget::SetBoostsCollection)
      .Property("IsSetItem", &WorkshopEquipmentItemWidget::IsSetItem)
      .Action("SetupBoost", &WorkshopEquipmentItemWidget::SetupBoost);
}

// FillBoosts reads the item id and Set inherited from the base card, so the base Init has to run
// first.
void WorkshopEquipmentItemWidget::Init(const Ref<EquipmentItem>& item) {
  Equipment_ItemWidget::Init(item);
  FillBoosts();
}

// Does nothing for a card without an item or for an item without a UID, since the info tab is
// opened by UID.
void WorkshopEquipmentItemWidget::OpenEquipmentInfo() {
  if (Item() && Item()->UID) Equipment_ItemInfoTab::Open(*Item()->UID);
}

Collection WorkshopEquipmentItemWidget::BoostsCollection() const { return Collection::Of(_bonuses); }
Collection WorkshopEquipmentItemWidget::SetBoostsCollection() const { return Collection::Of(_setBonuses); }

// Reads the boosts from the static game data by the piece's level. Both lists are cleared first
// because a card can be given a new item, and the early exit still rebinds, so the boosts of the
// previous item don't stay on screen.
void WorkshopEquipmentItemWidget::FillBoosts() {
  _bonuses.clear();
  _setBonuses.clear();
  if (!GetItemId() || !Game::HasData()) {
    RebindAll();
    return;
  }
  const auto level = static_cast<std::int16_t>(GetItemId()->Number());
  // Levels count from 1 while the Levels lists are indexed from 0: level 3 reads entry 2. Level 0
  // is raised to entry 0 instead of becoming a huge unsigned index.
  const auto at = static_cast<std::size_t>(std::max<std::int16_t>(level - 1, 0));
  const auto descriptor = Game::Data().GetEquipmentItemDescriptor(GetItemId()->CroppedId());
  // A level past the end of the list, or an empty entry, leaves the boosts empty.
  if (descriptor && at < descriptor->Levels.size() && descriptor->Levels[at])
    _bonuses = descriptor->Levels[at]->ProvidedBoosts;
  // The set's boosts are taken at this piece's own level, with the same index as above; the levels
  // of the other pieces of the set play no part.
  if (Set && at < Set->Levels.size() && Set->Levels[at]) _setBonuses = Set->Levels[at]->ProvidedBoosts;
  RebindAll();
}

std::string WorkshopEquipmentItemWidget::BoostValueText(const SimpleBoostValue& boost) {
  return ForgeRecipes::BoostText(boost, {"{0}%", "{0}"});
}

// Fills one boost row for either of the two collections. The pointer form of any_cast gives null
// for an element of another type instead of throwing, so such a row is skipped, as is one without
// a bindable widget.
void WorkshopEquipmentItemWidget::SetupBoost(const CollectionRow& row) {
  const auto* boost = std::any_cast<Ref<SimpleBoostValue>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>{};
  if (!boost || !*boost || !widget) return;
  widget->SetValue("Name", BoostValueEx::GetLocalizedName(**boost));
  widget->SetValue("Value", BoostValueText(**boost));
  // The values are set before the row is marked ready, so its first binding already finds the name
  // and the value.
  widget->MakeBindReadyAndRebindAll();
}

// ---- The PC rows.

namespace WorkshopEquipmentRows {
namespace {

// Adds a separator and then its pieces, or nothing at all for a kind without pieces, so no
// separator stands alone. The pieces come by value, which lets them be sorted and moved from
// without touching the caller's list. The sort is stable: levels 2, 5, 2 become 5, 2, 2, with the
// two level 2 pieces in the order the inventory gave them.
void AddKind(std::vector<Row>& rows, EquipmentKind kind, std::vector<Ref<EquipmentItem>> pieces) {
  if (pieces.empty()) return;
  std::ranges::stable_sort(pieces, [](const Ref<EquipmentItem>& a, const Ref<EquipmentItem>& b) {
    return ItemId(a->EquipmentDescriptorWithLevelCroppedId).Number() >
           ItemId(b->EquipmentDescriptorWithLevelCroppedId).Number();
  });
  rows.emplace_back(kind);
  for (auto& piece : pieces) rows.emplace_back(std::move(piece));
}

// This order is the order of the sections in the unfiltered list, and a filter value counts as a
// kind only if it is listed here.
constexpr EquipmentKind kKinds[] = {EquipmentKind::Sets,   EquipmentKind::Helmets, EquipmentKind::Armor,
                                    EquipmentKind::Weapon, EquipmentKind::Boots,   EquipmentKind::Amulets};

}  // namespace

// A value that matches no listed kind, such as kAllKinds, falls through to the full list. Sets
// alone takes its pieces from GetEquipmentSetItems; the full list asks GetEquipmentItems for every
// kind.
std::vector<Row> Build(const ClientInventory& inventory, const GameDataStorage&, std::int32_t kind) {
  std::vector<Row> rows;
  const auto chosen =
      std::ranges::find_if(kKinds, [kind](EquipmentKind k) { return static_cast<std::int32_t>(k) == kind; });
  if (chosen != std::end(kKinds)) {
    AddKind(rows, *chosen,
            *chosen == EquipmentKind::Sets ? inventory.GetEquipmentSetItems() : inventory.GetEquipmentItems(*chosen));
    return rows;
  }
  for (const auto each : kKinds) AddKind(rows, each, inventory.GetEquipmentItems(each));
  return rows;
}

int TypeOf(const Row& row) { return std::holds_alternative<EquipmentKind>(row) ? 1 : 0; }

// A view passed in is reused as it is, so it must have been made for the same row type: a
// separator view handed to a piece has no card component and would keep its old content. Without a
// view one is cloned under the list's content, and a missing template gives back an empty handle.
engine::Handle<engine::SceneObject> View(const Row& row, engine::Handle<engine::SceneObject> view,
                                         const engine::Handle<WorkshopTypeSeparatorItem>& separatorTemplate,
                                         const engine::Handle<WorkshopEquipmentItemWidget>& itemTemplate,
                                         const engine::Handle<InfiniteScroll>& list) {
  const engine::Handle<engine::SceneObject> parent = list ? list->content : engine::Handle<engine::SceneObject>();
  const bool separator = TypeOf(row) == 1;
  if (!view) {
    if (separator && separatorTemplate) view = engine::SceneCloner::Clone(separatorTemplate->Object(), parent);
    if (!separator && itemTemplate) view = engine::SceneCloner::Clone(itemTemplate->Object(), parent);
    if (!view) return view;
  }
  auto& rect = view->Transform();
  // Horizontal anchors from 0 to 1 with no extra width stretch the row across its parent; the
  // vertical anchors and the height stay as the template has them.
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, rect.SizeDelta().y});
  if (separator) {
    if (auto item = view->GetComponent<WorkshopTypeSeparatorItem>()) item->Init(std::get<EquipmentKind>(row));
  } else if (auto card = view->GetComponent<WorkshopEquipmentItemWidget>()) {
    card->Init(std::get<Ref<EquipmentItem>>(row));
    card->MakeBindReadyAndRebindAll();
  }
  view->SetActive(true);
  return view;
}

}  // namespace WorkshopEquipmentRows

// ---- The phone's inlay tab.

using Inlay = Workshop_InlayTab;

void Inlay::Describe(engine::Members<Inlay>& members) {
  members.Base<Tab>()
      .Field("categoryButtons", &Inlay::categoryButtons)
      .Action("OpenHelmets", &Inlay::OpenHelmets)
      .Action("OpenArmor", &Inlay::OpenArmor)
      .Action("OpenBoots", &Inlay::OpenBoots)
      .Action("OpenWeapon", &Inlay::OpenWeapon)
      .Action("OpenAmulets", &Inlay::OpenAmulets)
      .Action("OpenSets", &Inlay::OpenSets);
}

// The workshop's cell travels as the tab's data. Without a player state or a workshop in the city
// the data stays empty and the tab is still asked to open.
bool Inlay::Open() {
  std::any data;
  if (Game::HasState()) {
    if (const auto cell = Game::State().City().GetCellId(BuildingType::Workshop)) {
      auto id = MakeRef<CityCellId>();
      id->Id = *cell;
      data = id;
    }
  }
  // The fourth tab on a phone, the third on a PC.
  return WidgetServices::OpenTab(WindowId::Workshop, Game::IsPCVersion() ? 2 : 3, data);
}

// The pairs are made once and kept, so opening the tab again doesn't add them twice.
void Inlay::ActivateCore(const std::any&) {
  // The category buttons come from the template in the kinds' order, Sets first.
  if (caterories.empty()) {
    constexpr EquipmentKind kOrder[] = {EquipmentKind::Helmets, EquipmentKind::Armor,   EquipmentKind::Boots,
                                        EquipmentKind::Weapon,  EquipmentKind::Amulets, EquipmentKind::Sets};
    // Pairing stops at the shorter list: with four buttons only the first four kinds get one, and
    // GetCategoryButton returns an empty handle for the others.
    for (std::size_t k = 0; k < categoryButtons.size() && k < std::size(kOrder); ++k)
      caterories.push_back({categoryButtons[k], kOrder[k]});
  }
  MakeBindReadyAndRebindAll();
}

void Inlay::OpenHelmets() { Equipment_ItemsTab::Open(EquipmentKind::Helmets); }
void Inlay::OpenArmor() { Equipment_ItemsTab::Open(EquipmentKind::Armor); }
void Inlay::OpenBoots() { Equipment_ItemsTab::Open(EquipmentKind::Boots); }
void Inlay::OpenWeapon() { Equipment_ItemsTab::Open(EquipmentKind::Weapon); }
void Inlay::OpenAmulets() { Equipment_ItemsTab::Open(EquipmentKind::Amulets); }
void Inlay::OpenSets() { Equipment_ItemsTab::Open(EquipmentKind::Sets); }

engine::Handle<engine::SceneObject> Inlay::GetCategoryButton(EquipmentKind kind) const {
  const auto found =
      std::ranges::find_if(caterories, [kind](const CategoryButton& entry) { return entry.kind == kind; });
  return found == caterories.end() ? engine::Handle<engine::SceneObject>() : found->button;
}

// ---- The PC's inlay list.

using Standalone = Workshop_InlayStandaloneTab;

void Standalone::Describe(engine::Members<Standalone>& members) {
  members.Base<Workshop_InlayTab>()
      .Field("_infiniteScroll", &Standalone::_infiniteScroll)
      .Field("_itemTemplate", &Standalone::_itemTemplate)
      .Field("_separatorTemplate", &Standalone::_separatorTemplate)
      .Property("Filter", &Standalone::Filter)
      .ForCode()
      .Action("IsEquipmentKindActive", &Standalone::IsEquipmentKindActive)
      .Property("AnyEquipmentAvailable", &Standalone::AnyEquipmentAvailable)
      .Action("OpenEquipmentList", &Standalone::OpenEquipmentList)
      .ForCode()
      .Action("FilterClick", &Standalone::FilterClick);
}

// The listener is bound to the current activation. A delta without entries is ignored, which
// spares a rebuild of the whole list.
void Standalone::ActivateCore(const std::any& data) {
  State().Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta& delta) {
    if (!delta.Delta.empty()) RenewPage();
  });
  Workshop_InlayTab::ActivateCore(data);
  RenewPage();
}

// The position is saved before the base tab is deactivated, while the scroll can still be read.
void Standalone::DeactivateCore() {
  SavePosition();
  Workshop_InlayTab::DeactivateCore();
}

// Stores the position under the current filter. A list that isn't initialized yet has no position
// worth keeping, so an earlier entry is left as it is.
void Standalone::SavePosition() {
  if (_infiniteScroll && _infiniteScroll->Initialized())
    _infiniteScrollPositions[_equipmentKind] = _infiniteScroll->SaveScrollPosition();
}

// The save must come before the kind changes, because SavePosition uses _equipmentKind as its key;
// the other way round the old list's position would be stored under the new filter.
void Standalone::OpenEquipmentList(std::int32_t equipmentKind) {
  SavePosition();
  _equipmentKind = equipmentKind;
  RenewPage();
}

// The text is parsed when the handler is made, not on the click, and std::stoi throws if it
// doesn't start with a number. The handler holds a handle instead of a bare this, so a click after
// the tab is gone does nothing.
std::function<void()> Standalone::FilterClick(const std::string& kind) {
  const std::int32_t at = std::stoi(kind);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->OpenEquipmentList(at);
  };
}

// The rows are replaced before the scroll is touched, since GetItemCount, GetItemType and
// GetListItem all answer from _items.
void Standalone::RenewPage() {
  _items = WorkshopEquipmentRows::Build(State().Inventory(), Game::Data(), _equipmentKind);
  if (_infiniteScroll) {
    const auto saved = _infiniteScrollPositions.find(_equipmentKind);
    // A filter seen before returns to its saved position. The first visit to a filter, or a scroll
    // not yet initialized, takes the full rebuild, which hands this tab over as the content's
    // source.
    if (saved != _infiniteScrollPositions.end() && _infiniteScroll->Initialized()) {
      _infiniteScroll->RefreshContent(std::optional<ScrollPosition>(saved->second));
    } else {
      _infiniteScroll->RebuildContent(*this);
    }
    _infiniteScroll->SetMarkForRefresh(true);
  }
  MakeBindReadyAndRebindAll();
}

// An index outside the list counts as a piece, type 0.
int Standalone::GetItemType(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < _items.size()
             ? WorkshopEquipmentRows::TypeOf(_items[static_cast<std::size_t>(index)])
             : 0;
}

// For an index outside the list the view comes back unchanged, neither filled nor activated.
engine::Handle<engine::SceneObject> Standalone::GetListItem(int index, int,
                                                            const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return view;
  return WorkshopEquipmentRows::View(_items[static_cast<std::size_t>(index)], view, _separatorTemplate, _itemTemplate,
                                     _infiniteScroll);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::WorkshopEquipmentItemWidget)
ORBISK_REGISTER_COMPONENT(orbisk::Workshop_InlayTab)
ORBISK_REGISTER_COMPONENT(orbisk::Workshop_InlayStandaloneTab)
