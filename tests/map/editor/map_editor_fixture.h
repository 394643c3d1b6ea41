// The map editor over a copy of the sample map's data files, on a stage with the templates as written, its hand
// tool fed from scripted input: a cell is pointed at through the view's camera.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "assets/resources/resource_manager.h"
#include "core/frame_dispatcher.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_history.h"
#include "map/editor/map_editor_input.h"
#include "map/editor/map_editor_start.h"
#include "map/editor/map_engine_tick_behaviour.h"
#include "map/map_view_fixture.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace orbisk {

// Runs the map editor against a throwaway folder holding copies of the sample map's files, so a
// test can paint and save without touching the originals. The constructor fills the folder, and
// Open builds the editor and pumps frames until the decor and the locks have loaded. The accessors
// dereference the editor, so they may be used only after Open. Input is shared state: Point, Click
// and Hold write into it, and the change takes effect when Frames next steps the stage.
struct MapEditorTest : ::testing::Test {
  MapEditorTest() {
    KeepGlContext();
    dispatcher.BindToCurrentThread();
    stage.SetScreenSize(1600, 900);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after suite and test, which keeps tests apart.
    root = std::filesystem::temp_directory_path() / "orbisk-map-editor" /
           (std::string(info->test_suite_name()) + "." + info->name());
    // Clearing comes before copying because copy_file fails when its target exists, as it would
    // after an earlier run of the same test.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "map");
    std::filesystem::create_directories(root / "resources");
    for (const auto& entry : std::filesystem::directory_iterator(test_paths::MapDataDir())) {
      std::filesystem::copy_file(entry.path(), root / "map" / entry.path().filename());
    }
  }
  ~MapEditorTest() override {
    // As the last member the editor would be destroyed first anyway; resetting it here lets one
    // more frame run after its end, while the stage and dispatcher still exist.
    editor.reset();
    Frames(1);
  }

  MapEditorFolders Folders() const { return {root / "map", root / "resources"}; }
  void Open() {
    editor = std::make_unique<MapEditorStart>(MapEditorStart::Services{.Dispatcher = dispatcher,
                                                                       .Routines = routines,
                                                                       .Resources = resources,
                                                                       .Input = &input,
                                                                       .Prefs = nullptr,
                                                                       .Folders = Folders()},
                                              host);
    // PumpUntil calls its condition before it runs any frame, and this condition dereferences both
    // controllers, so the view gets two frames to come up first.
    Frames(2);
    PumpUntil([&] { return Decor().Loaded() && Locks().Loaded(); });
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // One pass is a thirtieth of a second, so Frames(3) advances the stage by 0.1 s. The queue
      // is pumped after the step, so actions queued during a step can run before the next one.
      stage.Step(1.0 / 30);
      dispatcher.PumpActionQueue();
    }
  }
  // The limit is 20 seconds of real time, not a number of frames, and the short sleep leaves time
  // for work on other threads. A condition that already holds runs no frame. On timeout the ASSERT
  // returns from this function only, and the calling test goes on.
  void PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit) << "never happened";
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  MapViewContext& View() { return *editor->View().ViewContext(); }
  MapViewTemplate& Template() { return *editor->View().Template(); }
  MapViewGridDecorController& Decor() { return *View().Get<MapViewGridDecorController>(); }
  MapGridLockCellsController& Locks() { return *View().Get<MapGridLockCellsController>(); }
  MapEngineBrushProvider& Brush() { return editor->Brush(); }
  MapEditorHistory& History() { return *Brush().HistoryManager; }

  // Looks at the cell and puts the pointer over it.
  void Point(MapPoint cell) {
    // The camera moves first because the projection below depends on where it stands. The pointer
    // therefore matches the cell only until the camera moves again.
    editor->View().MoveToImmediately(cell);
    Frames(2);
    const auto world = View().Converter().MapToWorld(cell);
    const auto camera = Template().Camera();
    ASSERT_TRUE(camera);
    const auto screen = camera->WorldToScreen(MapViewTemplate::ToEngine(
        {static_cast<float>(world.x), static_cast<float>(world.y), static_cast<float>(world.z)}));
    ASSERT_TRUE(screen);
    input.pointer = Vector2{screen->x, screen->y};
  }
  // Holds a button over the cell for one frame, then lets go.
  void Click(MapPoint cell, IMapEditorInput::Button button = IMapEditorInput::Button::Left) {
    Point(cell);
    Hold(button, true);
    // The button is down for one frame and up for another, so the editor has stepped with both
    // states before the caller checks the outcome.
    Frames(1);
    Hold(button, false);
    Frames(1);
  }
  // Only records the state: a button or key stays held over later frames and clicks until it is
  // set to false.
  void Hold(IMapEditorInput::Button button, bool held) { input.buttons[static_cast<int>(button)] = held; }
  void Hold(IMapEditorInput::Key key, bool held) { input.keys[static_cast<int>(key)] = held; }
  // A cell far from every decor of the sample map, and from the map's edge.
  MapPoint EmptyCell(std::int32_t margin = 3) {
    // Takes the first fit of a coarse grid, so an unchanged map gives the same cell again, while
    // painting on it makes the next call choose another. The last candidate is (467, 975), which
    // leaves room for the margin on a map of 512 by 1024.
    for (std::int32_t x = 40; x < 470; x += 7) {
      for (std::int32_t y = 40; y < 980; y += 11) {
        bool empty = true;
        for (std::int32_t dx = -margin; dx <= margin && empty; ++dx) {
          for (std::int32_t dy = -margin; dy <= margin && empty; ++dy) {
            // With a margin of 3 this checks 7 by 7 cells, and the loop conditions stop at the
            // first one taken or locked.
            empty = !Decor().Get(x + dx, y + dy) && !Locks().IsLocked(x + dx, y + dy);
          }
        }
        if (empty) return {x, y};
      }
    }
    ADD_FAILURE() << "no empty cell";
    return {};
  }
  std::string TemplateAt(MapPoint cell) {
    const auto at = Decor().Get(cell);
    // Asks the root, so each cell covered by a large decor reports that decor's template. An empty
    // string means either no decor or a decor without a template.
    return at ? DecorCell::Root(at)->Template.value_or("") : "";
  }

  LogCapture log;
  FrameDispatcher dispatcher;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 1600, .screenHeight = 900, .dpi = 96, .processorCount = 4}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("MapEditor");
  // Members are built in the order declared: routines needs host, and resources needs library and
  // routines.
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  engine::TemplateLibrary library{test_paths::TemplatesDir()};
  assets::ResourceManager resources{library, routines};
  MapEditorInputState input;
  std::filesystem::path root;
  std::unique_ptr<MapEditorStart> editor;
};

inline std::string TemplateAt(const MapViewGridDecorController& decor, MapPoint cell) {
  const auto at = decor.Get(cell);
  return at ? DecorCell::Root(at)->Template.value_or("") : "";
}

inline BrushSuite Suite(std::vector<BrushTemplate> templates) {
  return BrushSuite{.Name = "test", .Type = BrushType::Brush, .Templates = std::move(templates)};
}
// The only one of these brushes that reaches beyond the clicked cell, which lets a test cover a
// neighbour's decor.
inline const BrushTemplate kMountain{"Decor/Mountain_01", std::vector<Point>{{1, 0}, {0, 1}, {1, 1}}};
inline const BrushTemplate kPine{"Decor/Pine_01", std::nullopt};
inline const BrushTemplate kFir{"Decor/Fir_01", std::nullopt};
inline const BrushTemplate kRock{"Decor/Rock_01", std::vector<Point>{{0, 0}}};

}  // namespace orbisk
