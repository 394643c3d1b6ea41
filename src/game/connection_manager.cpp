/*
 * Signs the player in over one RPC connection, as a coroutine that connects, registers when no
 * token is stored, logs in, settles the user agreement, refreshes game data and loads the player's
 * state. Failures, refusals and redirects stop the attempt, end its connection lifetime and then
 * tell the watcher. Stopping also raises _attempt, so code that resumes later can compare it with
 * the number it saved and leave. Redirect hosts pass from one attempt to the next through the
 * preferences.
 */
#include "game/connection_manager.h"

#include "core/catch.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/net_logs.h"
#include "engine/http/http_client.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/task_await.h"
#include "game/game.h"
#include "game/guid_text.h"
#include "game/i_connection_observer.h"
#include "game/i_connection_watcher.h"
#include "game/i_token_store.h"
#include "game/server_info.h"
#include "game/settings_helper.h"
#include "gamedata/time_source.h"

namespace orbisk {
namespace {

using engine::NextFrame;
using engine::Routine;

bool Reachable(engine::NetworkReachability reachability) {
  return reachability != engine::NetworkReachability::NotReachable;
}

}  // namespace

ConnectionManager::ConnectionManager(const Lifetime& owner, Options options)
    : _owner(owner), _options(std::move(options)), _lifetime(Lifetimes::Define(owner, "ConnectionManager")) {
  if (!_options.Dispatcher || !_options.Prefs || !_options.Tokens || !_options.Loader || !_options.Clock)
    throw ArgumentNullError("options", "ConnectionManager needs a dispatcher, preferences, tokens, loader and clock");
  if (!_options.SuggestedUserName) _options.SuggestedUserName = NewGuidText;
  _rpc = std::make_shared<RpcClient2>(_lifetime.Lifetime(), *_options.Dispatcher, _options.Rpc);
  _http = std::make_unique<engine::HttpClient>(*_options.Dispatcher);
  // A close only halts a running sequence; the watcher hears nothing from here, unlike on an
  // error.
  _rpc->OnClosed().Subscribe(_lifetime.Lifetime(), [this](bool) {
    if (_connect.IsRunning()) _connect.Stop();
  });
  _rpc->OnError().Subscribe(_lifetime.Lifetime(), [this](const std::string& reason) {
    // The host is named and Lost is called before Fail, which ends the connection's lifetime.
    Log::Warning("Connection to " + DescribeHost() + " failed: " + reason);
    if (_options.Lost) Catch::Error([&] { _options.Lost(reason); }, "Exception while reporting a lost connection: {0}");
    Fail(ErrorMessageId::ServerIsUnreachable);
  });
  // The time-outs are checked each frame while a call waits for its reply; without one the loop may sleep.
  auto tick = [](ConnectionManager& self) -> Routine {
    while (true) {
      self._rpc->CheckTimeouts();
      if (self._rpc->PendingCalls() > 0) {
        co_await NextFrame{};
      } else {
        // With no call pending the loop waits on this condition, and the next call wakes it to
        // check time-outs again.
        co_await engine::WaitUntil{[&self] { return self._rpc->PendingCalls() > 0; }};
      }
    }
  };
  _tick = _options.Host->StartRoutine(tick(*this), _lifetime.Lifetime());
}

ConnectionManager::~ConnectionManager() {
  // An attempt cut short leaves the observer in the log's way; it must not outlive the handler behind it.
  if (_options.Observer) _options.Observer->Stop();
  // The routines work on this object's members, so they are stopped before the lifetime ends and
  // the members go.
  _connect.Stop();
  _ping.Stop();
  _tick.Stop();
  _lifetime.Terminate();
}

template <class F>
void ConnectionManager::Tell(const char* event, F&& call) {
  if (!_watcher) return;
  // The call runs on this copy, so a watcher that replaces _watcher from inside its own callback
  // does not change the object being called.
  auto watcher = _watcher;
  Catch::Error([&] { call(*watcher); },
               std::string("Exception while telling the connection watcher ") + event + ": {0}");
}

// The previous attempt is stopped first, so the new coroutine saves the number already raised and
// its later checks hold.
void ConnectionManager::Connect() {
  StopConnectionRoutine();
  _connect = _options.Host->StartRoutine(ConnectAsync(), _lifetime.Lifetime());
}

void ConnectionManager::StopConnection() { StopConnectionRoutine(); }

// Also runs from inside the sequence, by way of Fail, Refused and Redirected. If an attempt saved
// 4, the stop makes _attempt 5, and the comparison after the next await or callback ends it.
// Calling it with nothing running only raises the number.
void ConnectionManager::StopConnectionRoutine() {
  ++_attempt;
  if (_connect.IsRunning()) _connect.Stop();
  _connect = {};
  if (_connection) {
    _connection->Terminate();
    _connection.reset();
  }
}

void ConnectionManager::SetStatus(const char* termKey) {
  if (_options.Observer) _options.Observer->SetStatus(termKey);
  Tell("SetStatus", [termKey](IWatcher& w) { w.SetStatus(termKey); });
}

void ConnectionManager::SetProgress(float value) {
  Tell("SetProgres", [value](IWatcher& w) { w.SetProgres(value); });
}

void ConnectionManager::StartPingRoutine() {
  // A ping still waiting is replaced, so at most one reports that the network is back.
  if (_ping.IsRunning()) _ping.Stop();
  _ping = _options.Host->StartRoutine(PingConnection(), _lifetime.Lifetime());
}

// The attempt is torn down before the watcher is told, so a watcher that calls Connect from
// ConnectionFail starts an attempt that nothing here stops afterwards. The redirect count starts
// over for it too.
void ConnectionManager::Fail(ErrorMessageId reason) {
  StopConnectionRoutine();
  _redirects = 0;
  Tell("ConnectionFail", [&](IWatcher& w) { w.ConnectionFail(reason); });
}

// Ends the attempt as Fail does, but hands the watcher the whole reply, which carries details such
// as the end of a maintenance.
void ConnectionManager::Refused(const Ref<LoginResponse>& response) {
  StopConnectionRoutine();
  _redirects = 0;
  Tell("LoginFailed", [&](IWatcher& w) { w.LoginFailed(response); });
}

void ConnectionManager::Redirected(const std::string& host) {
  // The count rises before the comparison, so MaxRedirects redirects in a row are passed on and
  // the next one fails. A successful login, a failure or a refusal sets the count back to 0.
  if (++_redirects > MaxRedirects) {
    Log::Warning("Too many redirects; the last one was to " + host);
    Fail(ErrorMessageId::ServerIsUnreachable);
    return;
  }
  // MakeConnection picks this host up on the next attempt. Nothing reconnects here; the watcher is
  // only told of the redirect.
  _options.Prefs->SetString(SettingsHelper::RedirectServerHostParamKey, host);
  StopConnectionRoutine();
  Tell("Redirect", [](IWatcher& w) { w.Redirect(); });
}

// An override wins over the stored host, and the default serves when neither is set.
std::string ConnectionManager::ServerHostname() const {
  if (_options.ServerHostOverride) return *_options.ServerHostOverride;
  return _options.Prefs->GetString(SettingsHelper::ServerHostnameParamKey, _options.DefaultServerHost);
}

void ConnectionManager::SetServerHostname(const std::string& host) {
  // Both the override and a waiting redirect would take precedence over the new host, so both are
  // dropped.
  _options.ServerHostOverride.reset();
  _options.Prefs->SetString(SettingsHelper::ServerHostnameParamKey, host);
  _options.Prefs->DeleteKey(SettingsHelper::RedirectServerHostParamKey);
}

std::optional<std::string> ConnectionManager::RedirectServerHost() const {
  if (!_options.Prefs->HasKey(SettingsHelper::RedirectServerHostParamKey)) return std::nullopt;
  return _options.Prefs->GetString(SettingsHelper::RedirectServerHostParamKey);
}

std::optional<std::string> ConnectionManager::LoginToken() const {
  return _options.Tokens->Read(SettingsHelper::LoginTokenParamKey);
}

void ConnectionManager::SetLoginToken(const std::optional<std::string>& token) {
  _options.Tokens->Write(SettingsHelper::LoginTokenParamKey, token);
}

std::string ConnectionManager::DescribeHost() const {
  // The address of the RPC client comes first because after a redirect it can differ from the
  // configured host.
  return _rpc->Address().empty() ? ServerHostname() : _rpc->Address();
}

Ref<ClientVersionRequest> ConnectionManager::ClientVersion() const {
  return LoginProviderBase::GetClientVersion(_options.AppVersion);
}

// True means the sequence may go on. Each false return has already made its one report through the
// provider, so the caller only has to leave.
bool ConnectionManager::OnLoginResponse(const LoginProviderBase& provider, const Ref<LoginResponse>& response) {
  if (!response || !response->LoginResult) {
    Log::Error("error: login response");
    provider.ReportConnectionFail(ErrorMessageId::ServerIsUnreachable);
    return false;
  }
  // Taken over even when null, so an agreement from an earlier reply is not asked about again.
  _licenseAgreement = response->LicenseAgreementVersion;
  // A redirect is the whole answer: the rest of the reply belongs to a server we are not staying with.
  if (!response->RedirectHost.empty()) {
    provider.ReportRedirect(response->RedirectHost);
    return false;
  }
  // The suggestion stops the login only the first time; with the flag set, a later attempt goes on
  // to the login result.
  if (response->SuggestUpdateClient && !_updateSuggested) {
    _updateSuggested = true;
    provider.ReportLoginFailed(response);
    return false;
  }
  const BoolAck& result = *response->LoginResult;
  if (result.Result) {
    _redirects = 0;
    if (response->ServerVersion) Game::InitServetInfo(*response->ServerVersion);
    if (response->UserInfo) Game::InitGDVersionFull(*response->UserInfo);
    provider.ReportConnectionFinded(false);
    return true;
  }
  if (result.ErrorMessageId == ErrorMessageId::InvalidLoginToken ||
      result.ErrorMessageId == ErrorMessageId::UnknownUser) {
    Log::Warning("The stored login token " + NetLogs::Mask(LoginToken().value_or("")) + " was refused; it is cleared");
    // An empty token counts as none in ConnectAsync, so the next attempt registers anew instead of
    // sending the refused token again.
    SetLoginToken(std::string());
    provider.ReportConnectionFail(ErrorMessageId::ServerIsUnreachable);
    return false;
  }
  provider.ReportLoginFailed(response);
  return false;
}

// Reports the failure itself, so the caller just returns on false; MakeConnection does the same.
bool ConnectionManager::CheckNetworkReachability() {
  if (Reachable(_options.Reachability())) return true;
  Fail(ErrorMessageId::NoInternetConnection);
  return false;
}

bool ConnectionManager::MakeConnection() {
  _connection.emplace(Lifetimes::Define(_lifetime.Lifetime(), "Connection"));
  std::string host = ServerHostname();
  if (auto redirect = RedirectServerHost(); redirect && !redirect->empty()) {
    host = *redirect;
  }
  // A redirect is good for one attempt. It is removed before connecting, so if that host fails,
  // the next attempt goes back to the configured one.
  _options.Prefs->DeleteKey(SettingsHelper::RedirectServerHostParamKey);
  try {
    _rpc->Connect(_connection->Lifetime(), host);
  } catch (...) {
    Log::Exception(std::current_exception());
    Fail(ErrorMessageId::ServerIsUnreachable);
    return false;
  }
  return true;
}

// Meaningful only after OnLoginResponse, which hands Game the user info of the login reply.
bool ConnectionManager::GdIsAbsolete() const {
  return IsGdObsolete(_options.Loader->GetGdVersion(), Game::CurrentGDVersionFull());
}

void ConnectionManager::InitSDKServices() {
  if (_options.InitServices) Catch::Error(_options.InitServices, "Exception while starting the services: {0}");
}

// Fails the sequence only when downloaded data cannot be stored; a download that does not arrive leaves the data in
// hand.
Routine ConnectionManager::DownloadGameData() {
  IClientExternalDataLoader& loader = *_options.Loader;
  const std::string& url = Game::ServerInfo().GdUrl();
  // Browser builds, and servers that give no download address, get the data over the RPC
  // connection instead of HTTP.
  if (_options.BrowserBuild || url.empty()) {
    Ref<GDBytes> data = co_await _rpc->GetCurrentGD(MakeRef<Void>());
    try {
      // Thrown inside the try so that an empty reply ends the attempt in the same way as data that
      // cannot be saved.
      if (!data) throw DataError("no game data in the reply");
      loader.SaveGD(data->Bytes.Value());
    } catch (...) {
      Log::Error("Error, " + DescribeException(std::current_exception()));
      Fail(ErrorMessageId::ServerIsUnreachable);
    }
    co_return;
  }
  engine::HttpRequest request = engine::HttpRequest::Get(url);
  request.ConnectTimeout = _options.DownloadConnectTimeout;
  request.TotalTimeout = _options.DownloadTimeout;
  // The request runs under the connection's lifetime, which ends when the attempt is stopped.
  engine::HttpResponse response = co_await _http->Send(_connection->Lifetime(), std::move(request));
  if (!response.Ok()) {
    Log::Warning("The game data download failed (" + response.Describe() + "); going on with the data in hand");
    co_return;
  }
  try {
    auto bytes = response.Bytes();
    loader.SaveGD(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  } catch (...) {
    Log::Error("Error, " + DescribeException(std::current_exception()));
    // The routine returns no result: the caller learns of this failure from the raised _attempt.
    Fail(ErrorMessageId::ServerIsUnreachable);
  }
}

Routine ConnectionManager::ConnectAsync() {
  // Saved before the first await; a different _attempt later means that this run was stopped or
  // replaced in the meantime.
  const std::uint64_t attempt = _attempt;
  if (_options.Observer) _options.Observer->Start();
  if (_connection) {
    _connection->Terminate();
    _connection.reset();
  }
  SetStatus(ReachingServerTerm);
  SetProgress(0.1f);
  // Giving up the frame lets the status and progress just set appear before the next step starts.
  co_await NextFrame{};
  if (!CheckNetworkReachability() || !MakeConnection()) co_return;
  SetStatus(LoggingInTerm);
  SetProgress(0.2f);
  co_await NextFrame{};

  std::unique_ptr<LoginProviderBase> provider =
      _options.MakeLoginProvider ? _options.MakeLoginProvider() : LoginProviderBase::GetLoginProvider();
  // What the sequence learns of the registration and the login reply goes out through the provider's reports.
  provider->Init(
      this, [this](const Ref<LoginResponse>& response) { Refused(response); },
      [this](ErrorMessageId reason) { Fail(reason); },
      [this](bool fromPing) { Tell("ConnectionFinded", [fromPing](IWatcher& w) { w.ConnectionFinded(fromPing); }); },
      [this](const std::string& host) { Redirected(host); });
  // Built after MakeConnection because it takes the lifetime of the new connection.
  LoginProviderBase::Context context{.Owner = _connection->Lifetime(),
                                     .Rpc = _rpc.get(),
                                     .Connection = this,
                                     .Dispatcher = _options.Dispatcher,
                                     .ClientVersion = ClientVersion(),
                                     .Language = _options.SystemLanguage,
                                     .ShowError = _options.ShowError};

  // A missing token and one emptied after a refusal both lead to registration.
  if (LoginToken().value_or("").empty()) {
    Ref<RegistrationResponse> reply =
        co_await _rpc->Register(LoginProviderBase::GetRegistartionRequest(context, _options.SuggestedUserName()));
    if (!reply || !reply->RegistrationResult) {
      provider->ReportConnectionFail(ErrorMessageId::NoInternetConnection);
      co_return;
    }
    if (!reply->RegistrationResult->Result) {
      // A redirect is looked at before the error code, so a refusal that names another host is
      // followed and not shown as an error.
      if (!reply->RedirectHost.empty()) {
        provider->ReportRedirect(reply->RedirectHost);
      } else if (reply->RegistrationResult->ErrorMessageId == ErrorMessageId::ServerMaintenance) {
        // ReportLoginFailed takes a login reply, so the maintenance notice is put into one, with
        // its end time, and reaches the watcher as a refused login would.
        auto response = MakeRef<LoginResponse>();
        response->LoginResult = reply->RegistrationResult;
        response->ServerMaintenanceEndTicksUtc = reply->ServerMaintenanceEndTicksUtc;
        provider->ReportLoginFailed(response);
      } else {
        provider->ReportConnectionFail(reply->RegistrationResult->ErrorMessageId);
      }
      co_return;
    }
    // Stored before the login, so if a later step fails, the next attempt logs in with this token
    // and does not register a second time.
    SetLoginToken(std::string(reply->Token));
    if (_options.Registered) _options.Registered();
  }

  Ref<LoginResponse> loginReply = co_await provider->Login(context);
  // The login's reports call the watcher directly, and it may stop or restart the connection
  // there, so even a good reply is followed by the check of the attempt.
  if (!OnLoginResponse(*provider, loginReply) || attempt != _attempt) co_return;

  SetProgress(0.5f);
  co_await NextFrame{};

  if (_licenseAgreement && _licenseAgreement->Current != _licenseAgreement->LastApprovedByUser && _watcher) {
    // Stays null when the watcher throws or returns no task; that counts as not accepted below.
    std::shared_ptr<IPromiseTask<bool>> answer;
    Tell("LicenseAgreementUpdate", [&](IWatcher& w) { answer = w.LicenseAgreementUpdate(*_licenseAgreement); });
    if (answer) co_await engine::WaitUntil{[answer] { return answer->Finished(); }};
    // The player may take any time to answer, and the attempt can be stopped or replaced
    // meanwhile.
    if (attempt != _attempt) co_return;
    // Without the player's accepted agreement the login does not go on, whatever the watcher did with the answer.
    bool accepted = false;
    if (answer) Catch::Error([&] { accepted = answer->Result(); }, "Exception in the user agreement's answer: {0}");
    if (!accepted) {
      Log::Warning("The user agreement was not accepted; the login stops");
      // Closes the connection without a failure report to the watcher.
      StopConnectionRoutine();
      co_return;
    }
  }
  SetProgress(0.55f);
  co_await NextFrame{};

  if (GdIsAbsolete()) {
    co_await DownloadGameData();
    // Catches a failed save, while a failed HTTP download leaves _attempt alone and the sequence
    // goes on.
    if (attempt != _attempt) co_return;
    SetProgress(0.6f);
    co_await NextFrame{};
  }

  // A failed load is fatal only when Game holds no data: with data from an earlier load the login
  // continues on that.
  if (!Game::LoadGameData(*_options.Loader) && !Game::HasData()) {
    Fail(ErrorMessageId::ServerIsUnreachable);
    co_return;
  }
  SetProgress(0.7f);
  co_await NextFrame{};

  // Read just before the request and again after the reply, so that StartTicks gets both ends of
  // the round trip along with the server's time.
  const std::int64_t sentAt = _options.Clock->Ticks();
  Ref<UserFullState> state = co_await _rpc->GetFullState(MakeRef<Void>());
  if (!state) {
    Log::Error("No full state in the reply");
    Fail(ErrorMessageId::ServerIsUnreachable);
    co_return;
  }
  // A reply that names no player (a refusal comes as an empty body) is no city to enter: everything after the load
  // reads the player's id.
  if (!state->UserInfo || !state->UserInfo->UserId) {
    Log::Error("The full state in the reply names no player");
    Fail(ErrorMessageId::ServerIsUnreachable);
    co_return;
  }
  try {
    std::int64_t start = TimeSource::StartTicks(state->ServerTime, sentAt, _options.Clock->Ticks());
    // Set before the player's state is loaded, so the loading already finds the new time source.
    Game::Internal::SetTimeSource(std::make_shared<TimeSource>(start, *_options.Clock));
    // An exception here fails the attempt, unlike one from the services or the Done callback,
    // which is only logged.
    if (_options.LoadPlayerState) _options.LoadPlayerState(state);
  } catch (...) {
    Log::Exception(std::current_exception());
    Fail(ErrorMessageId::ServerIsUnreachable);
    co_return;
  }
  SetProgress(0.85f);
  SetStatus(EnteringCityTerm);
  co_await NextFrame{};
  InitSDKServices();
  co_await NextFrame{};
  // The observer is stopped before the watcher hears of success, so it no longer runs when
  // ConnectionDone is handled.
  if (_options.Observer) _options.Observer->Stop();
  Tell("ConnectionDone", [](IWatcher& w) { w.ConnectionDone(); });
  if (_options.Done) Catch::Error(_options.Done, "Exception while reporting the sign-in: {0}");
}

// Sends nothing to the server: it looks at the reachability each frame and reports once when a
// network is there. The true tells the watcher that the news comes from this wait and not from a
// login.
Routine ConnectionManager::PingConnection() {
  while (!Reachable(_options.Reachability())) co_await NextFrame{};
  Tell("ConnectionFinded", [](IWatcher& w) { w.ConnectionFinded(true); });
}

}  // namespace orbisk
