// A signed-in player's map model over a scripted server, and the map's view over it on a stage with the templates
// as written, the sample map's data files and the requests kept unanswered until a test replies.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/resources/resource_manager.h"
#include "engine/motion/touch_camera.h"
#include "engine/platform/window.h"
#include "engine/templates/template_library.h"
#include "game/timer_manager.h"
#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "map/data/map_bit_area_loader.h"
#include "map/data/map_data_folder.h"
#include "map/data/map_decor_provider.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "state/map/game_providers.h"
#include "state/map/map_grid_manager.h"
#include "support/build_paths.h"
#include "support/game_data_fixture.h"
#include "support/map_model_fixture.h"

namespace orbisk {

// One offscreen window for the process: the labels' templates make textures, and closing the last GL window would
// unload the driver before the leak checker can name what it keeps.
inline void KeepGlContext() {
  static auto* window = new engine::Window(engine::WindowOptions{.title = "map", .width = 64, .height = 64});
  (void)window;
}

// The game data of the built bundle, for what names monsters and hall kinds.
inline std::unique_ptr<GameDataStorage> LoadMapGameData() { return testing::LoadGameData("orbisk-map-view-gd"); }

// The templates as written and the sample map's data files, for a view on the given routines and dispatcher.
struct MapViewAssets {
  MapViewAssets(engine::IRoutineProvider& routines, IDispatcher& dispatcher, const Lifetime& lifetime)
      : resources(library, routines),
        folder{test_paths::MapDataDir(), &dispatcher, nullptr, lifetime},
        decor(folder, MapSize{512, 1024}),
        locks(folder, MapSize{512, 1024}) {}

  engine::TemplateLibrary library{test_paths::TemplatesDir()};
  assets::ResourceManager resources;
  MapDataFolder folder;
  MapDecorProvider decor;
  MapLockCellProvider locks;
};

// The game's side of the map's providers as a test sets them: the answers, and the listeners the map subscribed,
// which Changed calls.
struct TestMapListeners {
  void Add(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
  void Changed() const {
    for (const auto& listener : listeners) listener();
  }
  std::vector<std::function<void()>> listeners;
};
struct TestMapGui : GameGUIProvider, TestMapListeners {
  void SubscribeOnWindowOpened(const Lifetime&, std::function<void()> action) override { Add(std::move(action)); }
  void SubscribeOnWindowClosed(const Lifetime&, std::function<void()> action) override { Add(std::move(action)); }
  bool WindowOpened() const override { return window; }
  bool HasActiveController() const override { return screen; }
  bool window = false;
  bool screen = false;
};
struct TestMapSettings : GameSettingsProvider, TestMapListeners {
  void SubscribeOnChange(const Lifetime&, std::function<void()> action) override { Add(std::move(action)); }
  bool Shadows() const override { return shadows; }
  bool Effects() const override { return effects; }
  bool shadows = true;
  bool effects = true;
};
struct TestMapTexts : LocalizationProvider, TestMapListeners {
  void SubscribeOnChanged(const Lifetime&, std::function<void()> action) override { Add(std::move(action)); }
};

struct MapViewTest : testing::MapModelFixture {
  MapViewTest() : MapModelFixture(1600, 900) {
    KeepGlContext();
    stage.SetScreenSize(1600, 900);
  }
  ~MapViewTest() override {
    view.reset();
    game.Terminate();
  }

