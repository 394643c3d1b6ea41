// Registers the device for push messages and keeps the notification tray clean. The token comes from the platform's
// push service (IPushPlatform) and goes to the game server with the device's language, platform and whole hours of
// UTC offset. Until Init a manager has no platform and registers nothing: a player still in the first tutorial is
// not registered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "protocol/forward.h"

namespace orbisk {

class IPushPlatform {
 public:
  using OnToken = std::function<void(const std::string& token)>;
  virtual ~IPushPlatform() = default;
  // Removes the notifications the app has shown.
  virtual void ClearAllNotifications() = 0;
  // Calls back with the token: at once when one is known, else when it arrives. Each new token reaches the callback
  // again; a later request replaces the waiting callback.
  virtual void GetPushNotificationToken(OnToken onToken) = 0;
};

// The request sender: RegisterDeviceData, whose empty reply nobody awaits.
class IDeviceRegistrar {
 public:
  virtual ~IDeviceRegistrar() = default;
  virtual void RegisterDeviceData(const DeviceData& data) = 0;
};

struct PushDevice {
  // The system language by its English name ("Ukrainian").
  std::string SystemLanguage;
  orbisk::DevicePlatform Platform{};
  const ITimeZone* Zone = nullptr;
  const IWallClock* Clock = nullptr;
};

class PushNotificationsManager {
 public:
  using PlatformFactory = std::function<std::unique_ptr<IPushPlatform>()>;

  PushNotificationsManager(PlatformFactory factory, IDeviceRegistrar& registrar, PushDevice device);

  // Once: makes the platform and clears the tray. Later calls do nothing.
  void Init();
  bool Inited() const noexcept { return _platform != nullptr; }
  void ClearLocalNotifications();
  void RegisterPushNotifications();
  void SendPushTokenToServer(const std::string& token);

  // The manager's first frame: register, then clear.
  void OnStart();
  // Returning from a pause clears the tray; pausing does not.
  void OnApplicationPause(bool paused);

  // A system language's LanguageKind, any case; English for any other.
  static LanguageKind LanguageOf(std::string_view name);
  // The whole hours of the zone's offset now, the fraction dropped towards zero.
  static int32_t TimeZoneHours(const ITimeZone& zone, DateTime utcNow);

 private:
  PlatformFactory _factory;
  IDeviceRegistrar& _registrar;
  PushDevice _device;
  std::unique_ptr<IPushPlatform> _platform;
};

// The platform of this build: no push service exists here, so a stand-in token is made on the machine and handed
// over at once, and clearing the tray is logged. Nothing leaves the machine.
class LocalPushPlatform final : public IPushPlatform {
 public:
  explicit LocalPushPlatform(std::string token);
  void ClearAllNotifications() override;
  void GetPushNotificationToken(OnToken onToken) override;
  int Clears() const noexcept { return _clears; }

 private:
  std::string _token;
  int _clears = 0;
};

}  // namespace orbisk
