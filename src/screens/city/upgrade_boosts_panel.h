// UpgradeBoostsPanel: the boosts that the next level brings, then a row each for the experience and the influence
// that reaching it gives.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/boost_item_widget.h"

namespace orbisk {

class UpgradeBoostsPanel : public BoostsPanel {
 public:
  static void Describe(engine::Members<UpgradeBoostsPanel>& members);

  using BoostsPanel::Initialize;
  void Initialize(const std::vector<std::shared_ptr<const UpgradeBoostValue>>& boosts, std::uint64_t experience,
                  std::uint64_t influence);
  void Initialize(const std::vector<SimpleBoostValue>& boosts, std::uint64_t experience, std::uint64_t influence);

  // The row of the experience and of the influence: "Icon" (a sprite name), "Name" and "Value".
  engine::Handle<GenericBindableWidget> _influenceAndXPTemplate;

 private:
  void AddRewardRows(std::uint64_t experience, std::uint64_t influence);
};

}  // namespace orbisk
