// ResourceItemWidget: the card of one resource in the HUD's resource bar: its pictogram, the amount in full, whether
// it grows, and the button that leads to getting more of it (the bank for gold, the shop's resource items else).
#pragma once

#include <cstdint>
#include <string>

#include "protocol/messages.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class ResourceItemWidget : public GenericItemWidget {
 public:
  static void Describe(engine::Members<ResourceItemWidget>& members);

  // Sets the card up from the player's stock of the resource; gold takes a little more room in the bar.
  void Init(ResourceType type);
  void SetupAmount(uint64_t amount);
  void OpenBuy();

  ResourceType ResType() const noexcept { return _resourceType; }
  // The stock does not shrink with time.
  bool PositiveDelta() const;
  std::string HaveCount() const override { return _amount; }

 private:
  ResourceType _resourceType = ResourceType::UnknownResource;
  std::string _amount;
};

}  // namespace orbisk
