// CityPainter: draws the city sprites under a root through the batcher, with the city camera. Sprites are sorted
// by layer, then order, then by height on the screen, top first, so that lower sprites cover higher ones.
#pragma once

#include <set>
#include <string>

#include "engine/render/camera.h"

namespace orbisk {

namespace engine {
class SceneObject;
class SpriteBatcher;
}  // namespace engine
class ICitySprites;

class CityPainter {
 public:
  explicit CityPainter(ICitySprites& sprites) : _sprites(sprites) {}

  // Returns the number of sprites drawn. A sprite name without a picture is logged once as a warning.
  int Draw(engine::SpriteBatcher& batcher, const engine::Camera& camera, const engine::SceneObject& root);

 private:
  ICitySprites& _sprites;
  std::set<std::string, std::less<>> _missing;
};

}  // namespace orbisk
