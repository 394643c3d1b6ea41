#include "screens/hero/equipment_items_tab.h"

#include "engine/templates/component_members.h"
#include "model/items/equipment_ext.h"
#include "screens/hero/equipment_widgets.h"
#include "screens/hero/scroll_to_top.h"
#include "state/client_equipment.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Equipment_ItemsTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("AnyEquipmentAvailable", &Self::AnyEquipmentAvailable);
}

bool Self::Open(EquipmentKind kind) { return WidgetServices::OpenTab(WindowId::EquipmentItems, 0, kind); }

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
  AnItemsPanel::ClearContainer(ItemsContainer());
  if (_itemTemplate) {
    const ClientEquipment& equipment = State().Equipment();
    FillItems<Equipment_ItemWidget, Ref<EquipmentItem>>(
        _itemTemplate, _shown, [&equipment](Equipment_ItemWidget& card, const Ref<EquipmentItem>& piece) {
          const auto current = piece->UID ? equipment.GetEx(*piece->UID) : nullptr;
          card.Init(current ? current : piece);
        });
  }
  ScrollToTopOnceLaidOut(*this);
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ItemsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Equipment_ModifyItemTab)
