/*
 * Formats a DVector3 as text with a decimal point, whatever the global locale is.
 */
#include "gamedata/geometry/dvector3.h"

#include <sstream>

namespace orbisk {

std::string DVector3::ToString() const {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(15);
  out << x << ", " << y << ", " << z;
  return out.str();
}

}  // namespace orbisk
