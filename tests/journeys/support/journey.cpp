#include "journeys/support/journey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include <time.h>

#include <asio.hpp>

#include "app/client_loop.h"
#include "app/game_scenes.h"
#include "app/ui_scene.h"
#include "core/thread_pool.h"
#include "engine/audio/audio_system.h"
#include "engine/http/http_client.h"
#include "engine/input/input_injector.h"
#include "engine/platform/window.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_context.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/screen_album.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/traffic_meter.h"
#include "model/localization/localization_service.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/world_store.h"
#include "state/player_state.h"
#include "state/schedule_initialize_manager.h"
#include "support/build_paths.h"
#include "ui/binding/binding_layer.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/frames/ui_root.h"
#include "ui/popup_content.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr double kFrameSeconds = static_cast<double>(kFrameTicks) / TicksPerSecond;
// Real time after which a client that does not settle, or does not sign in, fails the journey: ten seconds, or the
// seconds that ORBISK_SETTLE_SECONDS gives (the benchmarks, whose figures are processor time, wait longer on a loaded
// machine, where reading a sprite page on the pool can take longer than that).
std::chrono::seconds SettleLimit() {
  static const std::chrono::seconds limit = [] {
    const char* seconds = std::getenv("ORBISK_SETTLE_SECONDS");
    const int value = seconds ? std::atoi(seconds) : 0;
    return std::chrono::seconds(value > 0 ? value : 10);
  }();
  return limit;
}
constexpr int kSignInFrameLimit = 30 * 60;

// The picture drawn into the window's pixels at the shape the stage was given: a reshaped stage draws its own width
// and height stretched over the window's, which the offscreen window keeps, so the picture is sampled back to the
// shape the player's window would have (straight lines between the four nearest pixels).
engine::Image AtShape(const engine::Image& drawn, int width, int height) {
  if (drawn.Empty() || width <= 0 || height <= 0 || (width == drawn.Width() && height == drawn.Height())) return drawn;
  engine::Image shaped(width, height);
  const auto& from = drawn.Pixels();
  auto& to = shaped.Pixels();
  const float sx = static_cast<float>(drawn.Width()) / static_cast<float>(width);
  const float sy = static_cast<float>(drawn.Height()) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const float fy =
        std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(drawn.Height() - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, drawn.Height() - 1);
    const float wy = fy - static_cast<float>(y0);
    for (int x = 0; x < width; ++x) {
      const float fx =
          std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(drawn.Width() - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, drawn.Width() - 1);
      const float wx = fx - static_cast<float>(x0);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<float>(from[(static_cast<std::size_t>(py) * drawn.Width() + px) * 4 + c]);
        };
        const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * wx;
        const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * wx;
        to[(static_cast<std::size_t>(y) * width + x) * 4 + c] = static_cast<uint8_t>(top + (bottom - top) * wy + 0.5f);
      }
    }
  }
  return shaped;
}

constexpr std::string_view kLoaded = "Connected and loaded";
constexpr std::string_view kFailures[] = {
    "Connection failed: ", "Login refused: ", "The user agreement was not accepted"};

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string KindName(BuildKind kind) { return kind == BuildKind::Pc ? "pc" : "phone"; }

// The window of each build kind: the phone upright, the PC wide.
void SizeWindow(LaunchOptions& options, BuildKind kind) {
  options.build = kind == BuildKind::Pc ? LaunchBuild::Pc : LaunchBuild::Phone;
  options.width = kind == BuildKind::Pc ? 1600 : 720;
  options.height = kind == BuildKind::Pc ? 900 : 1280;
}

// A window that lives as long as the process keeps the graphics driver loaded while the clients' windows come and
// go; unloading it would leave the driver's allocations unnamed, past the leak checker's list of known ones.
void KeepGraphicsLoaded() {
  static const engine::Window* kept =
      new engine::Window(engine::WindowOptions{.title = "journeys", .width = 64, .height = 64});
  (void)kept;
}

// The screens' templates: the content's once they are there, else the journeys' own small fixture.
std::filesystem::path TemplateRoot() {
  const std::filesystem::path content = test_paths::TemplatesDir();
  return std::filesystem::is_directory(content) ? content : std::filesystem::path(test_paths::JourneyTemplatesDir());
}

