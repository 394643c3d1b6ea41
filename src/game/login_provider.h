// LoginProviderBase: the login step of the connect sequence, which turns what the player has (the stored login token,
// or an identity that the host of the build hands over) into a login reply. The connection manager takes a new one
// for every attempt; it registers a new account first when no token is stored, and judges the reply itself.
#pragma once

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

  virtual ~LoginProviderBase() = default;
  // The provider of an attempt when the build hands over no identity: the login with the stored token.
  static std::unique_ptr<LoginProviderBase> GetLoginProvider();
  // The platform on the wire, whatever the build.
  static constexpr std::string_view GetClientPlatform() { return "android"; }
  // The version facts that registration and login send.
  static Ref<ClientVersionRequest> GetClientVersion(const std::string& appVersion);

  // Resolves with the reply to judge, or with none when there is none to judge.
  virtual ReplyTask Login(const Context& context) = 0;

 protected:
  // The login with the stored token.
  static ReplyTask PlainLogin(const Context& context);
};

// The phone build's provider: the login with the stored token.
class DefaultLoginProvider final : public LoginProviderBase {
 public:
  ReplyTask Login(const Context& context) override { return PlainLogin(context); }
};

}  // namespace orbisk