  // The snapshot: the player's kingdom 1 and city.
  void SignIn(std::int32_t x = 100, std::int32_t y = 200) { LoadPlayer(MakeRef<KingdomLocation>(At(x, y))); }
  // The view's services, with the data files' providers set again for the view's provider.
  MapViewServices Services() {
    providers = {.Decor = &decor, .LockCells = &locks};
    MapViewServices services;
    services.map = &state.MapManager();
    services.resources = &resources;
    services.routines = &routines;
    return services;
  }
  // Shows the player's kingdom and lets the data files arrive.
  MapViewManager& Show(MapViewServices services) {
    state.MapManager().Context().GameProvider().UseViewProviders(providers);
    view = std::make_unique<MapViewManager>(viewLifetime.Lifetime(), std::move(services));
    view->Load();
    Frames(2);
    PumpUntil([&] { return decor.GetGrid()->Finished(); });
    Frames(2);
    return *view;
  }
  MapViewManager& Show() { return Show(Services()); }
  // Without the decor service, so that the decor grid holds only what a test adds to it.
  MapViewManager& ShowWithoutDecor() {
    auto services = Services();
    providers.Decor = nullptr;
    return Show(services);
  }
  // With the built game data, which names monsters and hall kinds.
  MapViewManager& ShowWithData() {
    gameData = LoadMapGameData();
    auto services = Services();
    services.data = gameData.get();
    return Show(services);
  }
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) {
      stage.Step(seconds);
      dispatcher.PumpActionQueue();
    }
  }
  MapViewTemplate& Template() { return *view->Template(); }
  engine::TouchCamera& Camera() { return *Template().TouchCamera(); }
  std::size_t Count(std::string_view name) const {
    return static_cast<std::size_t>(std::ranges::count(rpc.Sent(), name));
  }
  // Puts an object on a cell of the cache, as a push would.
  void Place(std::int32_t x, std::int32_t y, KingdomCellObjectType type, std::int32_t level = 1,
             KingdomCellGeneratorType generator = KingdomCellGeneratorType::FoodGenerator) {
    auto object = MakeRef<KingdomCellObjectRpc>();
    object->ObjectType = static_cast<std::int32_t>(type);
    object->ObjectLevel = level;
    object->GeneratorKind = static_cast<std::int32_t>(generator);
    Kingdom().Grid().Update(MapPoint(x, y), object, true);
  }
  // A march of `owner` between two cells that leaves at `start` and arrives at `finish` seconds of the game clock.
  static Ref<MarchVisualData> MakeMarch(std::int64_t n, std::int64_t owner, MapPoint from, MapPoint to, double start,
                                        double finish, MarchKind kind = MarchKind::ArmyMarch) {
    auto march = MakeRef<MarchVisualData>();
    march->MarchId = MakeRef<MarchId>();
    march->MarchId->Id = MakeRef<ProtoGuid>();
    march->MarchId->Id->SecondPart = n;
    march->MarchId->UserId = MakeRef<UserId>();
    march->MarchId->UserId->Id = owner;
    march->From = MakeRef<KingdomLocation>(At(from.x, from.y));
    march->To = MakeRef<KingdomLocation>(At(to.x, to.y));
    march->TimerInfo = MakeRef<SharedTimerInfo>();
    march->TimerInfo->StartTime = static_cast<std::int64_t>(start * 10'000'000);
    march->TimerInfo->FinishTime = static_cast<std::int64_t>(finish * 10'000'000);
    march->MarchKind = static_cast<std::int32_t>(kind);
    return march;
  }
  void SetClock(double seconds) { now = static_cast<std::int64_t>(seconds * 10'000'000); }

  // The map point the camera looks at, in cells.
  MapPoint Looking() { return view->Position(); }
  // Moves the camera's target to a cell of the map at once.
  void Jump(MapPoint cell) { view->MoveToImmediately(cell); }

  LifetimeDefinition viewLifetime = Lifetimes::Define(game.Lifetime(), "view");
  MapViewAssets assets{routines, dispatcher, game.Lifetime()};
  assets::ResourceManager& resources = assets.resources;
  MapDecorProvider& decor = assets.decor;
  // What the map's provider hands the view when it is shown.
  MapViewProviders providers;
  MapLockCellProvider& locks = assets.locks;
  std::unique_ptr<GameDataStorage> gameData;
  std::unique_ptr<MapViewManager> view;
};

}  // namespace orbisk
