/*
 * Finds a generator's resource by scanning a fixed table and throws for a number it lacks.
 */
#include "gamedata/type_converter.h"

#include <string>
#include <utility>

#include "core/errors.h"

namespace orbisk {
namespace {

// Ruin generators 10 to 15 repeat the resources of 1 to 6. 0 is accepted and gives Unknown, while
// 7 to 9 have no row and throw.
constexpr std::pair<std::int32_t, ItemKind> kGeneratorResources[] = {
    {0, ItemKind::Unknown}, {1, ItemKind::Food},    {2, ItemKind::Wood},  {3, ItemKind::Iron},  {4, ItemKind::Stone},
    {5, ItemKind::Silver},  {6, ItemKind::Gold},    {10, ItemKind::Food}, {11, ItemKind::Wood}, {12, ItemKind::Iron},
    {13, ItemKind::Stone},  {14, ItemKind::Silver}, {15, ItemKind::Gold},
};

}  // namespace

ItemKind TypeConverter::GetResourceKindFromGeneratorType(std::int32_t generatorType) {
  for (const auto& [type, kind] : kGeneratorResources) {
    if (type == generatorType) return kind;
  }
  // Made only to read its stack trace into the message.
  const Error trace;
  throw ArgumentError("Unknown generator kind:" + std::to_string(generatorType) + " ST:" + trace.StackTrace());
}

bool TypeConverter::IsRuinGenerator(std::int32_t generatorType) noexcept {
  return generatorType >= 10 && generatorType <= 15;
}

}  // namespace orbisk
