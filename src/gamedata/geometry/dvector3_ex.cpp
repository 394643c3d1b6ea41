/*
 * Formats a vector as text; the classic locale keeps the decimal point and prevents digit
 * grouping.
 */
#include "gamedata/geometry/dvector3_ex.h"

#include <locale>
#include <sstream>

namespace orbisk {

std::string DVector3Ex::ToString(DVector3 v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(15);
  out << v.x << ", " << v.y << ", " << v.z;
  return out.str();
}

}  // namespace orbisk
