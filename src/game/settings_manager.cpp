/*
 * Moves the player's settings between plain fields and the preference store. Describe ties the
 * fields to their keys, and LoadSettings and SaveSettings pass the whole set through
 * PlayerPrefsUtils. The two languages stay outside that set: their setters write the store at
 * once, whatever SaveSettings does. Two separate signals tell of the settings and of the interface
 * language.
 */
#include "game/settings_manager.h"

#include "core/log.h"
#include "engine/prefs/player_prefs_utils.h"
#include "engine/prefs/preference_store.h"

namespace orbisk {
namespace {
constexpr std::string_view kChatTranslationLanguageKey = "ChatTranslationLanguage";
// The interface language chosen in the settings; the first start's language until one is chosen.
constexpr std::string_view kLanguageKey = "Language";
}  // namespace

// Each Property and Preference pair ties a field to its key and default. The defaults repeat the
// initialisers in the class, so change both together. A field without a pair here is neither
// loaded nor saved.
void SettingsManager::Describe(engine::Members<SettingsManager>& members) {
  using S = SettingsManager;
  members.Property("KingdomAutoHidePanel", &S::KingdomAutoHidePanel)
      .Preference("KingdomAutoHidePanel", true)
      .Property("ShowDebugLoginWnd", &S::ShowDebugLoginWnd)
      .Preference("ShowDebugLoginWnd", false)
      .Property("AudioMute", &S::AudioMute)
      .Preference("AudioMute", false)
      .Property("IsMusicOn", &S::IsMusicOn)
      .Preference("IsMusicOn", true)
      .Property("MusicVolume", &S::MusicVolume)
      .Preference("MusicVolume", 1.0f)
      .Property("IsSoundOn", &S::IsSoundOn)
      .Preference("IsSoundOn", true)
      .Property("SoundsVolume", &S::SoundsVolume)
      .Preference("SoundsVolume", 1.0f)
      .Property("IsAnimationsOn", &S::IsAnimationsOn)
      .Preference("IsAnimationsOn", true)
      .Property("IsWaterOn", &S::IsWaterOn)
      .Preference("IsWaterOn", true)
      .Property("IsEffectsOn", &S::IsEffectsOn)
      .Preference("IsEffectsOn", true)
      .Property("IsShadowsOn", &S::IsShadowsOn)
      .Preference("IsShadowsOn", true)
      .Property("IsMapAutoHide", &S::IsMapAutoHide)
      .Preference("IsMapAutoHide", true)
      .Property("IsDailyQuestNotificationsOn", &S::IsDailyQuestNotificationsOn)
      .Preference("IsDailyQuestNotificationsOn", true)
      .Property("IsBuildNotificationsOn", &S::IsBuildNotificationsOn)
      .Preference("IsBuildNotificationsOn", true)
      .Property("IsResearchNotificationsOn", &S::IsResearchNotificationsOn)
      .Preference("IsResearchNotificationsOn", true)
      .Property("IsDailyQuestRefreshNotificationsOn", &S::IsDailyQuestRefreshNotificationsOn)
      .Preference("IsDailyQuestRefreshNotificationsOn", true)
      .Property("IsTrainNotificationsOn", &S::IsTrainNotificationsOn)
      .Preference("IsTrainNotificationsOn", true);
}

SettingsManager::SettingsManager(const Lifetime& lifetime, engine::PreferenceStore& store, QualityLevel deviceLevel)
    : _lifetime(lifetime),
      _store(&store),
      _deviceLevel(deviceLevel),
      _settingsListeners(lifetime),
      _languageListeners(lifetime) {
  try {
    InitializeDefaultShadowSettings();
    // No listener can have subscribed yet, so the signal fired by this first load reaches nobody;
    // owners read the fields after construction.
    LoadSettings();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

// Builds the key from the same target that Fill and Save are given, so entries written by hand
// here lie beside the described ones.
std::string SettingsManager::StoredKey(std::string_view key) {
  return engine::PlayerPrefsUtils::GetKey(engine::TargetOf(*this), key);
}

// Must run before Fill, because the default in Describe is true whatever the device. On a first
// run a High device stores 1 and any other level 0, and Fill then finds that value. A key that
// exists is left alone, which keeps the player's own choice.
void SettingsManager::InitializeDefaultShadowSettings() {
  std::string key = StoredKey("IsShadowsOn");
  if (_store->HasKey(key)) return;
  _store->SetInt(key, _deviceLevel == QualityLevel::High ? 1 : 0);
}

void SettingsManager::LoadSettings() {
  InitializeDefaultShadowSettings();
  // The language is not a described member, so Fill does not read it. Without a stored key the
  // current value stays, which is "English" at the start.
  if (const std::string key = StoredKey(kLanguageKey); _store->HasKey(key)) _language = _store->GetString(key);
  engine::PlayerPrefsUtils::Fill(engine::TargetOf(*this), *_store);
  _settingsListeners.Fire();
}

void SettingsManager::SaveSettings() {
  engine::PlayerPrefsUtils::Save(engine::TargetOf(*this), *_store);
  _settingsListeners.Fire();
}

void SettingsManager::ListenSettingsChange(const Lifetime& lifetime, std::function<void()> action) {
  _settingsListeners.Subscribe(lifetime, std::move(action));
}

void SettingsManager::ListenLanguageChange(const Lifetime& lifetime, std::function<void()> action) {
  _languageListeners.Subscribe(lifetime, std::move(action));
}

// The field and the store are set before the signal fires, so a listener that reads Language gets
// the new name. The signal fires even when the language is the same as before. The settings
// listeners are not told.
void SettingsManager::SetLanguage(const std::string& language) {
  _language = language;
  _store->SetString(StoredKey(kLanguageKey), language);
  _store->Save();
  _languageListeners.Fire();
}

std::string SettingsManager::ChatTranslationLanguage() const {
  // While nothing is stored the answer follows the interface language: after SetLanguage("German")
  // it is "German", and it stops following once SetChatTranslationLanguage has been called.
  if (_store->HasKey(kChatTranslationLanguageKey)) return _store->GetString(kChatTranslationLanguageKey);
  return _language;
}

// Neither signal fires here, so whoever shows this language has to read it again.
void SettingsManager::SetChatTranslationLanguage(const std::string& language) {
  _store->SetString(kChatTranslationLanguageKey, language);
  _store->Save();
}

}  // namespace orbisk