// The fixture's templates that the content lacks (the journeys' test windows), served beside the content's. Those
// under "Replacing/" stand in for the content's templates of the same path, so that a test window keeps its id once
// the real screen of that id exists.
void AddFixtureTemplates(engine::TemplateLibrary& library) {
  const std::filesystem::path fixture = test_paths::JourneyTemplatesDir();
  if (library.Root() == fixture) return;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fixture)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    auto relative = std::filesystem::relative(entry.path(), fixture);
    const bool replacing = *relative.begin() == "Replacing";
    if (replacing) relative = std::filesystem::relative(entry.path(), fixture / "Replacing");
    if (!replacing && std::filesystem::exists(library.Root() / relative)) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    library.AddSource(relative.replace_extension().generic_string(), std::move(xml));
  }
}

// A loopback port that nothing listens on: one the system handed out and took back.
std::uint16_t ClosedPort() {
  asio::io_context context;
  asio::ip::tcp::acceptor acceptor(context, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  return acceptor.local_endpoint().port();
}

}  // namespace

struct Player::Impl {
  Impl(JourneyWorld& world, BuildKind kind)
      : world(world), kind(kind), album(ScreenAlbum::DefaultRoot(), KindName(kind)) {
    SizeWindow(options, kind);
    seenMessages = world.log.Messages().size();
    seenWarnings = world.log.Warnings().size();
    LocalizationService::Current().MissingTerm().Subscribe(watch.Lifetime(), MissingTermCheck());
  }
  // A missing term fails the journey, unless the journey plays a hostile peer whose unknown ids have none.
  std::function<void(const std::string&, const std::string&)> MissingTermCheck() {
    return [&world = world](const std::string& term, const std::string& language) {
      if (!world.tolerant) ADD_FAILURE() << "missing term \"" << term << "\" (" << language << ")";
    };
  }

  ~Impl() {
    if (manager) manager->Object().Destroy();
    loop.reset();
    watch.Terminate();
  }

  void StartClient() {
    clientCpu = 0;
    const double cpu = ThreadCpuSeconds();
    options.serverHost = "127.0.0.1";
    options.serverPort = world.server ? world.server->Port() : ClosedPort();
    options.dataDir = (world.folder / "client").string();
    OpenLoop();
    GameSetup::Seams seams;
    seams.WallClock = &world.clock.Wall();
    seams.Clock = &world.clock;
    seams.Transport = meter.Factory();
    seams.Reachability = [network = world.network] {
      return *network ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                      : engine::NetworkReachability::NotReachable;
    };
    if (!world.audio) world.audio = engine::AudioSystem::OpenSilent();
    seams.Audio = world.audio.get();
    loop->StartGame(options, std::move(seams));
    clientCpu += ThreadCpuSeconds() - cpu;
    // The client's own texts are current now: their missing terms fail the journey too.
    LocalizationService::Current().MissingTerm().Subscribe(watch.Lifetime(), MissingTermCheck());
  }

  bool CoverShown() const {
    auto cover = loop ? loop->Stage().FindObjectOfType<SwapSceneScreen>() : engine::Handle<SwapSceneScreen>{};
    return cover && cover->Object().ActiveInHierarchy();
  }

  // The city is shown, no switch runs, the switch's cover is gone and the managers' start-up has fetched their
  // data, so that what a journey pushes next is not overtaken by a start-up reply.
  bool InCity() const {
    return loop && loop->Game() && Game::Manager().CurrentState() == GameState::City &&
           !Game::Manager().SwitchInProcess() && !loop->Game()->Scenes().Fading() && Game::HasState() &&
           Game::State().Schedule().AllInitialized();
  }

  void OpenLoop() {
    KeepGraphicsLoaded();
    loop = std::make_unique<ClientLoop>(options);
    loop->drawing = false;
  }

  void StopClient() {
    manager = {};
    ui = {};
    root = {};
    loop.reset();
    signedIn = false;
    failure.clear();
    Settle();
    CheckLog();
  }

