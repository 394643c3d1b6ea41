// Journeys: the real client, without a display, against the sandbox, on a clock that the journey moves, played
// through real pointer and key events on what is really laid out and shown.
//
//   TEST_P(SignInJourney, ...) {
//     Player player = SignIn(GetParam());   // phone or pc
//     player.Tap("Yes");
//     player.Wait(1min);
//     EXPECT_TRUE(player.Sees("Done"));
//   }
//   ORBISK_JOURNEY_KINDS(SignInJourney);
//
// Before each frame the player waits until nothing is on its way (the sockets, HTTP, the workers and the
// dispatcher), except the replies that the sandbox holds back; then the clock moves by one frame (1/30 s) for the
// client and the sandbox together. Any logged error the journey did not declare (log.ExpectErrors), a missing
// term, a member that does not bind or a missing picture fails it. The first time a journey shows a screen, its
// picture goes to the screens' folder (ScreenAlbum).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "journeys/support/journey_clock.h"
#include "sandbox/sandbox_server.h"
#include "support/build_kind_print.h"
#include "support/log_capture.h"
#include "ui/screen_catalogue.h"

namespace orbisk {
class ClientLoop;
class UIManager;
namespace engine {
class AudioSystem;
class Stage;
class SceneObject;
template <class T>
class Handle;
}  // namespace engine
}  // namespace orbisk

namespace orbisk::journeys {

using namespace std::chrono_literals;

// One frame: the client's frame rate.
inline constexpr std::int64_t kFrameTicks = TicksPerSecond / 30;

// What every player of one journey shares: the log, the clock, the sandbox and the data folders.
struct JourneyWorld {
  LogCapture& log;
  JourneyClock clock;
  std::filesystem::path folder;
  std::unique_ptr<sandbox::SandboxServer> server;
  // Whether the clients find the network there.
  std::shared_ptr<bool> network;
  // Whether the sandbox keeps its world in its folder (else in memory).
  bool worldOnDisk = false;
  // Set while the sandbox plays a hostile server: what its data provokes (logged errors, missing terms and
  // pictures of unknown ids) is no fault of the client's.
  bool tolerant = false;
  // The clients' sound: a silent system unless a journey gives one that renders into memory (UseAudio).
  std::shared_ptr<engine::AudioSystem> audio;
  // The ports the first sandbox took; one started again takes the same, so that running clients find it.
  int port = 0, httpPort = 0;
};

class Player {
 public:
  Player(Player&&) noexcept;
  Player& operator=(Player&&) noexcept;
  ~Player();

  // ---- Time. A frame waits until nothing is on its way, then moves the clock by one frame.
  void Frame();
  void Frames(int count);
  // Frames until `span` has passed.
  void Wait(std::chrono::milliseconds span);
  // Frames until `done` holds or `limit` has passed; whether it holds.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30));
  std::int64_t FramesRun() const;

  // ---- Input, then a frame. Tap fails the journey unless exactly one shown, interactable control is named or
  // shows `textOrId` and nothing covers it.
  void Tap(std::string_view textOrId);
  // As Tap, of the controls named or showing `textOrId`, the one beside the one shown text that holds `anchor`: the
  // button of one row among rows that each have one.
  void TapBeside(std::string_view anchor, std::string_view textOrId);
  // As Tap, of that very control.
  void TapControl(const engine::Handle<engine::SceneObject>& control);
  void Press(std::int32_t key, std::uint16_t modifiers = 0);
  // The key held down: pressed, then `repeats` times repeated by the system, a frame after each.
  void Hold(std::int32_t key, int repeats);
  void Type(const std::string& text);

  // ---- What is on the screen.
  bool Sees(std::string_view text) const;
  // The texts shown, top to bottom.
  std::vector<std::string> Screen() const;
  // Of the shown texts that `match` takes, the one beside the one shown text that holds `anchor` (what a row shows
  // beside its name); empty, failing the journey, when there is none.
  std::string TextBeside(std::string_view anchor, const std::function<bool(const std::string&)>& match) const;
  // A picture of the screen as it is now, under `id`.
  void Picture(const std::string& id);
  // The screen as it is drawn now, for what only its pixels tell (how much of a frame a picture fills).
  engine::Image Capture();

