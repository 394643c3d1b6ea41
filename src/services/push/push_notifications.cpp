#include "services/push/push_notifications.h"

#include <cctype>

#include "core/log.h"
#include "protocol/messages.h"

namespace orbisk {

PushNotificationsManager::PushNotificationsManager(PlatformFactory factory, IDeviceRegistrar& registrar,
                                                   PushDevice device)
    : _factory(std::move(factory)), _registrar(registrar), _device(std::move(device)) {}

void PushNotificationsManager::Init() {
  if (_platform) return;
  _platform = _factory();
  ClearLocalNotifications();
}

void PushNotificationsManager::ClearLocalNotifications() {
  if (_platform) _platform->ClearAllNotifications();
}

void PushNotificationsManager::RegisterPushNotifications() {
  if (!_platform) return;
  _platform->GetPushNotificationToken([this](const std::string& token) { SendPushTokenToServer(token); });
}

void PushNotificationsManager::SendPushTokenToServer(const std::string& token) {
  DeviceData data;
  data.DeviceToken = token;
  data.DeviceLanguage = LanguageOf(_device.SystemLanguage);
  data.DevicePlatform = _device.Platform;
  const auto now = _device.Clock ? _device.Clock->UtcNow() : SystemWallClock::Instance().UtcNow();
  data.TimeZone = TimeZoneHours(_device.Zone ? *_device.Zone : SystemTimeZone::Instance(), now);
  _registrar.RegisterDeviceData(data);
}

void PushNotificationsManager::OnStart() {
  RegisterPushNotifications();
  ClearLocalNotifications();
}

void PushNotificationsManager::OnApplicationPause(bool paused) {
  if (!paused) ClearLocalNotifications();
}

LanguageKind PushNotificationsManager::LanguageOf(std::string_view name) {
  const auto lower = [](std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const auto wanted = lower(name);
  for (const auto& entry : EnumValues<LanguageKind>()) {
    if (lower(entry.Name) == wanted) return entry.Value;
  }
  return LanguageKind::English;
}

int32_t PushNotificationsManager::TimeZoneHours(const ITimeZone& zone, DateTime utcNow) {
  return static_cast<int32_t>(zone.UtcOffset(utcNow).Ticks() / kTicksPerHour);
}

LocalPushPlatform::LocalPushPlatform(std::string token) : _token(std::move(token)) {}

void LocalPushPlatform::ClearAllNotifications() {
  ++_clears;
  Log::Message("Push notifications: the tray is cleared (none are shown in this build)");
}

void LocalPushPlatform::GetPushNotificationToken(OnToken onToken) {
  Log::Message("Push notifications: a stand-in token is handed over");
  onToken(_token);
}

}  // namespace orbisk
