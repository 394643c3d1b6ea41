// The city scene over a sandbox player's starting city: a stage and its routines, the city's state, the templates
// as written and the game data of the built bundle.
#pragma once

#include <memory>
#include <string_view>

#include "city/scene/city_root.h"
#include "city/scene/city_scene.h"
#include "city/scene/i_city_host.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "gamedata/gd_bundle_file.h"
#include "sandbox/starter_city.h"
#include "state/client_city_manager.h"
#include "support/build_paths.h"
#include "support/game_data_fixture.h"
#include "support/log_capture.h"

namespace orbisk::testing {

// A host that has no window open and ignores what the city asks of it.
struct QuietCityHost final : ICityHost {
  bool IsWindowOpen() const override { return false; }
  bool IsConstructionTabCurrent() const override { return false; }
  void OpenConstruction(int) override {}
  void OpenBuildingInfo(BuildingType, int, bool) override {}
  bool IsBuildingTapLocked(BuildingType) const override { return false; }
  void NotifyTutorialAction(const std::any&) override {}
  void PlaySound(const assets::AudioItemProp&) override {}
};

// The state of a new sandbox account's city.
inline Ref<UserFullState> StarterCityState() {
  auto file = GdBundleFile::Read(GdBundleBytes());
  return sandbox::StarterCity::Make(sandbox::Account{.Id = 7, .Name = "Aldric"}, *file.Bundle, DateTime(2026, 12, 1));
}

// Mixed into a test fixture; `BuildCity` fills the city with the starting state and builds its scene over `host`.
template <class Host = QuietCityHost>
struct CitySceneFixture {
  ~CitySceneFixture() { lifetime.Terminate(); }

  void BuildCity(std::string_view dataFolder) {
    data = LoadGameData(dataFolder);
    city.SetState(StarterCityState()->Buildings);
    root = CityScene::Build({.lifetime = lifetime.Lifetime(),
                             .city = &city,
                             .data = data.get(),
                             .templates = &templates,
                             .routines = &routines,
                             .host = &host});
  }
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) stage.Step(seconds);
  }

  LogCapture log;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 1600, .screenHeight = 900, .dpi = 96, .processorCount = 2}};
  engine::Handle<engine::SceneObject> game = engine::SceneObject::Create("Game");
  engine::RoutineProvider routines{game->AddComponent<engine::EmptyBehaviour>()};
  LifetimeDefinition lifetime = Lifetimes::Define(Lifetime::Eternal(), "Game");
  ClientCityManager city{lifetime.Lifetime()};
  engine::TemplateLibrary templates{test_paths::TemplatesDir()};
  Host host;
  engine::Handle<CityRoot> root;
  std::unique_ptr<GameDataStorage> data;
};

}  // namespace orbisk::testing
