// ConstructionTab: the building types that may stand on the empty place the player tapped; a tap on one opens the
// information tab for that new building, whose order goes to the place.
#pragma once

#include <vector>

#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/widgets/game/build_tab_item.h"

namespace orbisk {

class PlaceComponent;

class ConstructionTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<ConstructionTab>& members);

  engine::Handle<BuildTabItem> _itemTemplate;

  // The construction window for the place's plate.
  static void Open(const engine::Handle<PlaceComponent>& sender);
  // What may stand on the place: its one reserved type, else every type of its slot but those that stand once (the
  // buildings that never come down) and stand already.
  static std::vector<BuildingType> TypesFor(const PlaceComponent& place);

 protected:
  void ActivateCore(const std::any& data) override;
};

}  // namespace orbisk
