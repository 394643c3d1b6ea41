/*
 * Owns the window, the scene and the editor, and runs them frame by frame on one thread. Key
 * presses, whether from the keyboard or from the script option, end in the same Key method, which
 * calls the brush or the weather markers and reports what was done. The first frame that finds the
 * map loaded centres the camera and plays the script. Work finished on other threads takes effect
 * when the dispatcher is pumped, once a frame and also while a script waits for a fill. Members
 * are built in the order of their declaration, and later ones refer to earlier ones.
 */
#include "map/editor/program/map_editor_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "assets/bundles/content_root.h"
#include "assets/resources/resource_manager.h"
#include "core/frame_dispatcher.h"
#include "core/log.h"
#include "engine/input/event_system.h"
#include "engine/input/sdl_input_feed.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_library.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_pass.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_editor_input.h"
#include "map/editor/map_editor_start.h"
#include "map/editor/map_view_random_fill_controller.h"
#include "map/editor/map_weather_editor_markers.h"
#include "map/view/map_scene.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "ui/theme/atlas_sprites.h"

namespace orbisk {

namespace {

// The mouse and the keys as the platform holds them now.
class SdlEditorInput final : public IMapEditorInput {
 public:
  // Keeps a reference, so the window has to outlive this object; Impl declares the window first.
  explicit SdlEditorInput(const engine::Window& window) : _window(window) {}
  bool Held(Button button) const override {
    // SDL returns the state as of the last events it processed, so it is as fresh as the frame's
    // PollEvents call.
    const auto buttons = SDL_GetMouseState(nullptr, nullptr);
    switch (button) {
      case Button::Left: return buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
      case Button::Right: return buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
      case Button::Middle: return buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE);
    }
    return false;
  }
  bool Held(Key key) const override {
    // Scancodes name positions on the keyboard, so these keys do not depend on the layout.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    switch (key) {
      case Key::Space: return keys[SDL_SCANCODE_SPACE];
      case Key::LeftShift: return keys[SDL_SCANCODE_LSHIFT];
      case Key::LeftCtrl: return keys[SDL_SCANCODE_LCTRL];
    }
    return false;
  }
  std::optional<Vector2> Pointer() const override {
    // With the pointer outside the window SDL still has its last position; no focus means there is
    // no pointer to report.
    if (!SDL_GetMouseFocus()) return std::nullopt;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return _window.ToScreen({static_cast<float>(x), static_cast<float>(y)});
  }

 private:
  const engine::Window& _window;
};

// The editor's own preferences (the rays per weather cell) live in the user's data folder.
std::filesystem::path PreferencesFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset. The .local/share part is added just to the
  // home folder: HOME=/home/me gives /home/me/.local/share/orbisk-map-editor, and without HOME the
  // path starts at the working folder.
  const std::filesystem::path base =
      xdg && *xdg ? std::filesystem::path(xdg) : std::filesystem::path(home && *home ? home : ".") / ".local/share";
  return base / "orbisk-map-editor";
}

// The suites on the number keys.
BrushSuite SuiteOf(char key) {
  switch (key) {
    case '1':
      return {"Trees", BrushType::Brush,
              std::vector<BrushTemplate>{
                  {"Decor/Pine_01", std::nullopt}, {"Decor/Pine_02", std::nullopt}, {"Decor/Fir_01", std::nullopt}}};
    case '2': return {"Rocks", BrushType::Brush, std::vector<BrushTemplate>{{"Decor/Rock_01", std::nullopt}}};
    // Any key other than 1 and 2 ends up here, so a new suite needs its own case, and its key must
    // be added to the switch in Key.
    default:
      return {"Mountains", BrushType::Brush,
              std::vector<BrushTemplate>{{"Decor/Mountain_01", std::vector<Point>{{1, 0}, {0, 1}, {1, 1}}}}};
  }
}

}  // namespace

const char* MapEditorApp::KeysHelp() {
  return "Mouse: left paints with the brush, right erases; Left Shift + left locks, with Left Ctrl unlocks;\n"
         "Left Ctrl + left erases; Space or the middle button pans; the wheel zooms.\n"
         "Keys: 1 trees, 2 rocks, 3 mountains (brush); F fill 5% of the map with the brush; R remove half of the\n"
         "decor; L remove the decor of locked cells; B new random ground; M show the cells that hold decor;\n"
         "W show the next weather mask (snow, sun rays, wind, tornadoes, none) as boxes, green where it has weather;\n"
         "Ctrl+Z undo; Ctrl+Y redo; Ctrl+S save the decor, the locked cells and the ground.";
}

