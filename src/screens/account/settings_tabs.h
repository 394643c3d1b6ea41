// SettingsUIController: the settings window's tab: music and sounds with their volumes, the four graphics switches,
// the kingdom map's auto-hide, both languages and the way to the push preferences. Every change is written to the
// settings at once and saved, and the audio manager and the scene's switches follow the saved settings.
//
// PushNotificationsUIController: which pushes the server sends and whether at night. The toggles edit the
// notification manager's record; leaving the tab sends it, only once something was toggled.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class SettingsUIController : public Tab {
 public:
  static void Describe(engine::Members<SettingsUIController>& members);

  bool IsMusicOn() const;
  void SetIsMusicOn(bool value);
  float MusicVolume() const;
  void SetMusicVolume(float value);
  bool IsSoundOn() const;
  void SetIsSoundOn(bool value);
  float SoundVolume() const;
  void SetSoundVolume(float value);
  bool IsAnimationsOn() const;
  void SetIsAnimationsOn(bool value);
  bool IsWaterOn() const;
  void SetIsWaterOn(bool value);
  bool IsEffectsOn() const;
  void SetIsEffectsOn(bool value);
  bool IsShadowsOn() const;
  void SetIsShadowsOn(bool value);
  bool IsMapAutoHide() const;
  void SetIsMapAutoHide(bool value);

  static bool IsPCVersion();
  std::string LanguageFlag() const;
  std::string Language() const;
  std::string ChatLanguageFlag() const;
  std::string ChatLanguage() const;

  void ShowPushMessagesTab();
  void OnGameLanguageSelect();
  void OnChatLanguageSelect();
  void ChangeLanguage(const std::string& language);
  void ChangeChatLanguage(std::int32_t language);

 protected:
  // The switches are the settings manager's values: nothing binds while the game has none.
  bool BindingHeld() const override;
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void Retitle();
};

// The bits of NotificationPreferences' SendLevels.
enum class NotificationPreferenceKind : std::int32_t { UsualNotification = 1, CriticalNotification = 2 };
ORBISK_ENUM_NAMES(NotificationPreferenceKind, UsualNotification, CriticalNotification)

namespace NotificationPreferencesEx {
bool HasFlag(const NotificationPreferences& preferences, NotificationPreferenceKind kind);
void SetFlag(NotificationPreferences& preferences, NotificationPreferenceKind kind, bool setFlag);
}  // namespace NotificationPreferencesEx

class PushNotificationsUIController : public Tab {
 public:
  static void Describe(engine::Members<PushNotificationsUIController>& members);

  static void Open();

  bool IsCriticalNotificationsOn() const;
  void SetIsCriticalNotificationsOn(bool value);
  bool IsOtherNotificationsOn() const;
  void SetIsOtherNotificationsOn(bool value);
  bool IsNightModeOn() const;
  void SetIsNightModeOn(bool value);
  bool HasChanges() const noexcept { return _hasChanges; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
  void DeactivateCore() override;

 private:
  Ref<NotificationPreferences> preferences;
  bool _hasChanges = false;
};

}  // namespace orbisk
