// The parameters of the texture-mask tools: a mask image laid over the map's ground, a colour to look for in it,
// and what to do with the cells where it is found.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

class IWorldToPointConverter;

enum class TextureMaskActionType : std::int32_t { None = 0, Clear = 1, Lock = 2, UnLock = 3, Fill = 4, Remove = 5 };
ORBISK_ENUM_NAMES(TextureMaskActionType, None, Clear, Lock, UnLock, Fill, Remove)
// How the pixels of one sampled block decide that it matches: all of them, any of them, or a share of them.
enum class TextureMaskEqualsType : std::int32_t { All = 0, Any = 1, Percent = 2 };
ORBISK_ENUM_NAMES(TextureMaskEqualsType, All, Any, Percent)
// Which decor a removal by mask takes: all of it, or only decor whose template the brush names.
enum class EqualMethod : std::int32_t { All = 0, ByBrush = 1 };
ORBISK_ENUM_NAMES(EqualMethod, All, ByBrush)

// A mask image; its rows are read from the top, which lies at the map's top edge.
using MaskTexture = std::shared_ptr<const engine::Image>;

// What a mask search looks for: the colour, how close a pixel must be, how blocks are judged, and the share of the
// found cells an action takes.
struct TextureMaskSearch {
  TextureMaskActionType Type = TextureMaskActionType::None;
  engine::Color Color{0, 0, 0, 0};
  float Threashold = 0;
  float Ratio = 0;
  MaskTexture Texture;
  float Accuracy = 1;
  TextureMaskEqualsType EqualsType = TextureMaskEqualsType::All;
  float EqualsPercent = 0;
};

struct TextureMaskActionData : TextureMaskSearch {
  TextureMaskActionData() = default;
  TextureMaskActionData(TextureMaskActionType type, MaskTexture texture, engine::Color color) {
    Type = type;
    Texture = std::move(texture);
    Color = color;
  }

  EqualMethod Method = EqualMethod::All;
  std::optional<std::vector<std::string>> Names;
};

struct CollectByTextureMaskEvent : TextureMaskSearch {
  const IWorldToPointConverter* Converter = nullptr;
  std::optional<std::vector<Point>> Result;
  float EngineWorldWidth = 0;
  float EngineWorldHeight = 0;
  bool ShowProgress = false;
};

}  // namespace orbisk
