/*
 * Lets a component's creation trigger the program's start-up, at most once while Game's init flag
 * stays set. The start-up function must be stored beforehand; later starters see the flag and only
 * remove themselves.
 */
#include "app/game_starter.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"

namespace orbisk {
namespace {

std::function<void()>& FirstScene() {
  static std::function<void()> startUp;
  return startUp;
}

}  // namespace

void GameStarter::Describe(engine::Members<GameStarter>& members) {
  members.Field("_preferredState", &GameStarter::_preferredState);
}

void GameStarter::SetFirstScene(std::function<void()> startUp) { FirstScene() = std::move(startUp); }

bool GameStarter::TakesOver(GameState preferred) {
  // Read before the component is added, because OnCreated sets this same flag.
  const bool before = !Game::InitDone();
  auto object = engine::SceneObject::Create("GameStarter");
  object->AddComponent<GameStarter>(preferred);
  return before;
}

void GameStarter::OnCreated() {
  Object().Destroy();
  if (Game::InitDone()) return;
  // Set before the start-up runs, so a starter in a scene it loads returns at the check above.
  Game::SetInitDone();
  Game::SetPreferredFirstState(_preferredState);
  // Nothing of the scene started by itself runs on; the program's own objects, which outlive every scene, stay.
  engine::Stage& stage = engine::Stage::Current();
  for (const auto& scene : stage.Scenes()) {
    if (!scene || &*scene == &stage.Survivors()) continue;
    for (const auto& root : scene->Roots()) {
      if (root && root.Get() != &Object()) root->SetActive(false);
    }
  }
  // With no function stored, the roots still stay inactive and the flag stays set.
  if (FirstScene()) FirstScene()();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GameStarter)
