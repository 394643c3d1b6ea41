/*
 * Exchanges a decor's list of covered cells with templates as text; two cells are written as "-1
 * 0; 2 3".
 */
#include "map/controllers/map_decor_component.h"

#include <sstream>

#include "core/errors.h"
#include "engine/templates/component_members.h"

namespace orbisk {

void MapDecorComponent::Describe(engine::Members<MapDecorComponent>& members) {
  members.Property("Rotate", &MapDecorComponent::Rotate)
      .Property("Offsets", &MapDecorComponent::OffsetsText, &MapDecorComponent::SetOffsetsText);
}

std::string MapDecorComponent::OffsetsText() const {
  std::string text;
  for (const auto& offset : Offsets) {
    text += (text.empty() ? "" : "; ") + std::to_string(offset.x) + " " + std::to_string(offset.y);
  }
  return text;
}

void MapDecorComponent::SetOffsetsText(const std::string& text) {
  std::vector<Point> offsets;
  std::istringstream pairs(text);
  // Reading numbers skips the space after a semicolon. Empty text yields no pair and so an empty
  // list, while a blank pair, as in "0 0; ; 1 0", throws.
  for (std::string pair; std::getline(pairs, pair, ';');) {
    std::istringstream numbers(pair);
    Point offset;
    if (!(numbers >> offset.x >> offset.y)) throw FormatError("'" + pair + "' is not an offset of two numbers");
    offsets.push_back(offset);
  }
  // Replaced only after every pair has been read, so a failure keeps the old offsets.
  Offsets = std::move(offsets);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapDecorComponent)
ORBISK_REGISTER_COMPONENT(orbisk::MapViewCellDecorTemplate)
