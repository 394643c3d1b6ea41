// How one sprite is drawn: its tint, blending, effects and whether picking finds it.
#pragma once

#include "core/enum_names.h"

#include <cstdint>

#include "engine/render/color.h"

namespace orbisk::engine {

// Additive adds the sprite's colour to what is beneath; both modes draw in one batch.
enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawStyle {
  Color tint = Color::White();
  BlendMode blend = BlendMode::Alpha;
  // 0 keeps the colours, 1 turns them grey.
  float grey = 0;
  // 0 keeps the colours, 1 makes a white silhouette; in between brightens.
  float highlight = 0;
  // Non-zero: SpriteBatcher::PickAt finds the sprite under a point by this id.
  uint32_t pickId = 0;
};

// Which part of a sprite a filled draw shows. Horizontal fills from the left, vertical from the bottom, radial
// clockwise from twelve o'clock; `reverse` fills from the other end or counter-clockwise.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };
ORBISK_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial)

struct Fill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;
  bool reverse = false;
};

}  // namespace orbisk::engine
