#include "ui/navigation/heroes_navigation.h"

#include "ui/navigation/navigator.h"

namespace orbisk {

bool OpenEquipmentItemInfo(int64_t uid) {
  return Navigator::Current().OpenTab(WindowId::EquipmentItemInfoWide, 0, EquipmentItemInfoData{uid});
}

}  // namespace orbisk
