/*
 * Ties a resource type to the player's inventory entry for it and shows the entry on a card built
 * on GenericItemWidget. Init passes the entry to the base class and then stores the type, which
 * the growth test and OpenBuy work from later. The amount is kept as finished text until the next
 * SetupAmount, whereas growth is looked up in the inventory at each read.
 */
#include "ui/widgets/game/resource_item_widget.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "protocol/city/resource_type_ex.h"
#include "services/analytics/analytics.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {

void ResourceItemWidget::Describe(engine::Members<ResourceItemWidget>& members) {
  members.Base<GenericItemWidget>()
      .Property("ResType", &ResourceItemWidget::ResType)
      .ForCode()
      .Property("PositiveDelta", &ResourceItemWidget::PositiveDelta)
      .ForCode()
      .Action("OpenBuy", &ResourceItemWidget::OpenBuy);
}

void ResourceItemWidget::Init(ResourceType type) {
  Ref<InventoryItem> entry =
      Game::HasState() ? Game::State().Inventory().GetEx(ResourceTypeEx::ToItemId(type)) : nullptr;
  if (!entry) {
    entry = MakeRef<InventoryItem>();
    entry->Itemid = ResourceTypeEx::ToItemId(type);
  }
  GenericItemWidget::Init(*entry, false);
  // Must precede SetupAmount, which raises PositiveDelta, and that getter looks up the entry by
  // this type.
  _resourceType = type;
  SetupAmount(entry->Count);
  kit::Sizing::SetFlex(*this, type == ResourceType::Gold ? 1.2f : 1.0f);
  MakeBindReadyAndRebindAll();
}

void ResourceItemWidget::SetupAmount(uint64_t amount) {
  _amount = DataFormatEx::ToResourceString(amount, false);
  RaisePropertyChanged("HaveCount");
  RaisePropertyChanged("PositiveDelta");
}

bool ResourceItemWidget::PositiveDelta() const {
  if (!Game::HasState()) return true;
  auto entry = Game::State().Inventory().GetEx(ResourceTypeEx::ToItemId(_resourceType));
  // A delta of 0 counts as positive, as does a missing entry; a delta of -1 gives false.
  return !entry || entry->Delta >= 0;
}

void ResourceItemWidget::OpenBuy() {
  // A card not set up with a resource (a list's hidden template) has nothing to sell.
  if (_resourceType == ResourceType::UnknownResource) return;
  if (_resourceType == ResourceType::Gold) {
    WidgetServices::OpenTab(WidgetServices::HasSpecialBankOffers() ? WindowId::BankOffers : WindowId::CroppedBank, 0,
                            std::any());
    Analytics::LogOpenShop("BankOffers", "ResourceItemWidget");
    return;
  }
  // The type travels as the window's argument; the gold branch passes an empty one.
  WidgetServices::OpenTab(WindowId::PurchaseShopItems, 0, _resourceType);
  Analytics::LogOpenShop(EnumName(WindowId::PurchaseShopItems), "ResourceItemWidget");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResourceItemWidget)
