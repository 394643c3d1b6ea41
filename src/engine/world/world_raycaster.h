// WorldRaycaster: finds the world sprites under a screen point, by the outline of their quad on the screen (not by
// the picture's alpha), with the camera of the stage's world context and in the world draw list's order, so that
// the sprite drawn on top is the one hit first. Sprites that are not raycast targets are passed through.
//
// Installed on the stage's event system, its hits sort below those of every canvas (their layer is kHitLayer), so
// the interface is hit before the world.
#pragma once

#include <functional>
#include <vector>

#include "core/vectors.h"
#include "engine/input/raycast_hit.h"
#include "engine/render/camera.h"
#include "engine/scene/handle.h"

namespace orbisk::engine {

class Stage;
class WorldSprite;

class WorldRaycaster {
 public:
  static constexpr int kHitLayer = -1;

  // Once per stage; later calls do nothing.
  static void Install(Stage& stage);
  // Adds the hits under the point, each with its place in the drawing order as its depth; worldPoint is where the
  // pointer's ray meets the sprite's plane (x and z on the ground, x and y otherwise).
  static void Raycast(Stage& stage, const Camera& camera, Vector2 screen, std::vector<RaycastHit>& hits);
  // The sprite drawn on top at the point, with the context's camera; empty when none.
  static Handle<WorldSprite> FrontMost(Stage& stage, Vector2 screen);
  // The sprite drawn on top at the point among those `pick` takes, whether or not they take taps themselves: for a
  // scene that hands its taps on by what is drawn there, while the pointer's drags go through those sprites.
  static Handle<WorldSprite> FrontMost(Stage& stage, const Camera& camera, Vector2 screen,
                                       const std::function<bool(const WorldSprite&)>& pick);
};

}  // namespace orbisk::engine
