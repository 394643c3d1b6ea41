/*
 * Writes the point under the classic locale, so the decimal separator stays a dot.
 */
#include "gamedata/geometry/point_f.h"

#include <locale>
#include <sstream>

namespace orbisk {

std::string PointF::ToString() const {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "[PointF(x:" << x << ", y:" << y << ")]";
  return out.str();
}

}  // namespace orbisk