  // Frames until the client has signed in and shows the city; a failed connection, a refused login or no sign-in
  // within the limit fails the journey.
  void RunUntilSignedIn() {
    failure.clear();
    for (int frame = 0; frame < kSignInFrameLimit && !(signedIn && InCity()); ++frame) {
      Frame();
      if (!failure.empty()) {
        ADD_FAILURE() << "the client did not sign in: " << failure;
        return;
      }
    }
    if (!signedIn) ADD_FAILURE() << "the client did not sign in within " << kSignInFrameLimit << " frames";
    if (signedIn && !InCity()) ADD_FAILURE() << "the client signed in but shows no city";
    // The switch's cover fades out after the switch: until it is gone it takes every tap.
    for (int frame = 0; frame < kSignInFrameLimit && CoverShown(); ++frame) Frame();
    FollowTheInterface();
  }

  // The signed-in client's interface. A game started again by the client itself (after a hang-up, or a second
  // sign-in) builds its interface anew, and the one watched goes with the game that ended: the player then takes up
  // the running game's, for its screens and their pictures.
  void FollowTheInterface() {
    if (manager || !loop || !loop->Game()) return;
    ui = loop->Game()->Scenes().Ui();
    if (ui) WatchScreens();
  }

  // What is still on its way; empty when nothing is. The other threads hand everything over through the
  // dispatcher, so its queue is looked at last: whatever they finished meanwhile is found there.
  std::string Busy() {
    GameSetup* game = loop ? loop->Game() : nullptr;
    if (game && game->Connection().Http().ActiveRequests() > 0) return "an HTTP request";
    if (ThreadPool::Shared().Outstanding() > 0) return "work on the thread pool";
    if (meter.Opening()) return "a connection that is opening";
    if (world.server) {
      const auto client = meter.Open();
      const auto server = world.server->OpenConnections();
      if (client.size() != server.size()) {
        return std::to_string(client.size()) + " connections open in the client and " + std::to_string(server.size()) +
               " in the sandbox";
      }
      size_t sent = 0, received = 0, takenIn = 0, written = 0;
      for (const auto& c : client) sent += c.framesSent, received += c.framesReceived;
      for (const auto& s : server) takenIn += s.framesIn, written += s.framesOut;
      if (sent != takenIn) return "calls on their way to the sandbox";
      if (written != received) return "frames on their way to the client";
    }
    if (game && game->Dispatcher().HasQueuedActions()) return "the dispatcher's queue";
    return {};
  }

  void Settle() {
    const auto limit = std::chrono::steady_clock::now() + SettleLimit();
    for (;;) {
      // Only a pump that delivers counts: while the harness waits for the other threads, reading the clock around
      // empty pumps would add the clock's own cost, many times over, to the client's work.
      GameSetup* game = loop ? loop->Game() : nullptr;
      if (game && game->Dispatcher().HasQueuedActions()) {
        const double cpu = ThreadCpuSeconds();
        game->Dispatcher().PumpActionQueue();
        clientCpu += ThreadCpuSeconds() - cpu;
        ++deliveries;
      }
      const std::string busy = Busy();
      if (busy.empty()) return;
      if (std::chrono::steady_clock::now() > limit) {
        ADD_FAILURE() << "the client did not settle: " << busy;
        return;
      }
      std::this_thread::yield();
    }
  }

  void Frame() {
    Settle();
    world.clock.Advance(kFrameTicks);
    if (world.server) world.server->Tick();
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    loop->Step(kFrameSeconds);
    lastStep.cpuSeconds = ThreadCpuSeconds() - cpu;
    lastStep.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    clientCpu += lastStep.cpuSeconds;
    ++frames;
    CheckLog();
    FollowTheInterface();
    TakePictures();
  }

  // Unbound members and missing pictures are logged below the level of errors; here they fail the journey.
  // The sign-in's outcome is read off the log too, as the program reports it.
  void CheckLog() {
    for (const std::string& message : world.log.MessagesFrom(seenMessages)) {
      ++seenMessages;
      if (message.find("Binder get logic will not work") != std::string::npos)
        ADD_FAILURE() << "a member does not bind: " << message;
      if (message == kLoaded && loop && loop->Game()) signedIn = true;
    }
    for (const std::string& warning : world.log.WarningsFrom(seenWarnings)) {
      ++seenWarnings;
      if (warning.starts_with("No sprite '") && !world.tolerant) ADD_FAILURE() << "a missing picture: " << warning;
      for (std::string_view refusal : kFailures)
        if (warning.starts_with(refusal)) failure = warning;
    }
  }

