// Theme: the look of every screen by name. Templates say tone="gold", gap="m", style="heading"; the values live
// here once (the art kit draws its pieces from the same colours, content/art/palette.json).
//
// Sizes are canvas units: the canvas is 1300 units wide on a phone held upright and 1800 high on a PC, so the same
// numbers serve both; only what depends on the room differs by build kind (the width of a popup).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/color.h"
#include "engine/text/text_style.h"
#include "ui/screen_catalogue.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk {

// An opaque colour from its 0xRRGGBB value.
constexpr engine::Color RgbColor(uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

struct ThemeColor {
  std::string_view name;
  engine::Color color;
};

struct ThemeTextStyle {
  std::string_view name;
  engine::TextStyle style;
};

class Theme {
 public:
  // The smallest side of anything the player taps.
  static constexpr float kTarget = 86;
  static constexpr float kButtonHeight = 96;
  // The frame's title band above a popup's body and the window's title bar.
  static constexpr float kTitleHeight = 110;
  static constexpr float kCardIcon = 96;
  static constexpr float kBarHeight = 24;
  static constexpr float kBadge = 48;

  static std::span<const ThemeColor> Colors();
  static std::span<const ThemeTextStyle> TextStyles();

  // nullopt for a name the theme lacks.
  static std::optional<engine::Color> FindColor(std::string_view name);
  static std::optional<engine::TextStyle> FindTextStyle(std::string_view name);
  // KeyNotFoundError for a name the theme lacks.
  static engine::Color Color(std::string_view name);
  // "s", "m" and "l" (16, 32, 48), "0" or "none"; a plain number stands for itself. ArgumentError otherwise.
  static float Gap(std::string_view name);

  static float PopupWidth(BuildKind kind) { return kind == BuildKind::Pc ? 1240 : 1180; }
  // The canvas of a build kind: units along the fixed side.
  static float CanvasUnits(BuildKind kind) { return kind == BuildKind::Pc ? 1800 : 1300; }
  // The phone's column is this high in units: a window too low for it (a wide one) shows all of it, smaller.
  static constexpr float kPhoneMinimumHeight = 2000;
  // The units that a build kind's canvas keeps along its other side (none on the PC).
  static float CanvasMinimumOtherUnits(BuildKind kind) { return kind == BuildKind::Pc ? 0 : kPhoneMinimumHeight; }

  // Gives the stage's interface the theme's colours and text styles, and its terms through the current
  // localization service (a missing term reads empty and is reported there), and the content's art as its sprites.
  // Every stage gets them when its interface is first used; Install puts them back after a test replaced them.
  static void Install(engine::Stage& stage);
};

}  // namespace orbisk
