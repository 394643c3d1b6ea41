// WorkshopTypeSeparatorItem: the heading row of the workshop's lists, a picture and a title for a kind of equipment,
// an equipment slot (its kind's) or a type of boost.
#pragma once

#include <string>

#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "model/items/boost_value_ex.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class WorkshopTypeSeparatorItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<WorkshopTypeSeparatorItem>& members);

  IconPreloader::Sprite Image = nullptr;
  std::string Text;

  void Init(BoostType type);
  void Init(EquipmentKind kind);
  void Init(EquipmentSlot slot);
};

}  // namespace orbisk
