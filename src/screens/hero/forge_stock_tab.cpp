/*
 * Shows the player's stock for one sub-tab at a time through a scroll that reuses its cards. Build
 * fills the list of the current type from the player's state, then ShowList has the scroll rebuild
 * and refreshes the bindings. The scroll draws on GetItemCount and GetListItem, which both choose
 * their list by _tabType, so the type and its list must be in place before ShowList. The PC tab
 * changes how the scroll position is handled and lets Build thin out the set pieces.
 */
#include "screens/hero/forge_stock_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_row.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Forge_StockTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("ShowNoEqipment", &Self::ShowNoEqipment)
      .Property("ShowNoMaterials", &Self::ShowNoMaterials)
      .Property("ShowNoSets", &Self::ShowNoSets)
      .Action("IsTab", &Self::IsTab)
      .Action("EnableMaterials", &Self::EnableMaterials)
      .Action("EnableInventory", &Self::EnableInventory)
      .Action("EnableSets", &Self::EnableSets)
      .Action("OpenSetResearch", &Self::OpenSetResearch);
}

// The first piece of each id stays and stands for the rest, so its card opens that piece's page.
// Null entries are dropped, which RarestFirst relies on. Each piece is compared with all kept so
// far, so the cost grows with pieces times kinds.
std::vector<Ref<EquipmentItem>> Self::OnePerKind(const std::vector<Ref<EquipmentItem>>& pieces) {
  std::vector<Ref<EquipmentItem>> kinds;
  for (const auto& piece : pieces) {
    if (!piece) continue;
    const bool known = std::ranges::any_of(kinds, [&](const Ref<EquipmentItem>& other) {
      return other->EquipmentDescriptorWithLevelCroppedId.Value() ==
             piece->EquipmentDescriptorWithLevelCroppedId.Value();
    });
    if (!known) kinds.push_back(piece);
  }
  return kinds;
}

void Self::RarestFirst(std::vector<Ref<EquipmentItem>>& pieces) {
  // The sort is stable, so pieces of equal rarity keep the order they came in and the cards do not
  // shuffle between openings. Entries are read without a null test.
  std::ranges::stable_sort(pieces, [](const Ref<EquipmentItem>& a, const Ref<EquipmentItem>& b) {
    return ItemId(a->EquipmentDescriptorWithLevelCroppedId).Rarity() >
           ItemId(b->EquipmentDescriptorWithLevelCroppedId).Rarity();
  });
}

void Self::SortMaterials(std::vector<Ref<InventoryItem>>& materials) {
  std::ranges::stable_sort(materials, [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
    const ItemId x(a->Itemid);
    const ItemId y(b->Itemid);
    // Rarity outweighs count: 2 of a rarer material come before 90 of a commoner one. The count
    // decides within a rarity, and the id settles equal counts so the order is fixed.
    if (x.Rarity() != y.Rarity()) return x.Rarity() > y.Rarity();
    if (a->Count != b->Count) return a->Count > b->Count;
    return x.CroppedId() < y.CroppedId();
  });
}

// Rebuilds the list of the given type and leaves the other two as they were; they are out of date
// until their own sub-tab is built again.
void Self::Build(StockTabType type) {
  const ClientInventory& inventory = State().Inventory();
  switch (type) {
    case StockTabType::Equipment: {
      std::vector<Ref<EquipmentItem>> outside;
      // Set membership is asked by the id without its rarity, so a piece is left out here whatever
      // its rarity.
      for (const auto& piece : State().Equipment().GetAllItems())
        if (piece && !inventory.IsItemInSet(ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId()))
          outside.push_back(piece);
      _dataEquipment = OnePerKind(outside);
      RarestFirst(_dataEquipment);
      break;
    }
    case StockTabType::Materials:
      _dataMaterials = inventory.GetMaterials();
      SortMaterials(_dataMaterials);
      break;
    case StockTabType::Sets:
      _dataSetEquipment = inventory.GetEquipmentSetItems();
      if (_onePerKindOfSets) _dataSetEquipment = OnePerKind(_dataSetEquipment);
      RarestFirst(_dataSetEquipment);
      break;
  }
}

void Self::ShowList() {
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  MakeBindReadyAndRebindAll();
}

void Self::ActivateCore(const std::any&) {
  // Uses the sub-tab chosen last, as closing does not reset _tabType; a new tab starts on the
  // materials.
  Build(_tabType);
  ShowList();
}

void Self::Switch(StockTabType type) {
  // Pressing the sub-tab already shown does nothing, so it does not refresh the list either.
  if (_tabType == type) return;
  _tabType = type;
  Build(type);
  ShowList();
}

void Self::EnableMaterials() { Switch(StockTabType::Materials); }
void Self::EnableInventory() { Switch(StockTabType::Equipment); }
void Self::EnableSets() { Switch(StockTabType::Sets); }

void Self::OpenSetResearch() {
  auto research = MakeRef<ResearchId>();
  research->Id = std::string(SetResearchId);
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, research);
}

int Self::GetItemCount() {
  return static_cast<int>(_tabType == StockTabType::Materials ? _dataMaterials.size() : Pieces().size());
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  // An index outside the current list gives the view back untouched.
  if (index < 0 || index >= GetItemCount()) return view;
  // The cards are taller than the template: the rarity, or a piece's set, shows under the name.
  const float height = _tabType == StockTabType::Materials ? kMaterialCardHeight : kPieceCardHeight;
  return SetUpListRow(_infiniteScroll.Get(), _itemTemplate, view, {height}, [&](GenericItemWidget& card) {
    // Cards are reused while scrolling, so the click is kept by the card's scene object. The old
    // one is ended before the card takes a new entry; otherwise one press would also open the
    // piece shown there before. The new lifetime is defined under the tab's activation. Material
    // cards go through this too, which removes a click left from a piece.
    auto& click = _cardClicks[&card.Object()];
    if (click) click->Terminate();
    click = std::make_shared<LifetimeDefinition>(Lifetimes::Define(Activation()));
    if (_tabType == StockTabType::Materials) {
      card.Init(*_dataMaterials[static_cast<std::size_t>(index)], false);
    } else {
      const auto piece = Pieces()[static_cast<std::size_t>(index)];
      card.Init(*piece);
      if (piece->UID) {
        // The id is copied so that the click does not depend on the piece or on the list, which
        // the next Build replaces. A piece without a UID gets no click.
        const EquipmentItemUid uid = *piece->UID;
        card.AddClick(click->Lifetime(), [uid] { Equipment_ItemInfoTab::Open(uid); });
      }
    }
  });
}

// The PC tab.

void Forge_StockStandaloneTab::Describe(engine::Members<Forge_StockStandaloneTab>& members) {
  // The base's actions are enough here: they name virtual methods, so a press on this tab reaches
  // the overrides below.
  members.Base<Forge_StockTab>();
}

void Forge_StockStandaloneTab::EnableMaterials() {
  // The base ignores a repeated press, but the scroll still returns to the top.
  Forge_StockTab::EnableMaterials();
  ResetScrollPosition(true);
}

void Forge_StockStandaloneTab::EnableInventory() {
  // Tested here as well as in Switch, so that a repeated press leaves the scroll position alone.
  if (_tabType == StockTabType::Equipment) return;
  ResetScrollPosition(true);
  Switch(StockTabType::Equipment);
}

void Forge_StockStandaloneTab::EnableSets() {
  if (_tabType == StockTabType::Sets) return;
  ResetScrollPosition(true);
  Switch(StockTabType::Sets);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Forge_StockTab)
ORBISK_REGISTER_COMPONENT(orbisk::Forge_StockStandaloneTab)
