// The size attributes every element of the widget kit takes: width, height and flex set the sizes it asks of its
// parent's row or column (a LayoutElement beside it; -1 leaves its own), stretch fills the parent outside the
// parent's layout, below leaves that many units free above while stretched, and inset keeps a gap of the theme ("s",
// "m", "l" or units) from the parent's edges.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk::kit {

struct Sizing {
  static float Width(const engine::Component& self);
  static float Height(const engine::Component& self);
  static float Flex(const engine::Component& self);
  static bool Stretched(const engine::Component& self);
  static void SetWidth(engine::Component& self, float width);
  static void SetHeight(engine::Component& self, float height);
  static void SetFlex(engine::Component& self, float flex);
  static void SetStretch(engine::Component& self, bool stretch);
  static void SetInset(engine::Component& self, const std::string& gap);
  // Stretched, with room left above (a window's tab below the title and tab bars).
  static void SetBelow(engine::Component& self, float top);

  // Every element takes these; a template names the ones it needs, so none counts as missing from templates.
  template <class T>
  static void Describe(engine::Members<T>& members) {
    members
        .Property(
            "width", [](const T& s) { return Width(s); }, [](T& s, const float& v) { SetWidth(s, v); })
        .ForCode()
        .Property(
            "height", [](const T& s) { return Height(s); }, [](T& s, const float& v) { SetHeight(s, v); })
        .ForCode()
        .Property(
            "flex", [](const T& s) { return Flex(s); }, [](T& s, const float& v) { SetFlex(s, v); })
        .ForCode()
        .Property(
            "stretch", [](const T& s) { return Stretched(s); }, [](T& s, const bool& v) { SetStretch(s, v); })
        .ForCode()
        .Property(
            "inset", [](const T&) { return std::string(); }, [](T& s, const std::string& v) { SetInset(s, v); })
        .ForCode()
        .Property(
            "below", [](const T&) { return 0.0f; }, [](T& s, const float& v) { SetBelow(s, v); })
        .ForCode();
  }
};

}  // namespace orbisk::kit
