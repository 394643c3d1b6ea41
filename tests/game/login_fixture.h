// A sandbox on a free port, a stage stepped frame by frame, and a connection manager whose watcher records every
// call it gets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_dispatcher.h"
#include "core/monotonic_clock.h"
#include "core/wall_clock.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "game/connection_manager.h"
#include "game/i_connection_observer.h"
#include "game/i_connection_watcher.h"
#include "game/i_token_store.h"
#include "gamedata/client_internal_data_loader.h"
#include "sandbox/sandbox_server.h"
#include "support/log_capture.h"

namespace orbisk::testing {

// Keeps tokens in memory.
class MemoryTokens final : public ITokenStore {
 public:
  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, const std::optional<std::string>& value) override;
  std::map<std::string, std::string, std::less<>> values;
};

// Records the calls as text: "status Connection_LoggingIn", "progress 0.5", "fail 124", "done", ...
class RecordingWatcher final : public IConnectionWatcher {
 public:
  void SetStatus(const std::string& termKey) override { calls.push_back("status " + termKey); }
  void ConnectionFail(ErrorMessageId reason) override;
  void ConnectionFinded(bool needReconnect) override;
  void LoginFailed(const Ref<LoginResponse>& response) override;
  void Redirect() override;
  void SetProgres(float progress) override;
  void ConnectionDone() override { calls.push_back("done"); }
  std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion& version) override;

  // The outcomes only: fail, refused, redirect, done.
  std::vector<std::string> Outcomes() const;
  bool Has(const std::string& call) const;

  std::vector<std::string> calls;
  std::function<void()> onRedirect;
  std::shared_ptr<PromiseTask<bool>> agreement;
};

// Records "start", "status <term>" and "stop".
class RecordingObserver final : public IConnectionObserver {
 public:
  void Start() override { calls.push_back("start"); }
  void SetStatus(const std::string& termKey) override { calls.push_back("status " + termKey); }
  void Stop() override { calls.push_back("stop"); }
  std::vector<std::string> calls;
};

class LoginTest : public ::testing::Test {
 protected:
  LoginTest();
  ~LoginTest() override;

  void StartServer();
  // A new manager over the same data folder, as a new start of the client would make.
  void MakeManager();
  // Steps frames until an outcome is recorded or the routine has ended; false after 10 s of real time.
  bool RunUntilOutcome();
  void Frame();

  LogCapture log;
  std::filesystem::path dir;
  ManualWallClock serverClock{DateTime(2026, 3, 1)};
  ManualMonotonicClock clock;
  std::unique_ptr<sandbox::SandboxServer> server;
  FrameDispatcher dispatcher;
  std::unique_ptr<engine::Stage> stage;
  engine::Handle<engine::SceneObject> host;
  std::shared_ptr<engine::PreferenceStore> prefs;
  MemoryTokens tokens;
  std::shared_ptr<ClientInternalDataLoader> loader;
  std::shared_ptr<RecordingWatcher> watcher;
  RecordingObserver observer;
  std::unique_ptr<ConnectionManager> manager;
  std::vector<Ref<UserFullState>> loadedStates;
  engine::NetworkReachability reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  // The login step that the next manager makes for each attempt; none for the stored-token login.
  std::function<std::unique_ptr<LoginProviderBase>()> makeLoginProvider;
};

}  // namespace orbisk::testing
