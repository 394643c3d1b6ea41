// Tests of the world: the interface's drawing fixture (a 200 × 200 window, a canvas on the Windows layer), the world
// pass beside the canvas pass, and sprites of small solid pictures or of the built art's atlas pages.
#pragma once

#include <map>
#include <string>

#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "engine/world/world_sprite.h"
#include "ui_draw_fixture.h"

namespace orbisk::engine::testing {

class WorldTest : public ui::testing::UiDrawTest {
 protected:
  WorldDrawPass world{stage, Batcher()};
  std::map<std::string, Sprite, std::less<>> sprites;

  WorldTest() {
    WorldContext::Of(stage).SetSprites([this](std::string_view name) -> std::optional<Sprite> {
      auto found = sprites.find(name);
      if (found == sprites.end()) return std::nullopt;
      return found->second;
    });
  }

  // A one-colour picture of its own texture.
  static Sprite Solid(Color color, int size = 4) {
    Sprite sprite = Sprite::Of(Texture::FromImage(engine::Image(size, size, color), TextureFilter::Nearest));
    return sprite;
  }
  void UseCamera(const OrbitView& view, Vector2 viewport = {kSize, kSize}) {
    WorldContext::Of(stage).SetCamera([view, viewport] { return Camera::Orbit(view, viewport); });
  }
  // The city's camera: orthographic, looking along -z at the plane z = 0, 10 units high on the screen.
  void UseCityCamera() { UseCamera({.target = {0, 0, 0}, .yaw = 0, .pitch = 0, .distance = 10, .orthoHeight = 10}); }
  Handle<WorldSprite> Add(const std::string& name, Vector3 at, const std::string& picture = "red",
                          WorldFacing facing = WorldFacing::Upright, Vector2 size = {1, 1}) {
    auto object = SceneObject::Create(name);
    object->Transform().SetWorldPosition(at);
    auto sprite = object->AddComponent<WorldSprite>();
    sprite->SetSpriteName(picture);
    sprite->SetFacing(facing);
    sprite->SetSize(size);
    return sprite;
  }
};

}  // namespace orbisk::engine::testing