  // A frame drawn after frames that were not may be the first to ask for some sprite pages. They are read in the
  // background and go up to their textures a band of rows a frame, drawing nothing until whole, so the picture is
  // taken again until they have come in, as the player sees the screen a moment on. Unless `read`, the same frames
  // are drawn but no pixels read back: the picture is empty.
  engine::Image Capture(bool read = true) {
    const auto draw = [this, read] {
      if (read) return loop->StepAndCapture(0);
      const bool drawing = std::exchange(loop->drawing, true);
      loop->Step(0);
      loop->drawing = drawing;
      return engine::Image();
    };
    Settle();
    engine::Image picture = draw();
    auto reading = [this] {
      GameSetup* game = loop->Game();
      const engine::TextureUploads* uploads = engine::TextureUploads::Current();
      return ThreadPool::Shared().Outstanding() > 0 || (game && game->Dispatcher().HasQueuedActions()) ||
             (uploads && !uploads->Empty());
    };
    for (int again = 0; again < kFramesForPages && reading(); ++again) {
      Settle();
      // One window's pixels at a time: the last ones go before the next are read.
      picture = engine::Image();
      picture = draw();
    }
    const Vector2 shape = engine::ui::UiContext::Of(loop->Stage()).Viewport();
    return AtShape(picture, static_cast<int>(std::lround(shape.x)), static_cast<int>(std::lround(shape.y)));
  }

  // A screen is pictured once its opening has ended and it has faded in. A popup starts fading in a frame after the
  // manager takes taps again, so it counts as standing when it has been opaque for two frames running. One that
  // never becomes opaque is pictured as it stands after a second. A screen shown again, or one whose picture was
  // asked for by name, is drawn at the same moment but not read back: its picture would go nowhere, and the
  // window's pixels held for it are the harness's memory, not the client's.
  void TakePictures() {
    // A screen that closed before it stood is not pictured: the picture would show what lies beneath it.
    std::erase_if(pending, [](const PendingPicture& screen) {
      return !screen.screen || !screen.screen->Object().ActiveInHierarchy();
    });
    if (!manager || pending.empty() || manager->IsInputBlocked()) return;
    const bool fading =
        std::ranges::any_of(pending, [](const PendingPicture& screen) { return Opacity(screen.screen->Object()) < 1; });
    const bool popup = std::ranges::any_of(pending, [](const PendingPicture& screen) {
      return dynamic_cast<const PopupContent*>(screen.screen.Get()) != nullptr;
    });
    opaqueFrames = fading ? 0 : opaqueFrames + 1;
    if ((opaqueFrames == 0 || (popup && opaqueFrames < 2)) && ++picturesWaited < kFramesForAFadeIn) return;
    opaqueFrames = 0;
    picturesWaited = 0;
    const bool wanted =
        ScreenAlbum::PicturingFirstShowings() && std::ranges::any_of(pending, [this](const PendingPicture& screen) {
          return !pictured.contains(screen.id) && !album.Keeps(screen.id);
        });
    const engine::Image picture = Capture(wanted);
    CheckLog();
    for (const auto& screen : std::exchange(pending, {}))
      if (wanted && pictured.insert(screen.id).second)
        album.Save(screen.id, picture, ScreenAlbum::Taken::AsItFirstShows);
  }

  // How opaque the canvas groups at and above the object leave what it draws.
  static float Opacity(const engine::SceneObject& object) {
    float opacity = 1;
    for (const engine::SceneObject* at = &object; at; at = at->Parent().Get())
      for (const auto& group : at->GetComponents<engine::ui::CanvasGroup>())
        if (group->IsActiveAndEnabled()) opacity *= group->Alpha();
    return opacity;
  }

