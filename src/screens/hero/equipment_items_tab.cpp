/*
 * Lists the pieces of the kind the tab was opened with and keeps that list current while the tab
 * is active. Open passes the kind as the tab's data, ActivateCore stores it and listens for
 * equipment changes, and RenewPage rebuilds _shown, which GetItemCount and GetListItem then index.
 * _shown has to be filled before the scroll rebuilds, because the scroll reads its rows back
 * through this object.
 */
#include "screens/hero/equipment_items_tab.h"

#include "engine/templates/component_members.h"
#include "model/items/equipment_ext.h"
#include "screens/hero/equipment_widgets.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/list_row.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Equipment_ItemsTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("AnyEquipmentAvailable", &Self::AnyEquipmentAvailable);
}

bool Self::Open(EquipmentKind kind) { return WidgetServices::OpenTab(WindowId::EquipmentItems, 0, kind); }

// Two passes over the same list, skipping null entries: with A and C worn, the input A, B, C, D
// gives A, C, D, B.
std::vector<Ref<EquipmentItem>> Self::WornFirst(const std::vector<Ref<EquipmentItem>>& pieces) {
  std::vector<Ref<EquipmentItem>> ordered;
  ordered.reserve(pieces.size());
  for (const auto& piece : pieces)
    if (piece && piece->IsEquipped) ordered.push_back(piece);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    if (*it && !(*it)->IsEquipped) ordered.push_back(*it);
  return ordered;
}

void Self::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null when the data holds no kind, so the stored kind and
  // the window's title are then left alone.
  if (const auto* kind = std::any_cast<EquipmentKind>(&data)) {
    _equipmentKind = *kind;
    if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(EquipmentExt::GetLocalizedName(*kind, false));
  }
  State().Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta& delta) {
    if (!delta.Delta.empty()) RenewPage();
  });
  RenewPage();
}

void Self::RenewPage() {
  const ClientInventory& inventory = State().Inventory();
  const auto pieces = _equipmentKind == EquipmentKind::Sets ? inventory.GetEquipmentSetItems()
                                                            : inventory.GetEquipmentItems(_equipmentKind);
  AnyEquipmentAvailable = !pieces.empty();
  _shown = WornFirst(pieces);
  // The rows are set up as they come into view, from the top.
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  RebindAll();
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  // An index outside _shown hands the view back untouched.
  if (index < 0 || index >= GetItemCount()) return view;
  const auto& piece = _shown[static_cast<std::size_t>(index)];
  return SetUpListRow(_infiniteScroll.Get(), _itemTemplate, view, {}, [&](Equipment_ItemWidget& card) {
    // The piece as the equipment holds it now, which a push may have changed since the list was built.
    const auto current = piece->UID ? State().Equipment().GetEx(*piece->UID) : nullptr;
    // A piece without a UID, or one the equipment no longer returns, is drawn from the record in
    // the list.
    card.Init(current ? current : piece);
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ItemsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ModifyItemTab)
