#include "ui/screen_catalogue.h"

namespace orbisk {

// The screens not built yet. A screen leaves this list in the change that brings its view-model and template.
const UnbuiltScreens& UnbuiltScreens::Default() {
  // clang-format off
  static const UnbuiltScreens list{
    .windows = {
      WindowId::AllianceClansmensBattles,
      WindowId::AllianceStore,
      WindowId::GachaChest,
    },
    .tabs = {
      TabId::Alliance_ClansmensBattlesTab,
      TabId::AllianceShop,
      TabId::AllianceShopHistory,
      TabId::AllianceStore,
      TabId::ItemsStoreTab,
      TabId::PrivateChatsTab,
      TabId::GachaChestTab,
    },
    .popups = {
      PopupId::KillWoundedPopUp,
      PopupId::AllianceShopItemPopup,
    },
  };
  // clang-format on
  return list;
}

}  // namespace orbisk
