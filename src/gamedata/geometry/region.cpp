/*
 * Writes both rectangle kinds as brace-wrapped text with bare keys; the float form uses the
 * classic locale, so its decimal separator stays a dot.
 */
#include "gamedata/geometry/region.h"

#include <sstream>

namespace orbisk {

std::string Region::ToJson() const {
  return "{x:" + std::to_string(x) + ", y:" + std::to_string(y) + ", width:" + std::to_string(width) +
         ", height:" + std::to_string(height) + "}";
}

std::string RegionF::ToJson() const {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "{x:" << x << ", y:" << y << ", width:" << width << ", height:" << height << "}";
  return out.str();
}

}  // namespace orbisk