  void OpenTestScene() {
    OpenLoop();
    AddTestUi();
  }
  // The test scene's interface over a client that is already running.
  void AddTestUi() {
    // The test scene's own templates bind through a layer of the journey's; a signed-in client binds through the
    // program's.
    binding.emplace();
    texts = LocalizationService::Load(watch.Lifetime(), test_paths::TextsDir());
    textScope.emplace(*texts);
    texts->MissingTerm().Subscribe(watch.Lifetime(), MissingTermCheck());
    library = std::make_unique<engine::TemplateLibrary>(TemplateRoot());
    AddFixtureTemplates(*library);
    engine::TemplateInstantiator::ServeBuiltIns(loop->Stage(), *library);
    // Every catalogue entry whose template is there opens: the test scene lists no screen as not built.
    ui = UiScene::Build(kind, *library, UnbuiltScreens{});
    root = ui->Object().Parent();
    auto backdrop = engine::SceneObject::CreateRect("Backdrop", root);
    backdrop->Transform().SetAnchors({0, 0}, {1, 1});
    backdrop->Transform().SetSizeDelta({0, 0});
    backdrop->AddComponent<engine::ui::Image>()->SetColor(*engine::Color::Parse("#14181f"));
    backdrop->SetSiblingIndex(0);
    WatchScreens();
    Frame();
  }

  // The pictures of the screens that the UI manager opens.
  void WatchScreens() {
    manager = engine::HandleOf(ui->Manager());
    manager->OnOpen().Subscribe(watch.Lifetime(), [this](const engine::Handle<UIController>& screen) {
      if (screen) pending.push_back({screen->Object().Name(), screen});
    });
  }

  JourneyWorld& world;
  BuildKind kind;
  LaunchOptions options;
  LifetimeDefinition watch = Lifetimes::Define(Lifetime::Eternal(), "Journey");
  ScreenAlbum album;
  TrafficMeter meter;
  std::unique_ptr<LocalizationService> texts;
  std::optional<LocalizationService::CurrentScope> textScope;
  std::unique_ptr<engine::TemplateLibrary> library;
  std::optional<BindingLayer> binding;
  std::unique_ptr<ClientLoop> loop;
  engine::Handle<engine::SceneObject> root;
  engine::Handle<UIRoot> ui;
  engine::Handle<UIManager> manager;
  std::set<std::string> pictured;
  struct PendingPicture {
    std::string id;
    engine::Handle<UIController> screen;
  };
  static constexpr int kFramesForAFadeIn = 30;
  // The frames a picture waits for the sprite pages its frame asked for: a page of 2048 x 2048 goes up in four.
  static constexpr int kFramesForPages = 60;
  std::vector<PendingPicture> pending;
  int picturesWaited = 0;
  int opaqueFrames = 0;
  size_t seenMessages = 0, seenWarnings = 0;
  std::int64_t frames = 0;
  Player::StepTime lastStep;
  double clientCpu = 0;
  std::int64_t deliveries = 0;
  bool signedIn = false;
  // The last report of a failed sign-in or connection since the client started.
  std::string failure;
};

Player::Player(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Player::Player(Player&&) noexcept = default;
Player& Player::operator=(Player&&) noexcept = default;
Player::~Player() = default;

void Player::Frame() { _impl->Frame(); }
void Player::Frames(int count) {
  for (int i = 0; i < count; ++i) _impl->Frame();
}

void Player::Wait(std::chrono::milliseconds span) {
  const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(span).count() / 100;
  Frames(static_cast<int>((ticks + kFrameTicks - 1) / kFrameTicks));
}

bool Player::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count() / 100;
  for (std::int64_t frame = 0; frame * kFrameTicks < ticks && !done(); ++frame) Frame();
  return done();
}

std::int64_t Player::FramesRun() const { return _impl->frames; }

namespace {

// A real tap on the target that the reader found, unless something covers it.
void TapFound(engine::Stage& stage, const ScreenReader& reader, const std::optional<TapTarget>& target,
              std::string_view what, const std::string& why) {
  if (!target) {
    ADD_FAILURE() << what << ": " << why;
    return;
  }
  const auto top = reader.TopAt(target->point);
  if (!top || !(top == target->control || top->IsChildOf(*target->control))) {
    ADD_FAILURE() << what << ": " << target->control->Name() << " is covered by "
                  << (top ? top->Name() : std::string("nothing that takes a tap"));
    return;
  }
  engine::InputInjector(stage).Tap(target->point);
}

}  // namespace

void Player::Tap(std::string_view textOrId) {
  ScreenReader reader(Stage());
  std::string why;
  const auto target = reader.Find(textOrId, why);
  TapFound(Stage(), reader, target, "Tap(\"" + std::string(textOrId) + "\")", why);
  if (target) Frame();
}

