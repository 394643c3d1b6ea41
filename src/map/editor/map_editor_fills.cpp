/*
 * Chooses where decor goes, without touching the map. The fills turn a fraction into a count, step
 * through templates and angles with Turn, and return FilledCell entries whose Template is an index
 * into the list the caller passed. The multi-cell fills also keep a table of taken cells, which
 * Place checks and updates so that footprints never overlap. CollectCells works the other way
 * round, from an image to map cells, and its result can serve as the cell list of the mask fills.
 * All randomness comes from the caller's generator, so the order of draws is part of the result.
 */
#include "map/editor/map_editor_fills.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "gamedata/geometry/map_converter.h"

namespace orbisk::map_fills {

namespace {

constexpr float kAngles[] = {0, 90, 180, 270};

// The template and angle indices that every fill advances before each decor.
struct Turn {
  // Must be at least 1; the fills return early on an empty template list.
  std::int32_t templates;
  std::int32_t t = 0;
  std::int32_t a = 0;
  // Called before each use, so index 0 comes last in the first round: three templates give 1, 2,
  // 0, 1 with angles 90, 180, 270, 0.
  void Advance() {
    t = t + 1 < templates ? t + 1 : 0;
    a = a + 1 < 4 ? a + 1 : 0;
  }
};

// Rounds down: 10 cells at a fraction of 0.25 give 2. The fraction is clamped first, so the count
// never exceeds a non-negative total.
std::int64_t Count(std::int64_t total, float fraction) {
  return static_cast<std::int64_t>(static_cast<double>(total) * static_cast<double>(Clamp01(fraction)));
}

// Places the template at the cell when its whole footprint is on the map and free, and takes those cells.
bool Place(Point cell, const BrushTemplate& brush, MapSize size, std::vector<char>& taken, FillResult& result,
           std::int32_t index) {
  std::vector<Point> footprint;
  if (brush.Offsets) MapConverter::GetPositions(cell, *brush.Offsets, footprint);
  // A template without offsets covers just the cell itself.
  if (footprint.empty()) footprint.push_back(cell);
  const auto at = [&](Point p) { return static_cast<std::size_t>(p.x) * size.Height + p.y; };
  for (const auto p : footprint) {
    // The bounds are tested before taken is read, because a position off the map has no valid
    // index. Nothing is marked until the whole footprint has passed, so a refused decor leaves no
    // trace in the table.
    if (p.x < 0 || p.y < 0 || p.x >= size.Width || p.y >= size.Height || taken[at(p)]) return false;
  }
  for (const auto p : footprint) taken[at(p)] = 1;
  result.push_back(FilledCell{cell, index, 0});
  return true;
}

}  // namespace

float Clamp01(float fraction) {
  // std::clamp would hand NaN through, and converting that to an integer count is undefined.
  if (std::isnan(fraction)) return 0;
  return std::clamp(fraction, 0.0f, 1.0f);
}

// Copies the templates, so the list does not depend on the suite afterwards. Fill indices refer to
// this filtered list, not to the suite's own.
std::vector<BrushTemplate> SingleCellTemplates(const BrushSuite& suite) {
  std::vector<BrushTemplate> result;
  if (suite.Templates) {
    std::ranges::copy_if(*suite.Templates, std::back_inserter(result),
                         [](const BrushTemplate& t) { return t.IsSingleCell(); });
  }
  return result;
}

FillResult SingleCell(std::int32_t width, std::int32_t height, float fraction, std::span<const BrushTemplate> templates,
                      Generator& random) {
  // Widened before multiplying, so a large map does not overflow 32 bits.
  const std::int64_t total = static_cast<std::int64_t>(width) * height;
  FillResult cells(static_cast<std::size_t>(total));
  if (templates.empty() || total == 0) return {};
  const auto count = Count(total, fraction);
  Turn turn{static_cast<std::int32_t>(templates.size())};
  // The first count entries are filled without a position and the rest stay empty; the shuffle
  // then spreads them over the map. This gives exactly count decors, at most one per cell.
  for (std::int64_t c = 0; c < count; ++c) {
    turn.Advance();
    cells[static_cast<std::size_t>(c)] = FilledCell{{}, turn.t, kAngles[turn.a]};
  }
  Shuffle(cells, random, true);
  FillResult result;
  result.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < total; ++i) {
    auto& entry = cells[static_cast<std::size_t>(i)];
    if (!entry) continue;
    // An entry's index after the shuffle is its cell, with y running fastest: at height 4, index 9
    // is (2, 1). The result holds only filled entries, in this grid order.
    entry->Position = {static_cast<std::int32_t>(i / height), static_cast<std::int32_t>(i % height)};
    result.push_back(entry);
  }
  return result;
}

