/*
 * Joins a decoration's coordinates and template name; an absent template adds nothing.
 */
#include "map/data/decor_cell.h"

namespace orbisk {

std::string DecorCell::ToString() const {
  return std::to_string(X) + ":" + std::to_string(Y) + Template.value_or(std::string{});
}

}  // namespace orbisk
