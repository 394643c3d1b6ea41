// What the world of one stage shares: where sprites named by world sprites come from, and the camera the world is
// drawn and hit with.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

class Stage;

using WorldSpriteResolver = std::function<std::optional<Sprite>(std::string_view name)>;
using WorldCameraSource = std::function<std::optional<Camera>()>;

class WorldContext {
 public:
  // The stage's own, made on first use.
  static WorldContext& Of(Stage& stage);
  WorldContext() = default;
  WorldContext(const WorldContext&) = delete;
  WorldContext& operator=(const WorldContext&) = delete;
  ~WorldContext();

  // Replacing the resolver makes every world sprite look its picture up again.
  void SetSprites(WorldSpriteResolver resolver);
  // Nullopt for a name the resolver does not know (or without one); logs a warning once per missing name.
  std::optional<Sprite> FindSprite(std::string_view name);
  // Raised by SetSprites, so that sprites know when what they looked up is stale.
  uint64_t SpritesGeneration() const { return _generation; }

  // The view that draws the world (the city's or the map's) sets where its camera comes from. Without a source, the
  // first active and enabled touch camera of the stage serves; without that, the world is neither drawn nor hit.
  void SetCamera(WorldCameraSource source) { _camera = std::move(source); }
  std::optional<Camera> CurrentCamera() const;

  Stage* OwnerStage() const { return _stage; }

 private:
  Stage* _stage = nullptr;
  WorldSpriteResolver _sprites;
  WorldCameraSource _camera;
  uint64_t _generation = 1;
  std::set<std::string, std::less<>> _missing;
};

}  // namespace orbisk::engine
