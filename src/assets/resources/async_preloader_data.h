// What an image shows while its sprite is on its way: frames played at a rate, by a preloader component of a kind
// the data names (the frame player unless said otherwise). Data without a rate asks for no preloader.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {
class SceneObject;
}

namespace orbisk::assets {

class AAsyncPreloader;

struct AsyncPreloaderData {
  static constexpr float DefaultFps = 12;

  std::vector<engine::Sprite> Sprites;
  float Fps = 0;
  // Adds the preloader to an image's object; empty: the frame player.
  std::function<engine::Handle<AAsyncPreloader>(engine::SceneObject&)> MakePreloader;

  bool HasData() const noexcept { return Fps > 0; }
};

}  // namespace orbisk::assets
