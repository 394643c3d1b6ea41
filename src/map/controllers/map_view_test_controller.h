// MapViewTestController: a developer aid that outlines what the view works with: the area the cell cache last
// received (red), the ground the camera sees (green) and the cells derived from it (blue). It draws only when the
// services ask for debug area lines.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/lifetime.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_converter.h"
#include "map/view/map_view_controller.h"
#include "map/view/world_viewport.h"

namespace orbisk {

namespace engine {
class SceneObject;
}

// One outline: four corner marks and four lines, under a root "TestViewport" at the scene's root.
class TestViweport {
 public:
  static constexpr const char* LineSprite = "map_line";

  TestViweport(const MapConverter& converter, engine::Color color, bool drawPoints);
  ~TestViweport() { Dispose(); }
  TestViweport(const TestViweport&) = delete;
  TestViweport& operator=(const TestViweport&) = delete;

  void Set(const MapViewport& cells);
  void Set(const WorldViewport& ground);
  void Dispose();
  const engine::Handle<engine::SceneObject>& Root() const noexcept { return _root; }

 private:
  void Draw(const std::array<Vector3, 4>& corners);

  const MapConverter* _converter;
  engine::Color _color;
  engine::Handle<engine::SceneObject> _root;
};

class MapViewTestController : public MapViewController {
 public:
  TestViweport* CacheOutline() const { return _cacheArea.get(); }
  TestViweport* GroundOutline() const { return _worldViewport.get(); }
  TestViweport* CellsOutline() const { return _mapViewport.get(); }

 protected:
  void Initialize() override;
  void OnDispose() override;

 private:
  void ViewportUpdate();

  std::unique_ptr<TestViweport> _cacheArea, _worldViewport, _mapViewport;
  MapSize _mapSize;
  std::optional<LifetimeDefinition> _lifetime;
};

}  // namespace orbisk
