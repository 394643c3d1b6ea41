// DebugLoginActions: what the debug login offers testers, apart from its popup: the host and token that the next
// connect uses, the switch between the known game servers, a login with the stored token, as a new player or from
// an entry of the login history. Each login runs the callback (when one is set), which hides the popups and
// connects. Tokens only leave through MaskedLoginToken, for showing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orbisk {

class IConnection;
struct LoginHistoryData;

class DebugLoginActions {
 public:
  static constexpr std::string_view DefaultPort = ":443";

  // The connection must outlive the actions.
  explicit DebugLoginActions(IConnection& connection) : _connection(connection) {}

  void Init(std::function<void()> callback) { _callback = std::move(callback); }

  // The browser build's servers carry a prefix: on, every named host that is not this machine or a number gets it.
  bool IsWebGLHost = false;

  std::string SavedLoginHostname() const;
  void SetSavedLoginHostname(const std::string& host);
  // The stored token as it may be shown.
  std::string MaskedLoginToken() const;
  void SetSavedLoginToken(const std::string& token);

  // The host with the default port; the prefix as IsWebGLHost says.
  void SetServerHostName(std::string_view name);
  void ResetHost();
  void SetServerAsStaging();
  void SetServerAsProduction();
  // "dev2" picks the second development server; anything else, or nothing, the first.
  void SetServerAsDev(std::string_view dev = {});
  void SetServerAsLocalhost();
  std::string GetHost(std::string_view host) const;

  void Login();
  // Forgets the stored token, so that the next connect registers a new player.
  void LoginNew();
  void OnLoginFromHistory(const LoginHistoryData& item);

 private:
  void Run() const;

  IConnection& _connection;
  std::function<void()> _callback;
};

}  // namespace orbisk