FillResult MultiCell(std::int32_t width, std::int32_t height, float fraction, std::span<const BrushTemplate> templates,
                     Generator& random) {
  FillResult result;
  if (templates.empty() || width <= 0 || height <= 0) return result;
  const MapSize size{width, height};
  std::vector<char> taken(static_cast<std::size_t>(width) * height);
  const auto count = Count(static_cast<std::int64_t>(width) * height, fraction);
  Turn turn{static_cast<std::int32_t>(templates.size())};
  // Counts attempts, not decors: a 10 × 10 map at 0.25 makes 25 attempts, and each one that meets
  // a taken cell or the map's edge is lost without a retry.
  for (std::int64_t attempt = 0; attempt < count; ++attempt) {
    turn.a = turn.a + 1 < 4 ? turn.a + 1 : 0;
    // x and y are drawn in separate statements because the evaluation order of function arguments
    // is unspecified, and a given seed should give one layout.
    const auto x = std::uniform_int_distribution<std::int32_t>(0, width - 1)(random);
    const auto y = std::uniform_int_distribution<std::int32_t>(0, height - 1)(random);
    turn.t = turn.t + 1 < turn.templates ? turn.t + 1 : 0;
    if (taken[static_cast<std::size_t>(x) * height + y]) continue;
    Place({x, y}, templates[static_cast<std::size_t>(turn.t)], size, taken, result, turn.t);
  }
  return result;
}

namespace {

// Orders the cells by random keys from 0 to n - 1. Keys can repeat; the stable sort then keeps the
// input order of the tied cells, so the outcome depends only on the input and the generator.
std::vector<Point> RandomOrder(std::span<const Point> cells, Generator& random) {
  std::vector<std::pair<std::int64_t, Point>> keyed;
  keyed.reserve(cells.size());
  const auto n = static_cast<std::int64_t>(cells.size());
  for (const auto cell : cells) keyed.emplace_back(std::uniform_int_distribution<std::int64_t>(0, n - 1)(random), cell);
  std::ranges::stable_sort(keyed, {}, &std::pair<std::int64_t, Point>::first);
  std::vector<Point> ordered;
  ordered.reserve(keyed.size());
  for (const auto& [key, cell] : keyed) ordered.push_back(cell);
  return ordered;
}

}  // namespace

FillResult MaskSingleCell(std::span<const Point> cells, float ratio, std::span<const BrushTemplate> templates,
                          Generator& random) {
  // One entry per mask cell, unlike SingleCell: with 8 cells and a ratio of 0.5, four entries are
  // filled and the last four stay empty. Callers must skip the empty ones.
  FillResult result(cells.size());
  if (templates.empty() || cells.empty()) return result;
  const auto ordered = RandomOrder(cells, random);
  const auto count = Count(static_cast<std::int64_t>(ordered.size()), ratio);
  Turn turn{static_cast<std::int32_t>(templates.size())};
  for (std::int64_t c = 0; c < count; ++c) {
    turn.Advance();
    result[static_cast<std::size_t>(c)] = FilledCell{ordered[static_cast<std::size_t>(c)], turn.t, kAngles[turn.a]};
  }
  return result;
}

FillResult MaskMultiCell(std::span<const Point> cells, MapSize size, float ratio,
                         std::span<const BrushTemplate> templates, Generator& random) {
  FillResult result;
  if (templates.empty() || cells.empty() || size.Width <= 0 || size.Height <= 0) return result;
  const auto ordered = RandomOrder(cells, random);
  const auto count = Count(static_cast<std::int64_t>(ordered.size()), ratio);
  std::vector<char> taken(static_cast<std::size_t>(size.Width) * size.Height);
  Turn turn{static_cast<std::int32_t>(templates.size())};
  for (std::int64_t attempt = 0; attempt < count; ++attempt) {
    turn.Advance();
    // Drawn with replacement, so a cell may come up twice and some may never come up. Only the
    // root has to be a mask cell: the footprint may reach beyond the mask, as long as it stays on
    // the map.
    const auto cell = ordered[std::uniform_int_distribution<std::size_t>(0, ordered.size() - 1)(random)];
    if (cell.x < 0 || cell.y < 0 || cell.x >= size.Width || cell.y >= size.Height) continue;
    if (taken[static_cast<std::size_t>(cell.x) * size.Height + cell.y]) continue;
    Place(cell, templates[static_cast<std::size_t>(turn.t)], size, taken, result, turn.t);
  }
  return result;
}

