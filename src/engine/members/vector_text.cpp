/*
 * Writes a vector as blank-separated text and parses such text back strictly.
 */
#include "engine/members/vector_text.h"

#include <locale>
#include <sstream>

#include "core/errors.h"

namespace orbisk::engine {

std::string VectorText(Vector3 value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value.x << ' ' << value.y << ' ' << value.z;
  return out.str();
}

Vector3 ParseVector3(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  Vector3 value{};
  // Trailing blanks are skipped and the end must follow: "1 2 3 " passes, "1 2 3 4" throws.
  if (!(in >> value.x >> value.y >> value.z) || !(in >> std::ws).eof())
    throw ArgumentError("'" + text + "' is no vector \"x y z\"");
  return value;
}

}  // namespace orbisk::engine
