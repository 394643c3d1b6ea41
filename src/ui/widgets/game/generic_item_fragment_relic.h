// GenericItemFragmentRelic: the card of a relic's fragments, counted towards the hundred that make the relic; it
// glows once a hundred are gathered and can be marked as the chosen one of its list.
#pragma once

#include <string>

#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class GenericItemFragmentRelic : public GenericItemWidget {
 public:
  static void Describe(engine::Members<GenericItemFragmentRelic>& members);
  static constexpr int kFragmentsPerRelic = 100;

  std::string HaveCount() const override;
  bool IsGlow() const;
  bool IsSelected() const noexcept { return _isSelected; }
  // Selected when `itemId` is this card's id.
  void OnChangeCurrenSelectItem(const std::string& itemId);
  void SelectItem(bool selected);

 private:
  bool _isSelected = false;
};

}  // namespace orbisk
