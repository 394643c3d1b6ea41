// LoginProviderBase: the login step of the connect sequence, which turns what the player has (the stored login token,
// or an identity that the host of the build hands over) into a login reply. The connection manager takes a new one
// for every attempt and gives it, with Init, the four reports that lead back to the manager and its watcher; it
// registers a new account first when no token is stored (with the provider's registration request) and judges the
// reply itself, and each outcome that it learns goes out through the provider's report of that kind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class ActionServiceClient;
class IConnection;
class IDispatcher;

class LoginProviderBase {
 public:
  // Stands, as the stored login token, for a player who signs in with the host's identity and has no token of the
  // game yet.
  static constexpr std::string_view DefaultLoginToken = "default-login-token";

  using ReplyTask = std::shared_ptr<IPromiseTask<Ref<LoginResponse>>>;

  // What a provider works with during one attempt; all of it outlives the attempt's lifetime.
  struct Context {
    Lifetime Owner;
    ActionServiceClient* Rpc = nullptr;
    IConnection* Connection = nullptr;
    IDispatcher* Dispatcher = nullptr;
    Ref<ClientVersionRequest> ClientVersion;
    std::string Language;
    // Shows a refused identity login.
    std::function<void(ErrorMessageId)> ShowError;
  };

  using LoginFailedAction = std::function<void(const Ref<LoginResponse>&)>;
  using ConnectionFailAction = std::function<void(ErrorMessageId)>;
  using ConnectionFindedAction = std::function<void(bool)>;
  using RedirectAction = std::function<void(const std::string&)>;

  virtual ~LoginProviderBase() = default;
  // Keeps the connection manager that runs this attempt and the four reports; an action not given reports nothing.
  void Init(IConnection* connectionManager, LoginFailedAction onLoginFailed, ConnectionFailAction onConnectionFail,
            ConnectionFindedAction onConnectionFinded, RedirectAction onRedirect);
  // A failed login reply (maintenance, ban, version, update suggestion, other errors).
  virtual void ReportLoginFailed(const Ref<LoginResponse>& response) const;
  // A failed connection, by error id.
  virtual void ReportConnectionFail(ErrorMessageId reason) const;
  // The login succeeded.
  virtual void ReportConnectionFinded(bool fromPing) const;
  // The server sends the player to another host.
  virtual void ReportRedirect(const std::string& host) const;
  IConnection* ConnectionManager() const noexcept { return _connectionManager; }

  // The provider of an attempt when the build hands over no identity: the login with the stored token.
  static std::unique_ptr<LoginProviderBase> GetLoginProvider();
  // The platform on the wire, whatever the build.
  static constexpr std::string_view GetClientPlatform() { return "android"; }
  // The version facts that registration and login send.
  static Ref<ClientVersionRequest> GetClientVersion(const std::string& appVersion);
  // A new account's request: the suggested user name, the system language and the version facts.
  static Ref<RegistrationRequest> GetRegistartionRequest(const Context& context, std::string userName);
  // The login with the stored token.
  static Ref<LoginRequest> GetLoginRequest(const Context& context);

  // Resolves with the reply to judge, or with none when there is none to judge.
  virtual ReplyTask Login(const Context& context) = 0;

 protected:
  // The marker that stands for a login with the host's identity.
  static constexpr std::string_view _loginTokenDefault = DefaultLoginToken;

  // The login with the stored token.
  static ReplyTask PlainLogin(const Context& context);
  // Told, after an identity login, whether the account existed and whose it is. Nothing is counted.
  static void Call1LinkStatistics(bool alreadyRegistered, std::int64_t userId) {
    (void)alreadyRegistered;
    (void)userId;
  }

 private:
  IConnection* _connectionManager = nullptr;
  LoginFailedAction _onLoginFailed;
  ConnectionFailAction _onConnectionFail;
  ConnectionFindedAction _onConnectionFinded;
  RedirectAction _onRedirect;
};

// The phone build's provider: the login with the stored token.
class DefaultLoginProvider final : public LoginProviderBase {
 public:
  ReplyTask Login(const Context& context) override { return PlainLogin(context); }
};

}  // namespace orbisk
