/*
 * Implements the test doubles and the fixture for login tests: a token store in memory, a watcher
 * that writes down each call as text, and a connection manager that talks to a sandbox server. A
 * test calls MakeManager, which starts the server if needed, then starts a login and steps frames
 * until the watcher has an outcome. Each frame steps the stage and then pumps the dispatcher on
 * the test's own thread. Tokens, preferences and the data folder outlast a manager, so a second
 * one behaves like a restarted client.
 */
#include "login_fixture.h"

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "game/game.h"
#include "support/build_paths.h"

namespace orbisk::testing {

std::optional<std::string> MemoryTokens::Read(std::string_view key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void MemoryTokens::Write(std::string_view key, const std::optional<std::string>& value) {
  if (value) {
    values[std::string(key)] = *value;
  } else {
    // No value removes the key, so Read gives nullopt again; an empty string would be kept as a
    // value.
    values.erase(std::string(key));
  }
}

void RecordingWatcher::ConnectionFail(ErrorMessageId reason) {
  calls.push_back("fail " + std::to_string(static_cast<int>(reason)));
}
void RecordingWatcher::ConnectionFinded(bool needReconnect) {
  calls.push_back(needReconnect ? "finded reconnect" : "finded");
}
void RecordingWatcher::LoginFailed(const Ref<LoginResponse>& response) {
  calls.push_back("refused " + std::to_string(static_cast<int>(response->LoginResult->ErrorMessageId)));
}
void RecordingWatcher::Redirect() {
  // Recorded before the callback, so calls that the callback causes come later in the list.
  calls.push_back("redirect");
  if (onRedirect) onRedirect();
}
void RecordingWatcher::SetProgres(float progress) {
  std::ostringstream text;
  // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
  text << "progress " << progress;
  calls.push_back(text.str());
}
std::shared_ptr<IPromiseTask<bool>> RecordingWatcher::LicenseAgreementUpdate(const LicenseAgreementVersion& version) {
  calls.push_back("agreement " + std::to_string(version.Current));
  // Left pending for the test to complete through the member; a second request replaces it.
  agreement = PromiseTask<bool>::Create();
  return agreement;
}

std::vector<std::string> RecordingWatcher::Outcomes() const {
  std::vector<std::string> outcomes;
  for (const auto& call : calls) {
    // Failures and refusals carry a number, hence the prefix match: "fail 124" counts, "finded"
    // does not.
    if (call.starts_with("fail") || call.starts_with("refused") || call == "redirect" || call == "done")
      outcomes.push_back(call);
  }
  return outcomes;
}

bool RecordingWatcher::Has(const std::string& call) const {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

LoginTest::LoginTest()
    : dir(std::filesystem::temp_directory_path() / ("orbisk-login-test-" + std::to_string(std::random_device{}()))) {
  dispatcher.BindToCurrentThread();
  stage = std::make_unique<engine::Stage>(engine::DeviceInfo{});
  host = engine::SceneObject::Create("Game");
  host->AddComponent<engine::EmptyBehaviour>();
  prefs = std::make_shared<engine::PreferenceStore>(dir / "client");
  Game::Internal::SetPrefs(prefs);
}

LoginTest::~LoginTest() {
  // The manager goes first because it was given plain pointers to the members here. The pump then
  // runs what is still queued while the stage exists.
  manager.reset();
  if (server) server->Stop();
  dispatcher.PumpActionQueue();
  stage.reset();
  Game::Internal::Reset();
  // With an error code the removal reports failure without throwing, which would end the program
  // in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void LoginTest::StartServer() {
  sandbox::SandboxServer::Options options;
  options.DataDir = dir / "server";
  options.GameData = test_paths::GdBundle();
  options.Clock = &serverClock;
  options.TickByItself = false;
  server = std::make_unique<sandbox::SandboxServer>(options);
}

void LoginTest::MakeManager() {
  if (!server) StartServer();
  // The old manager has a plain pointer to the loader, so it must go before the loader is
  // replaced.
  manager.reset();
  loader = std::make_shared<ClientInternalDataLoader>(dir / "client", [] { return std::optional<Bytes>(); });
  watcher = std::make_shared<RecordingWatcher>();
  ConnectionManager::Options options;
  options.Host = host->GetComponent<engine::EmptyBehaviour>();
  options.Dispatcher = &dispatcher;
  options.Prefs = prefs.get();
  options.Tokens = &tokens;
  options.Loader = loader.get();
  options.Clock = &clock;
  // Read through the fixture at each call, so a test can change it later; makeLoginProvider is
  // handed over as it is now and must be set before MakeManager.
  options.Reachability = [this] { return reachability; };
  options.Observer = &observer;
  options.LoadPlayerState = [this](const Ref<UserFullState>& state) { loadedStates.push_back(state); };
  options.DefaultServerHost = server->Address();
  options.SuggestedUserName = [] { return std::string("device-1"); };
  options.MakeLoginProvider = makeLoginProvider;
  manager = std::make_unique<ConnectionManager>(Lifetime::Eternal(), std::move(options));
  manager->SetActiveWatcher(watcher);
}

void LoginTest::Frame() {
  stage->Step(1.0 / 30);
  dispatcher.PumpActionQueue();
  // The server answers in real time, so a short sleep gives it time between frames.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool LoginTest::RunUntilOutcome() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // An outcome already recorded returns true at once, without a frame.
  while (watcher->Outcomes().empty()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    Frame();
  }
  return true;
}

}  // namespace orbisk::testing
