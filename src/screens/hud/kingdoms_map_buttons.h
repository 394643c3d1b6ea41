// The two buttons that switch between the kingdom map and the map of all kingdoms: the first shows on the kingdom
// map and leads to the map of all kingdoms, the second shows there and opens the list of kingdoms.
#pragma once

#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class KingdomsMapButtonController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<KingdomsMapButtonController>& members);
  bool ShowKingdomsMapButton = false;
  void OpenKingdomsMap();
  void Evaluate();

 protected:
  void OnCreated() override;
};

class KingdomsListButtonController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<KingdomsListButtonController>& members);
  bool ShowKingdomsListButton = false;
  void OpenKingdomsList();
  void Evaluate();

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
