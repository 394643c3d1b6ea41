// The computations of the editor's fills and of the search of a mask image: pure functions of their inputs (sizes,
// templates, cells, a generator), so that they run on a worker thread and the map changes only when their result
// is recorded on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/image.h"
#include "gamedata/geometry/map_point.h"
#include "map/editor/brush_suite.h"
#include "map/editor/texture_mask.h"

namespace orbisk {

class IWorldToPointConverter;

// One decor a fill places: where, which template of the fill's list, at which angle.
struct FilledCell {
  Point Position;
  std::int32_t Template = 0;
  float Rotation = 0;
};
using FillResult = std::vector<std::optional<FilledCell>>;

namespace map_fills {

using Generator = std::mt19937;

// A fraction clamped to [0, 1].
float Clamp01(float fraction);
// The templates of the suite that cover one cell each.
std::vector<BrushTemplate> SingleCellTemplates(const BrushSuite& suite);

// Every cell of a width × height map gets a decor with probability `fraction` (a fixed count, shuffled), the
// templates and the four angles taken in turn.
FillResult SingleCell(std::int32_t width, std::int32_t height, float fraction, std::span<const BrushTemplate> templates,
                      Generator& random);
// width × height × fraction attempts at a random cell; a footprint that leaves the map or meets one placed before
// is not placed.
FillResult MultiCell(std::int32_t width, std::int32_t height, float fraction, std::span<const BrushTemplate> templates,
                     Generator& random);
// The same over the cells of a mask: a share `ratio` of them, in random order.
FillResult MaskSingleCell(std::span<const Point> cells, float ratio, std::span<const BrushTemplate> templates,
                          Generator& random);
FillResult MaskMultiCell(std::span<const Point> cells, MapSize size, float ratio,
                         std::span<const BrushTemplate> templates, Generator& random);

// The shuffle of the fills: for k from the last index down, a partner drawn from [0, k).
template <class T>
void Shuffle(std::vector<T>& items, Generator& random, bool includeFirst) {
  if (items.empty()) return;
  for (auto k = static_cast<std::int64_t>(items.size()) - 1; k >= (includeFirst ? 0 : 1); --k) {
    const std::int64_t j = k == 0 ? 0 : std::uniform_int_distribution<std::int64_t>(0, k - 1)(random);
    std::swap(items[static_cast<std::size_t>(k)], items[static_cast<std::size_t>(j)]);
  }
}

struct CollectOptions {
  float WorldWidth = 0;
  float WorldHeight = 0;
  float Accuracy = 1;
  engine::Color Color;
  float Threshold = 0;
  TextureMaskEqualsType EqualsType = TextureMaskEqualsType::All;
  float EqualsPercent = 0;
};
// The map cells where the mask, laid over the world from (0, 0) to (width, −height), has the colour: the mask is
// judged in blocks of pixels, and each block counts for the cell under its corner.
std::vector<Point> CollectCells(const IWorldToPointConverter& converter, const engine::Image& texture,
                                const CollectOptions& options);

}  // namespace map_fills
}  // namespace orbisk
