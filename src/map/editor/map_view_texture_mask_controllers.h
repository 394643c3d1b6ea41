// The texture-mask tools: the collect tool finds the map cells under the parts of a mask image that have a colour;
// the action tool clears, locks, unlocks, fills or thins out the decor of those cells.
#pragma once

#include <memory>
#include <vector>

#include "gamedata/geometry/point.h"
#include "map/editor/texture_mask.h"
#include "map/view/map_view_controller.h"

namespace orbisk {

class IWorldToPointConverter;
class MapEditorHistory;
class MapEngineBrushProvider;
class MapGridLockCellsController;
class MapViewGridDecorController;

class MapViewCollectCellsByTextureMaskController : public MapViewController {
 public:
  void CollectHandler(CollectByTextureMaskEvent& event) const;
  static std::vector<Point> CollectCells(const IWorldToPointConverter& converter, float worldWidth, float worldHeight,
                                         const MaskTexture& texture, float accuracy, engine::Color color,
                                         float threshold, TextureMaskEqualsType equalsType, float equalsPercent,
                                         bool showProgress);

 protected:
  void Initialize() override;
};

class MapViewTextureMaskActionController : public MapViewController {
 public:
  // The world extent of the map that the masks are laid over.
  static constexpr float EngineWorldWidth = 512;
  static constexpr float EngineWorldHeight = 2048;

  void MaskTextureActionHandler(const TextureMaskActionData& data);
  void ClearHandler(const TextureMaskActionData& data);
  void LockHandler(const TextureMaskActionData& data, bool value);
  void FillHandler(const TextureMaskActionData& data);
  void RemoveFilledHandler(const TextureMaskActionData& data);
  int Pending() const noexcept { return _pending; }

 protected:
  void Initialize() override;

 private:
  std::vector<Point> Collect(const TextureMaskActionData& data) const;

  MapEngineBrushProvider* _brush = nullptr;
  MapViewGridDecorController* _decor = nullptr;
  MapGridLockCellsController* _locks = nullptr;
  MapViewCollectCellsByTextureMaskController* _collect = nullptr;
  std::shared_ptr<MapEditorHistory> _history;
  int _pending = 0;
};

}  // namespace orbisk
