// SettingsManager: the player's settings of this device (Game::Settings()), kept in the preference store under the
// class's full name and each key. Properties change only memory; SaveSettings persists them all at once and tells
// the listeners. Lives for the whole run.
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/members/members.h"
#include "game/quality_manager.h"

namespace orbisk {
namespace engine {
class PreferenceStore;
}

class SettingsManager {
 public:
  // Reads the stored settings; a failure is logged and leaves the values read so far. `deviceLevel` chooses the
  // shadows' default on the first run. The store must outlive the manager.
  SettingsManager(const Lifetime& lifetime, engine::PreferenceStore& store, QualityLevel deviceLevel);

  static void Describe(engine::Members<SettingsManager>& members);

  void LoadSettings();
  // IoError when the store cannot be written; the listeners are not told then.
  void SaveSettings();
  void ListenSettingsChange(const Lifetime& lifetime, std::function<void()> action);
  void ListenLanguageChange(const Lifetime& lifetime, std::function<void()> action);

  // The interface language by its English name ("English").
  const std::string& Language() const noexcept { return _language; }
  void SetLanguage(const std::string& language);
  // Stored under the plain key; the interface language until one is stored. Writing stores it at once.
  std::string ChatTranslationLanguage() const;
  void SetChatTranslationLanguage(const std::string& language);

  // The key of a setting in the store.
  std::string StoredKey(std::string_view key);

  bool KingdomAutoHidePanel = true;
  bool ShowDebugLoginWnd = false;
  bool AudioMute = false;
  bool IsMusicOn = true;
  float MusicVolume = 1.0f;
  bool IsSoundOn = true;
  float SoundsVolume = 1.0f;
  bool IsAnimationsOn = true;
  bool IsWaterOn = true;
  bool IsEffectsOn = true;
  bool IsShadowsOn = true;
  bool IsMapAutoHide = true;
  bool IsDailyQuestNotificationsOn = true;
  bool IsBuildNotificationsOn = true;
  bool IsResearchNotificationsOn = true;
  bool IsDailyQuestRefreshNotificationsOn = true;
  bool IsTrainNotificationsOn = true;

 private:
  void InitializeDefaultShadowSettings();

  Lifetime _lifetime;
  engine::PreferenceStore* _store;
  QualityLevel _deviceLevel;
  std::string _language = "English";
  Signal<> _settingsListeners;
  Signal<> _languageListeners;
};

}  // namespace orbisk