std::vector<Point> CollectCells(const IWorldToPointConverter& converter, const engine::Image& texture,
                                const CollectOptions& options) {
  // The number of blocks along each side: a world 128 wide at accuracy 1 is judged in 128 columns.
  const auto cols = static_cast<std::int64_t>(options.WorldWidth * options.Accuracy);
  const auto rows = static_cast<std::int64_t>(options.WorldHeight * options.Accuracy);
  const std::int64_t texW = texture.Width(), texH = texture.Height();
  if (cols <= 0 || rows <= 0 || texW <= 0 || texH <= 0) return {};
  // Pixels sampled per block along each axis: a 512-pixel-wide image over 128 columns gives 4. An
  // image coarser than the blocks still gives 1, so neighbouring blocks may then read the same
  // pixel.
  const std::int64_t stepX = std::max<std::int64_t>(1, texW / cols);
  const std::int64_t stepY = std::max<std::int64_t>(1, texH / rows);
  // The comparison below is strict, so a threshold of 0 would reject even an equal colour; the
  // smallest positive float admits exact matches.
  const float threshold = std::max(options.Threshold, std::numeric_limits<float>::denorm_min());
  const auto matches = [&](engine::Color c) {
    return std::abs(c.r - options.Color.r) < threshold && std::abs(c.g - options.Color.g) < threshold &&
           std::abs(c.b - options.Color.b) < threshold;
  };
  struct Count {
    std::int64_t hits = 0, misses = 0;
  };
  // Several blocks can fall on one map cell, so their verdicts are tallied per cell. The separate
  // order list makes the output follow the first hits rather than the map's unspecified iteration
  // order.
  std::unordered_map<std::int64_t, Count> counts;
  std::vector<Point> order;
  // x fills the high half and y the low half. y goes through an unsigned type so that a negative
  // value does not spread its sign bits over x.
  const auto key = [](Point p) { return (static_cast<std::int64_t>(p.x) << 32) ^ static_cast<std::uint32_t>(p.y); };
  const std::int64_t total = stepX * stepY;
  for (std::int64_t i = 0; i < cols; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(cols);
    for (std::int64_t j = 0; j < rows; ++j) {
      const double v = static_cast<double>(j) / static_cast<double>(rows);
      std::int64_t matched = 0;
      for (std::int64_t k = 0; k < stepX; ++k) {
        // With 512 pixels, 128 columns and a step of 4, block 3 and k = 2 give 512 * 3.5 / 128 =
        // 14. The clamp keeps the index inside the image whatever the rounding.
        const auto x = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(
                static_cast<double>(texW) *
                (u + (static_cast<double>(k) / static_cast<double>(stepX)) / static_cast<double>(cols))),
            0, texW - 1);
        for (std::int64_t l = 0; l < stepY; ++l) {
          // Rows from the mask's top, where the map's top edge lies.
          const auto y = std::clamp<std::int64_t>(
              static_cast<std::int64_t>(
                  static_cast<double>(texH) *
                  (v + (static_cast<double>(l) / static_cast<double>(stepY)) / static_cast<double>(rows))),
              0, texH - 1);
          if (matches(texture.ColorAt(static_cast<int>(x), static_cast<int>(y)))) ++matched;
        }
      }
      // First decision, per block: are enough of its pixels the colour? EqualsPercent is a
      // fraction, so 4 of 16 matching pixels reach 0.25.
      bool hit = false;
      switch (options.EqualsType) {
        case TextureMaskEqualsType::All: hit = matched == total; break;
        case TextureMaskEqualsType::Any: hit = matched > 0; break;
        case TextureMaskEqualsType::Percent:
          hit = static_cast<double>(matched) / static_cast<double>(total) >= options.EqualsPercent;
          break;
      }
      const Point cell = converter.WorldToPoint(
          {static_cast<float>(u * options.WorldWidth), 0, static_cast<float>(-v * options.WorldHeight)});
      auto& count = counts[key(cell)];
      if (hit) {
        // Listed at the first hit only, so a cell appears once; a cell that gets no hit is never a
        // candidate.
        if (count.hits == 0) order.push_back(cell);
        ++count.hits;
      } else {
        ++count.misses;
      }
    }
  }
  std::vector<Point> result;
  for (const auto cell : order) {
    const auto& count = counts[key(cell)];
    bool taken = false;
    // Second decision, per cell, by the same rule applied to its blocks: 3 hits and 1 miss give
    // 0.75. Any needs no test, since each listed cell has a hit. With EqualsPercent at 0 every
    // block hits, and the test for a value above 0 then takes no cell.
    switch (options.EqualsType) {
      case TextureMaskEqualsType::All: taken = count.misses == 0; break;
      case TextureMaskEqualsType::Any: taken = true; break;
      case TextureMaskEqualsType::Percent:
        taken = count.misses == 0 ? options.EqualsPercent > 0
                                  : static_cast<double>(count.hits) / static_cast<double>(count.hits + count.misses) >=
                                        options.EqualsPercent;
        break;
    }
    if (taken) result.push_back(cell);
  }
  return result;
}

}  // namespace orbisk::map_fills