struct MapEditorApp::Impl {
  // The order in the body matters: the thread is bound to the dispatcher and the screen size is
  // set before the editor is built on them, and the first brush is chosen once the editor exists.
  explicit Impl(const MapEditorOptions& given)
      : options(given),
        window(engine::WindowOptions{.title = "Orbisk map editor", .width = given.width, .height = given.height}),
        feed(engine::EventSystem::Of(stage), window),
        input(window),
        pass(stage, batcher) {
    dispatcher.BindToCurrentThread();
    const auto size = window.DrawableSize();
    stage.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    engine::WorldContext::Of(stage).SetSprites([this](std::string_view name) { return art.Find(name); });
    engine::EventSystem::Of(stage).AddKeyListener(own.Lifetime(), [this](const engine::KeyEvent& key) {
      // Auto-repeat is ignored, or holding F would start one fill after another. Key uses editor
      // without a test, so no key may arrive before the constructor has made it.
      if (!key.repeat) Key(key.key, key.Ctrl());
    });
    editor = std::make_unique<MapEditorStart>(
        MapEditorStart::Services{
            .Dispatcher = dispatcher,
            .Routines = routines,
            .Resources = resources,
            .Input = &input,
            .Folders = {options.data.empty() ? assets::ContentRoot::Path() / "map" : options.data,
                        options.resources.empty() ? assets::ContentRoot::Resources() : options.resources}},
        host);
    // The camera follows the pointer only while it is unlocked (Space or the middle button held); the editing
    // controllers read the pointer themselves.
    MapScene::AddPointerSurface(host, [this]() -> MapViewManager* { return editor ? &editor->View() : nullptr; });
    editor->Brush().SetBrushSuite(SuiteOf('1'));
    Log::Message("[MapEditor] - Editing " + editor->Brush().Folders().Data.string());
  }
  ~Impl() {
    // The editor goes first because it was given references to the dispatcher, the routines, the
    // resources and the input, which are members here.
    editor.reset();
    own.Terminate();
  }

  void Say(const std::string& what) {
    Log::Message("[MapEditor] - " + what);
    std::printf("%s\n", what.c_str());
    // Flushed so that the line is seen at once even when the output goes to a pipe or file.
    std::fflush(stdout);
  }

  // Expects lower-case key codes. With Ctrl held, just the three shortcuts count and the method
  // returns, so Ctrl+F does not start a fill.
  void Key(std::int32_t key, bool ctrl) {
    auto& brush = editor->Brush();
    if (ctrl) {
      switch (key) {
        case 'z':
          brush.Undo();
          Say("Undone");
          break;
        case 'y':
          brush.Redo();
          Say("Redone");
          break;
        case 's': Save(); break;
        default: break;
      }
      return;
    }
    switch (key) {
      case '1':
      case '2':
      case '3': {
        auto suite = SuiteOf(static_cast<char>(key));
        // The name is read before the suite is moved into the brush.
        Say("Brush: " + suite.Name);
        brush.SetBrushSuite(std::move(suite));
        break;
      }
      case 'f':
        brush.Fill(0.05f);
        Say("Filling 5% of the map");
        break;
      case 'r':
        brush.RemoveFilled(0.5f);
        Say("Removed half of the decor");
        break;
      case 'l':
        brush.RemoveDecorByLockCells();
        Say("Removed the decor of locked cells");
        break;
      case 'b':
        brush.BackgroundRandimize();
        Say("New random ground");
        break;
      case 'm': brush.SetShowFilledCells(!brush.ShowFilledCells()); break;
      case 'w': {
        static constexpr const char* kNames[] = {"none", "snow", "sun rays", "wind", "tornadoes"};
        // The names are indexed by the value of the Layer enum, so they must stay in its order:
        // Rays is 2, which gives "sun rays".
        Say(std::string("Weather mask shown: ") + kNames[static_cast<int>(editor->WeatherMarkers().Next())]);
        break;
      }
      default: break;
    }
  }

  void Save() {
    auto& brush = editor->Brush();
    // The save runs as an argument, before the body reads the writer's error, so the message
    // belongs to this save.
    const auto report = [this](const char* what, bool saved, const MapFileWriter& writer) {
      Say(std::string(saved ? "Saved " : "Could not save ") + what +
          (writer.Error() ? ": " + *writer.Error() : std::string()));
    };
    // The three saves are independent: when one fails, the next is still tried and reported.
    report("the decor", brush.Save(), brush.GridWriter());
    report("the locked cells", brush.SaveLocks(), brush.LockGridWriter());
    report("the ground", brush.BackgroundSave(), brush.BackgroundWriter());
  }

