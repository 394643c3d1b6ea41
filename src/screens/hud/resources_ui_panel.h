// ResourcesUIPanel: the strip of resource cards in the HUD, one per resource type (gold included), each showing the
// player's amount (a ResourceItemWidget). The collection binder makes a card per type and calls SetupResource for
// it; every change of the inventory rebinds the strip, which sets each card's amount again.
#pragma once

#include <vector>

#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

class ResourcesUIPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ResourcesUIPanel>& members);

  // Every resource type but UnknownResource, in the order of their numbers.
  static std::vector<ResourceType> ResourceTypes();
  const Collection& Resources() const noexcept { return _resourceCollection; }
  void SetupResource(CollectionRow row);
  void OnListenResourceChange() { RebindAll(); }

 protected:
  void OnStart() override;

 private:
  Collection _resourceCollection;
};

}  // namespace orbisk
