// The settings of the recycling list that templates and screens store: its axis, the edge it starts from, and where
// an animated scroll puts its target item.
#pragma once

#include <concepts>
#include <string_view>

#include "core/enum_names.h"

namespace orbisk {

enum class ScrollDirection { Vertical = 0, Horizontal = 1 };
ORBISK_ENUM_NAMES(ScrollDirection, Vertical, Horizontal)

enum class VerticalAnchor { Top = -1, Bottom = 1 };
ORBISK_ENUM_NAMES(VerticalAnchor, Top, Bottom)

// A Middle list is laid out as a Right one.
enum class HorizontalAnchor { Left = -1, Middle = 0, Right = 1 };
ORBISK_ENUM_NAMES(HorizontalAnchor, Left, Middle, Right)

enum class ListAnchor { Beginning = 0, Middle = 1, End = 2 };
ORBISK_ENUM_NAMES(ListAnchor, Beginning, Middle, End)

// Templates set these by name ("Horizontal", "Bottom").
template <class E>
  requires std::same_as<E, ScrollDirection> || std::same_as<E, VerticalAnchor> || std::same_as<E, HorizontalAnchor> ||
           std::same_as<E, ListAnchor>
bool TryParseEnum(std::string_view text, E& value) {
  auto parsed = ParseEnum<E>(text);
  if (parsed) value = *parsed;
  return parsed.has_value();
}

}  // namespace orbisk
