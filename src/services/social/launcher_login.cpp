#include "services/social/launcher_login.h"

#include "core/log.h"
#include "engine/prefs/preference_store.h"
#include "protocol/messages.h"

namespace orbisk {

namespace {

NullableString OrAbsent(const std::optional<std::string>& value) {
  return value ? NullableString(*value) : NullableString(nullptr);
}

}  // namespace

PalvCTools::PalvCTools(std::vector<std::string> arguments, std::string address)
    : _arguments(std::move(arguments)), _address(std::move(address)) {}

std::optional<std::string> PalvCTools::Argument(std::string_view name) const {
  for (const auto& word : _arguments) {
    const auto equals = word.find('=');
    if (equals == std::string::npos || std::string_view(word).substr(0, equals) != name) continue;
    return word.substr(equals + 1);
  }
  return std::nullopt;
}

CnLoginRequest PalvCTools::GetLoginRequest(const ClientVersionRequest& version, const std::string& systemLanguage,
                                           engine::PreferenceStore& prefs) const {
  const auto userId = Argument(kUserId);
  const auto token = Argument(kToken);
  const auto host = Argument(kHost);
  if (host && !host->empty()) {
    prefs.SetString(kServerHostKey, *host);
    prefs.Save();
  }
  Log::Format(LogType::Warning, "Launcher login of user {0} at host {1}", {userId.value_or(""), host.value_or("")});
  CnLoginRequest request;
  request.CnUserId = OrAbsent(userId);
  request.OTPHash = OrAbsent(token);
  request.IPv4 = _address;
  request.ClientVersion = MakeRef<ClientVersionRequest>(version);
  request.Language = systemLanguage;
  return request;
}

SideClientLoginData PalvCTools::GetSideClientLoginData() const {
  SideClientLoginData data;
  data.SideClientProviderKind = 1;
  data.PalvLoginData = MakeRef<PalvSideClientLoginData>();
  data.PalvLoginData->UserId = OrAbsent(Argument(kUserId));
  return data;
}

}  // namespace orbisk
