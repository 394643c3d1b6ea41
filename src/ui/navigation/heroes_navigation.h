// Opening the hero and equipment screens.
#pragma once

#include <cstdint>

namespace orbisk {

// What the wide equipment info window shows: the piece of that unique id.
struct EquipmentItemInfoData {
  int64_t uid = 0;
  friend bool operator==(const EquipmentItemInfoData&, const EquipmentItemInfoData&) = default;
};

// Opens the wide equipment info on its first tab; false when it is not built.
bool OpenEquipmentItemInfo(int64_t uid);

}  // namespace orbisk
