#include "game/debug_login_actions.h"

#include "core/net_logs.h"
#include "game/i_connection.h"
#include "game/login_history_tools.h"
#include "game/settings_helper.h"

namespace orbisk {

std::string DebugLoginActions::SavedLoginHostname() const { return _connection.ServerHostname(); }

void DebugLoginActions::SetSavedLoginHostname(const std::string& host) { _connection.SetServerHostname(host); }

std::string DebugLoginActions::MaskedLoginToken() const { return NetLogs::Mask(_connection.LoginToken().value_or("")); }

void DebugLoginActions::SetSavedLoginToken(const std::string& token) { _connection.SetLoginToken(token); }

void DebugLoginActions::SetServerHostName(std::string_view name) {
  _connection.SetServerHostname(GetHost(name) + std::string(DefaultPort));
}

void DebugLoginActions::ResetHost() { SetServerHostName(SettingsHelper::ServerHostname()); }

void DebugLoginActions::SetServerAsStaging() { SetServerHostName(SettingsHelper::HOST_staging()); }

void DebugLoginActions::SetServerAsProduction() { SetServerHostName(SettingsHelper::HOST_production()); }

void DebugLoginActions::SetServerAsDev(std::string_view dev) {
  SetServerHostName(dev == "dev2" ? SettingsHelper::HOST_dev2() : SettingsHelper::HOST_dev1());
}

void DebugLoginActions::SetServerAsLocalhost() { SetServerHostName(SettingsHelper::HOST_local); }

std::string DebugLoginActions::GetHost(std::string_view host) const {
  const bool prefixed = IsWebGLHost && !host.empty() && host != SettingsHelper::HOST_local &&
                        !(host.front() >= '0' && host.front() <= '9');
  return prefixed ? std::string(SettingsHelper::HOST_WEBGL_PREFIX) + std::string(host) : std::string(host);
}

void DebugLoginActions::Login() { Run(); }

void DebugLoginActions::LoginNew() {
  _connection.SetLoginToken(std::nullopt);
  Run();
}

void DebugLoginActions::OnLoginFromHistory(const LoginHistoryData& item) {
  _connection.SetLoginToken(item.Token);
  _connection.SetServerHostname(item.Host);
  Run();
}

void DebugLoginActions::Run() const {
  if (_callback) _callback();
}

}  // namespace orbisk