void Player::TapControl(const engine::Handle<engine::SceneObject>& control) {
  ScreenReader reader(Stage());
  std::string why;
  const auto target = reader.Locate(control, why);
  TapFound(Stage(), reader, target, "TapControl(" + (control ? control->Name() : std::string("none")) + ")", why);
  if (target) Frame();
}

void Player::TapBeside(std::string_view anchor, std::string_view textOrId) {
  ScreenReader reader(Stage());
  std::string why;
  const auto target = reader.FindBeside(anchor, textOrId, why);
  TapFound(Stage(), reader, target, "TapBeside(\"" + std::string(anchor) + "\", \"" + std::string(textOrId) + "\")",
           why);
  if (target) Frame();
}

std::string Player::TextBeside(std::string_view anchor, const std::function<bool(const std::string&)>& match) const {
  std::string why;
  const auto text = ScreenReader(Stage()).TextBeside(anchor, match, why);
  if (!text) ADD_FAILURE() << "TextBeside(\"" << anchor << "\"): " << why;
  return text ? text->text : std::string();
}

void Player::Press(std::int32_t key, std::uint16_t modifiers) {
  engine::InputInjector(Stage()).PressKey(key, modifiers);
  Frame();
}

void Player::Hold(std::int32_t key, int repeats) {
  Press(key);
  for (int i = 0; i < repeats; ++i) {
    engine::InputInjector(Stage()).PressKey(key, 0, true);
    Frame();
  }
}

void Player::Type(const std::string& text) {
  engine::InputInjector(Stage()).Type(text);
  Frame();
}

