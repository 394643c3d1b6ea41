// The weather over the kingdom map: clouds with birds across the whole sky, and snow, sun rays, wind and tornadoes
// where their masks say. Each layer cuts the ground into cells of its own, keeps one effect (a template of the
// view) on every cell in view whose mask flag is set, and recycles them as the camera moves or zooms, at most once a
// frame. A layer is on while the effects setting is (snow and rays always in the editor); a mask layer waits for its
// mask, and one that never arrives leaves the layer off.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "gamedata/geometry/point.h"
#include "map/data/bit_area.h"
#include "map/view/map_forward.h"
#include "map/view/map_view_controller.h"
#include "map/weather/map_weather_cells.h"
#include "map/weather/map_weather_converters.h"

namespace orbisk {

class MapBitAreaLoader;

class MapViewWeatherController : public MapViewController {
 public:
  // What tells the layers apart.
  struct Layer {
    const MapWeatherConverter& Converter;
    // An empty cell of the layer's class.
    std::unique_ptr<MapViewWeatherCell> (*MakeCell)();
    // The view's loader of the layer's mask; none for a layer over every cell.
    MapBitAreaLoader* (*Mask)(const MapViewManager& view) = nullptr;
    // Snow and rays show in the editor whatever the setting says.
    bool OnInEditor = false;
  };

  explicit MapViewWeatherController(const Layer& layer) : _kind(layer) {}

  bool On() const { return _layer.has_value() && !_layer->IsTerminated(); }
  std::size_t Cells() const noexcept { return _cells.size(); }
  bool HasCell(orbisk::Point cell) const { return _cells.contains({cell.x, cell.y}); }
  const MapViewWeatherCell* Find(orbisk::Point cell) const;
  const MapWeatherConverter& WeatherConverter() const { return _kind.Converter; }

  void SettingsChangeHandler();
  // Refreshes once per frame however often it is called.
  void UpdateHandler();
  void Update();
  void Clear();

 protected:
  void Initialize() override;
  void OnDispose() override;
  // Turns the layer on: its cells follow the camera from the next refresh on.
  void Enable();

  bool MapEditor() const;

 private:
  bool EffectsOn() const;
  void TurnOff();
  void Instantiate(orbisk::Point point);

  const Layer& _kind;
  std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<MapViewWeatherCell>> _cells;
  std::optional<LifetimeDefinition> _layer;
  std::shared_ptr<BitArea> _mask;
  std::int64_t _frame = 0;
};

class MapViewSkyController final : public MapViewWeatherController {
 public:
  MapViewSkyController();
  void InitializeSky() { Enable(); }
};

class MapViewSnowController final : public MapViewWeatherController {
 public:
  MapViewSnowController();
  void InitializeSnow() { Enable(); }
};

class MapViewRaysController final : public MapViewWeatherController {
 public:
  MapViewRaysController();
  void InitializeSnow() { Enable(); }
  // Rays in a detail cell: from 1 to one less than this.
  std::int32_t RayCountPerUnit() const;
};

class MapViewWindController final : public MapViewWeatherController {
 public:
  MapViewWindController();
};

class MapViewTornadoController final : public MapViewWeatherController {
 public:
  MapViewTornadoController();
};

}  // namespace orbisk
