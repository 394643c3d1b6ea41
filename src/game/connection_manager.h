// ConnectionManager: the way from no connection to a loaded player state (Game::Connection()).
//
// Connect runs one frame-stepped routine on the host component: check the network (else 125), open the connection
// (to a stored redirect host once, else to the server host), register when no token is stored, log in, have a new
// user agreement accepted, bring the game data up to date (HTTP from the login reply's address, or by request),
// build them, fetch the full state and set the game clock to its server time plus half the round trip, then tell
// the watcher it is done. Every way out reports exactly one outcome to the watcher and ends the routine; a failure
// also ends the connection. After ConnectionDone the connection lives on, and a later connection error reaches the
// watcher as 124. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "core/monotonic_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/system/network_reachability.h"
#include "game/i_connection.h"
#include "game/login_provider.h"
#include "gamedata/i_external_data_loader.h"
#include "net/rpc_client2.h"
#include "protocol/messages.h"

namespace orbisk {

class IConnectionObserver;
class IConnectionWatcher;
class ITokenStore;
namespace engine {
class HttpClient;
class PreferenceStore;
}  // namespace engine

class ConnectionManager final : public IConnection {
 public:
  // What the login screen and later the city's interface are told of the sequence.
  using IWatcher = IConnectionWatcher;

  // The status texts' term keys.
  static constexpr const char* ReachingServerTerm = "Connection_ReachingServer";
  static constexpr const char* LoggingInTerm = "Connection_LoggingIn";
  static constexpr const char* EnteringCityTerm = "Connection_EnteringCity";
  // Redirects in a row, without a sign-in between, before the sequence gives up with 124.
  static constexpr int MaxRedirects = 3;

  struct Options {
    // Where routines run; the sequence stops when it is gone.
    engine::Handle<engine::Component> Host;
    IDispatcher* Dispatcher = nullptr;
    engine::PreferenceStore* Prefs = nullptr;
    ITokenStore* Tokens = nullptr;
    IClientExternalDataLoader* Loader = nullptr;
    // The round trip of the full state and the game clock; must outlive the manager.
    const IMonotonicClock* Clock = nullptr;
    RpcClient2::Options Rpc;
    std::function<engine::NetworkReachability()> Reachability = engine::CurrentNetworkReachability;
    // Hands the full state to the player state; what it throws fails the login with 124.
    std::function<void(const Ref<UserFullState>&)> LoadPlayerState;
    // Runs once the player state is loaded (platform services, saving the preferences).
    std::function<void()> InitServices;
    // Runs when the registration step has made a new account (analytics counts the player as new).
    std::function<void()> Registered;
    // Runs once the whole sequence is done, after the watcher has heard it (analytics logs the sign-in).
    std::function<void()> Done;
    // Hears the steps of each attempt, from its start to ConnectionDone; may be null.
    IConnectionObserver* Observer = nullptr;
    // Runs when the connection fails under way, with the transport's reason.
    std::function<void(const std::string& reason)> Lost;
    std::string DefaultServerHost = "localhost";
    // The command line's server: used for this run over the stored one, and never stored.
    std::optional<std::string> ServerHostOverride;
    std::string AppVersion = "0.1.0";
    std::string SystemLanguage = "English";
    std::function<std::string()> SuggestedUserName;
    // Makes the login step of each attempt; none logs in with the stored token.
    std::function<std::unique_ptr<LoginProviderBase>()> MakeLoginProvider;
    // Shows a refused identity login.
    std::function<void(ErrorMessageId)> ShowError;
    // The browser build takes its game data by request, never over HTTP.
    bool BrowserBuild = false;
    std::chrono::milliseconds DownloadConnectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds DownloadTimeout = std::chrono::seconds(60);
  };

  ConnectionManager(const Lifetime& owner, Options options);
  ~ConnectionManager() override;

  RpcClient2& Rpc() noexcept { return *_rpc; }
  const std::shared_ptr<RpcClient2>& RpcPtr() const noexcept { return _rpc; }
  void SetActiveWatcher(std::shared_ptr<IWatcher> watcher) { _watcher = std::move(watcher); }
  const std::shared_ptr<IWatcher>& ActiveWatcher() const noexcept { return _watcher; }

  void Connect() override;
  void StopConnection() override;
  // Waits, frame by frame, for the network; then ConnectionFinded(true).
  void StartPingRoutine();
  bool IsConnecting() const noexcept { return _connect.IsRunning(); }
  // The game data's downloads, and the store's notices of purchases.
  const engine::HttpClient& Http() const noexcept { return *_http; }
  engine::HttpClient& Http() noexcept { return *_http; }

  std::string ServerHostname() const override;
  // Where the login token is kept; null when none was given.
  ITokenStore* Tokens() const noexcept { return _options.Tokens; }
  void SetServerHostname(const std::string& host) override;
  std::optional<std::string> RedirectServerHost() const;
  std::optional<std::string> LoginToken() const override;
  void SetLoginToken(const std::optional<std::string>& token) override;
  // The agreement version of the last login reply, if it carried one.
  const Ref<LicenseAgreementVersion>& LicenseAgreement() const noexcept { return _licenseAgreement; }

 private:
  engine::Routine ConnectAsync();
  engine::Routine PingConnection();
  // The steps of the sequence; a step that fails has reported it and stopped the sequence.
  bool CheckNetworkReachability();
  bool MakeConnection();
  bool GdIsAbsolete() const;
  engine::Routine DownloadGameData();
  void InitSDKServices();
  // Stops the sequence and ends the connection, which clears the calls waiting for replies.
  void StopConnectionRoutine();
  void SetStatus(const char* termKey);
  void SetProgress(float value);
  // Each of these reports one outcome and stops the sequence.
  void Fail(ErrorMessageId reason);
  void Refused(const Ref<LoginResponse>& response);
  void Redirected(const std::string& host);
  // The login reply's verdict, reported through the provider of the attempt: true to go on.
  bool OnLoginResponse(const LoginProviderBase& provider, const Ref<LoginResponse>& response);
  Ref<ClientVersionRequest> ClientVersion() const;
  std::string DescribeHost() const;
  template <class F>
  void Tell(const char* event, F&& call);

  Lifetime _owner;
  Options _options;
  LifetimeDefinition _lifetime;
  std::shared_ptr<RpcClient2> _rpc;
  std::unique_ptr<engine::HttpClient> _http;
  std::optional<LifetimeDefinition> _connection;
  engine::RoutineHandle _connect, _ping, _tick;
  std::shared_ptr<IWatcher> _watcher;
  Ref<LicenseAgreementVersion> _licenseAgreement;
  bool _updateSuggested = false;
  int _redirects = 0;
  // Counts stops, so that a sequence whose watcher stopped or restarted it from a call ends there.
  std::uint64_t _attempt = 0;
};

}  // namespace orbisk