bool Player::Sees(std::string_view text) const {
  for (const auto& shown : ScreenReader(Stage()).Texts())
    if (shown.text.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Player::Screen() const {
  std::vector<std::string> lines;
  for (auto& shown : ScreenReader(Stage()).Texts()) lines.push_back(std::move(shown.text));
  return lines;
}

void Player::Picture(const std::string& id) {
  const engine::Image picture = _impl->Capture();
  _impl->CheckLog();
  _impl->pictured.insert(id);
  _impl->album.Save(id, picture);
}

engine::Image Player::Capture() {
  engine::Image picture = _impl->Capture();
  _impl->CheckLog();
  return picture;
}

bool Player::SignedIn() const { return _impl->signedIn; }

void Player::Restart() {
  _impl->StopClient();
  _impl->StartClient();
  _impl->RunUntilSignedIn();
}

void Player::Stop() { _impl->StopClient(); }

void Player::ShowKingdom() {
  Game::Manager().SwitchState(GameState::Kingdom);
  Wait(std::chrono::seconds(3));
}

void Player::Reshape(int width, int height) {
  const Vector2 pixels{static_cast<float>(width), static_cast<float>(height)};
  engine::ui::UiContext::Of(Stage()).SetViewport(pixels);
  Stage().SetScreenSize(width, height);
  Frames(6);
}

std::vector<std::string> Player::Calls() const { return _impl->meter.Calls(); }
long Player::CallsOf(std::string_view method) const { return _impl->meter.CallsOf(method); }
UIManager* Player::Screens() const {
  _impl->FollowTheInterface();
  return _impl->manager.Get();
}

void Player::ShowTestUi() {
  if (!_impl->ui) _impl->AddTestUi();
}

engine::Handle<engine::SceneObject> Player::Place(const std::string& templatePath) {
  ShowTestUi();
  // Over a signed-in client, pieces go on a canvas of their own, from the client's templates.
  if (!_impl->root) {
    _impl->root = engine::SceneObject::CreateRect("Placed");
    auto canvas = _impl->root->AddComponent<engine::ui::Canvas>();
    canvas->scaleMode = _impl->kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight
                                                     : engine::ui::CanvasScaleMode::FixedWidth;
    canvas->referenceUnits = _impl->kind == BuildKind::Pc ? 1800 : 1300;
    canvas->ApplyScreen();
  }
  engine::TemplateLibrary& library = _impl->library ? *_impl->library : _impl->loop->Game()->Scenes().Templates();
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(templatePath), _impl->root);
  Frame();
  return instance.root;
}
engine::Stage& Player::Stage() const { return _impl->loop->Stage(); }
ClientLoop& Player::Loop() const { return *_impl->loop; }
Player::StepTime Player::LastStep() const { return _impl->lastStep; }
double Player::ClientCpuSeconds() const { return _impl->clientCpu; }
std::int64_t Player::DeliveriesBetweenFrames() const { return _impl->deliveries; }

Journey::Journey()
    : _world{log,
             {},
             std::filesystem::temp_directory_path() / ("orbisk-journey-" + std::to_string(std::random_device{}())),
             nullptr,
             std::make_shared<bool>(true),
             false,
             false,
             nullptr,
             0,
             0} {}

Journey::~Journey() {
  if (_world.server) _world.server->Stop();
  std::error_code ignored;
  std::filesystem::remove_all(_world.folder, ignored);
}

sandbox::SandboxServer& Journey::Server() {
  if (!_world.server) {
    sandbox::SandboxServer::Options options;
    options.DataDir = _world.folder / "sandbox";
    options.Port = _world.port;
    options.HttpPort = _world.httpPort;
    if (!_world.worldOnDisk) options.Store = sandbox::WorldStore::InMemory;
    options.GameData = test_paths::GdBundle();
    options.Clock = &_world.clock.Wall();
    options.TickByItself = false;
    options.HelpDeskUser = std::string(kHelpDeskUser);
    options.HelpDeskToken = std::string(kHelpDeskToken);
    _world.server = std::make_unique<sandbox::SandboxServer>(std::move(options));
    _world.port = _world.server->Port();
    _world.httpPort = _world.server->HttpPort();
    // The small feature tours are behind every new player, so that opening the hero, the forge or the workshop
    // shows the screen alone; a journey of the tours clears it (`SetNewAccountsToursDone(false)`).
    _world.server->Run([](sandbox::SandboxWorld& world) { world.SetNewAccountsToursDone(true); });
    // New players hold no registration prize, whose popup would open at their first sign-in; a journey of the prize
    // gives it back (`SetNewPlayersGetRegistrationBonus(true)`).
    _world.server->Run([](sandbox::SandboxWorld& world) { world.SetNewPlayersGetRegistrationBonus(false); });
    // The daily check-in stays closed, so that the daily bonus window does not open by itself at every sign-in; a
    // journey of the check-in installs the sandbox's own handlers again (`AddHandlers(&HandlerSets::Install)`).
    _world.server->AddHandlers([](sandbox::HandlerTable& table) {
      table.On<sandbox::rpc::GetDailyBonuses>([](sandbox::CallContext&, const Void&) {
        DailyBonusesData closed;
        closed.CurrentDay = 1;
        closed.CurrentWeek = 1;
        return closed;
      });
    });
  }
  return *_world.server;
}

void Journey::RestartServer() {
  if (_world.server) _world.server->Stop();
  _world.server.reset();
  Server();
}

void Journey::HangUpAndWait(Player& player) {
  log.ExpectErrors(1);
  Server().HangUp();
  player.Wait(std::chrono::seconds(10));
}

Player Journey::SignIn(BuildKind kind, std::vector<std::string> launcherArguments) {
  Server();
  auto impl = std::make_unique<Player::Impl>(_world, kind);
  impl->options.launcherArguments = std::move(launcherArguments);
  impl->StartClient();
  impl->RunUntilSignedIn();
  return Player(std::move(impl));
}

Player Journey::Enter() {
  Player player = SignIn(GetParam());
  player.Frames(30);
  return player;
}

Player Journey::Launch(BuildKind kind) {
  Server();
  auto impl = std::make_unique<Player::Impl>(_world, kind);
  impl->StartClient();
  return Player(std::move(impl));
}

void Player::FinishSignIn() { _impl->RunUntilSignedIn(); }

const std::string& Player::Failure() const { return _impl->failure; }

Player Journey::LaunchWithoutServer(BuildKind kind) {
  auto impl = std::make_unique<Player::Impl>(_world, kind);
  impl->StartClient();
  return Player(std::move(impl));
}

Player Journey::OpenTestScene(BuildKind kind) {
  auto impl = std::make_unique<Player::Impl>(_world, kind);
  impl->OpenTestScene();
  return Player(std::move(impl));
}

std::string JourneyKindName(const ::testing::TestParamInfo<BuildKind>& info) {
  return info.param == BuildKind::Pc ? "Pc" : "Phone";
}

}  // namespace orbisk::journeys