  // ---- The client.
  // Whether the client reported "Connected and loaded" since it last started (SignIn also waits for the city).
  bool SignedIn() const;
  // The client's last report of a failed connection or a refused login since it last started; empty when none.
  const std::string& Failure() const;
  // Frames until the client has signed in and shows the city (after Launch); failing the journey when it does not.
  // A failure reported before the call does not count.
  void FinishSignIn();
  // Stops the client and starts it again over the same data folder, until it has signed in.
  void Restart();
  // Switches to the kingdom's map and lets it settle.
  void ShowKingdom();
  // The window takes a new shape in pixels, as a drag of its border does, then six frames.
  void Reshape(int width, int height);
  // Stops the client; the journey's checks still run at its end.
  void Stop();
  // The name of every call the client sent, in order, over all its starts.
  std::vector<std::string> Calls() const;
  // How often the client sent `method`, over all its starts.
  long CallsOf(std::string_view method) const;
  // The UI manager of the test scene, or of the signed-in client's interface: that of the game running now, also
  // after the client started the game again by itself.
  UIManager* Screens() const;
  // The test scene's interface over a signed-in client, for pieces that the client does not show yet.
  void ShowTestUi();
  // A template of the content put on the test scene's canvas, then a frame.
  engine::Handle<engine::SceneObject> Place(const std::string& templatePath);
  engine::Stage& Stage() const;

  // ---- For the benchmarks: the client's frame loop, the time its last frame took on the main thread (real and
  // processor time) and the main thread's processor time spent in the client since it last started: its start, its
  // frames and the dispatcher's queue, without the waits between them.
  ClientLoop& Loop() const;
  struct StepTime {
    double wallSeconds = 0;
    double cpuSeconds = 0;
  };
  StepTime LastStep() const;
  double ClientCpuSeconds() const;
  // How often the harness, waiting between frames for the other threads, delivered their work through the
  // dispatcher's queue: work that the program's loop would have woken for.
  std::int64_t DeliveriesBetweenFrames() const;

 private:
  friend class Journey;
  struct Impl;
  explicit Player(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

class Journey : public ::testing::TestWithParam<BuildKind> {
 protected:
  Journey();
  ~Journey() override;

  // Starts the real client against the sandbox and returns once it is connected and loaded; `launcherArguments`
  // are the words that the PC launcher adds to the command line.
  Player SignIn(BuildKind kind, std::vector<std::string> launcherArguments = {});
  // Signed in to the journey's build kind, with the city settled after its fade.
  Player Enter();
  // Starts the real client against the sandbox and returns at once, for journeys of the sign-in itself.
  Player Launch(BuildKind kind);
  // Starts the real client against a port where no server listens.
  Player LaunchWithoutServer(BuildKind kind);
  // Starts the client's window and stage without signing in, with a canvas and the UI manager over the catalogue
  // of the build kind and the screens' templates: a stage for screens until the shell shows them.
  Player OpenTestScene(BuildKind kind);

  // The account of the sandbox's help desk (at Server().HelpDeskUrl()).
  static constexpr std::string_view kHelpDeskUser = "journey@sandbox.invalid/token";
  static constexpr std::string_view kHelpDeskToken = "journey-desk";
  sandbox::SandboxServer& Server();
  // Keeps the sandbox's world in a database in its folder rather than in memory, for journeys that stop it and start
  // it again; called before the sandbox is first used.
  void KeepWorldOnDisk() { _world.worldOnDisk = true; }
  // Stops the sandbox as SIGTERM does and starts it again over the same folder and on the same ports. A client still
  // running loses its connection, as on a hang-up, and finds the sandbox again when it connects anew.
  void RestartServer();
  // The sandbox hangs up under the player's client, which logs the lost connection; then ten seconds of frames.
  void HangUpAndWait(Player& player);
  // The clients started from now on sound through `audio` (a loopback system, to hear what they play).
  void UseAudio(std::shared_ptr<engine::AudioSystem> audio) { _world.audio = std::move(audio); }
  // Takes the network away from the clients, or gives it back.
  void SetNetwork(bool reachable) { *_world.network = reachable; }
  JourneyClock& Clock() { return _world.clock; }
  // From now on, what a hostile server's data provokes does not fail the journey; crashes and hangs still do.
  void TolerateHostileServer() {
    _world.tolerant = true;
    log.AllowAnyErrors();
  }
  // The journey's own folder: the client's data ("client") and the sandbox's ("sandbox").
  const std::filesystem::path& Folder() const { return _world.folder; }

  // Declared first: it outlives the players and checks the log at the end.
  LogCapture log;

 private:
  JourneyWorld _world;
};

std::string JourneyKindName(const ::testing::TestParamInfo<BuildKind>& info);

}  // namespace orbisk::journeys

// Runs the journeys of a suite once for each build kind.
#define ORBISK_JOURNEY_KINDS(Suite)                                                                         \
  INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::Values(::orbisk::BuildKind::Phone, ::orbisk::BuildKind::Pc), \
                           ::orbisk::journeys::JourneyKindName)