  // The view context may not exist yet, which counts as not loaded. Both the decor and the locks
  // are required, because script keys can work on either.
  bool Loaded() {
    auto* view = editor->View().ViewContext();
    return view && view->Get<MapViewGridDecorController>()->Loaded() &&
           view->Get<MapGridLockCellsController>()->Loaded();
  }

  // Input comes first, so that the step sees this frame's events. Returns false once the window
  // was asked to close, but still draws and presents the frame.
  bool Frame(double delta, bool last) {
    bool running = true;
    window.PollEvents([&](const engine::WindowEvent& event) {
      if (event.kind == engine::WindowEventKind::Quit) running = false;
      if (event.kind == engine::WindowEventKind::Resized) {
        stage.SetScreenSize(static_cast<int>(event.drawableSize.x), static_cast<int>(event.drawableSize.y));
      }
    });
    feed.Pump();
    if (!scripted && Loaded()) {
      // Set before the keys are played, so the script runs once.
      scripted = true;
      editor->View().MoveToImmediately(
          {editor->Provider().MapSize().Width / 2, editor->Provider().MapSize().Height / 2});
      for (const char key : options.script) RunScriptKey(key);
    }
    batcher.Begin(window.DrawableSize(), engine::Color{0.31f, 0.45f, 0.24f, 1});
    stage.Step(delta);
    // Results of worker threads, such as a finished fill, are handled here on the main thread.
    dispatcher.PumpActionQueue();
    batcher.End();
    // Taken after the batch has ended and before Present, while the finished picture can still be
    // read back.
    if (last && options.capture) window.Capture().SavePng(options.capture->string());
    window.Present();
    return running;
  }

  // Capital S, Z and Y stand for the Ctrl shortcuts: 'S' - 'A' + 'a' is 's', passed on with ctrl
  // set. Other characters go to Key as they are.
  void RunScriptKey(char key) {
    if (key == 'S' || key == 'Z' || key == 'Y') {
      Key(key - 'A' + 'a', true);
      return;
    }
    Key(key, false);
    // A fill finishes before the next key, as it would under a player's hand.
    if (auto* fill = editor->View().ViewContext()->Get<MapViewRandomFillController>()) {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      // The pending count falls in a callback that runs on this thread, so the loop has to pump
      // the dispatcher itself; sleeping alone would use up the whole 30 seconds. After that limit
      // the script goes on with the next key.
      while (fill->Pending() > 0 && std::chrono::steady_clock::now() < limit) {
        dispatcher.PumpActionQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }

  MapEditorOptions options;
  LifetimeDefinition own = Lifetimes::Define(Lifetime::Eternal(), "mapEditorApp");
  engine::Window window;
  engine::Stage stage;
  FrameDispatcher dispatcher;
  engine::SdlInputFeed feed;
  SdlEditorInput input;
  engine::SpriteBatcher batcher;
  engine::WorldDrawPass pass;
  AtlasSprites art{AtlasSprites::DefaultFolder()};
  engine::PreferenceStore prefs{PreferencesFolder()};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("MapEditor");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  engine::TemplateLibrary library{assets::ContentRoot::Path() / "templates"};
  assets::ResourceManager resources{library, routines};
  std::unique_ptr<MapEditorStart> editor;
  bool scripted = false;
};

MapEditorApp::MapEditorApp(const MapEditorOptions& options) : _impl(std::make_unique<Impl>(options)) {}
MapEditorApp::~MapEditorApp() = default;

int MapEditorApp::Run() {
  engine::FramePacer pacer(30);
  // The interval is in nanoseconds and is turned into seconds. The same step is used for every
  // frame, so a slow frame slows the scene down and does not make it jump.
  const double interval = static_cast<double>(pacer.Interval().count()) / 1e9;
  const auto& frames = _impl->options.frames;
  for (int frame = 0;; ++frame) {
    // With a frame count of 3, frame 2 is the last, as 2 + 1 >= 3. Without a count this stays
    // false, and the loop ends when the window is closed.
    const bool last = frames && frame + 1 >= *frames;
    if (!_impl->Frame(interval, last) || last) break;
    pacer.Wait();
  }
  return 0;
}

}  // namespace orbisk
