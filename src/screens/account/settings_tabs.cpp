/*
 * Drives two tabs: the game's own settings and the push preferences. The first writes straight
 * into the shared settings manager and saves there; its language actions open a picker popup whose
 * callback comes back to ChangeLanguage or ChangeChatLanguage. The second edits a
 * NotificationPreferences record, drawn first from what the client holds and again when the server
 * answers, and sends it on deactivation if a switch changed it. The switch setters rebind the
 * whole view, so computed properties follow.
 */
#include "screens/account/settings_tabs.h"

#include "core/log.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "model/icons/icon_preloader.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/account/language_selector.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = SettingsUIController;

SettingsManager& Settings() { return Game::Settings(); }

// Stores and saves a switch only when it changes.
void Switch(bool& stored, bool value) {
  if (stored == value) return;
  stored = value;
  Settings().SaveSettings();
}

// A name that is no language falls back to English, so the flag and the language name have
// something to show even for an unknown stored value.
LanguageKind KindOf(const std::string& name) { return ParseEnum<LanguageKind>(name).value_or(LanguageKind::English); }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Property("IsMusicOn", &Self::IsMusicOn, &Self::SetIsMusicOn)
      .Property("MusicVolume", &Self::MusicVolume, &Self::SetMusicVolume)
      .Property("IsSoundOn", &Self::IsSoundOn, &Self::SetIsSoundOn)
      .Property("SoundVolume", &Self::SoundVolume, &Self::SetSoundVolume)
      .Property("IsAnimationsOn", &Self::IsAnimationsOn, &Self::SetIsAnimationsOn)
      .Property("IsWaterOn", &Self::IsWaterOn, &Self::SetIsWaterOn)
      .Property("IsEffectsOn", &Self::IsEffectsOn, &Self::SetIsEffectsOn)
      .Property("IsShadowsOn", &Self::IsShadowsOn, &Self::SetIsShadowsOn)
      .Property("IsMapAutoHide", &Self::IsMapAutoHide, &Self::SetIsMapAutoHide)
      .Property("IsPCVersion", [](const Self&) { return IsPCVersion(); })
      .ForCode()
      .Property("LanguageFlag", &Self::LanguageFlag)
      .Property("Language", &Self::Language)
      .Property("ChatLanguageFlag", &Self::ChatLanguageFlag)
      .Property("ChatLanguage", &Self::ChatLanguage)
      .Action("ShowPushMessagesTab", &Self::ShowPushMessagesTab)
      .Action("OnGameLanguageSelect", &Self::OnGameLanguageSelect)
      .Action("OnChatLanguageSelect", &Self::OnChatLanguageSelect);
}

// The getters read the settings without a check, so binding waits until the settings exist.
bool Self::BindingHeld() const { return Tab::BindingHeld() || !Game::HasSettings(); }

void Self::ActivateCore(const std::any&) { MakeBindReadyAndRebindAll(); }

void Self::DeactivateCore() { Settings().SaveSettings(); }

bool Self::IsMusicOn() const { return Settings().IsMusicOn; }
void Self::SetIsMusicOn(bool value) {
  // The field goes in by reference: Switch compares, stores and saves in one place, and the
  // rebinding follows even when nothing changed.
  Switch(Settings().IsMusicOn, value);
  RebindAll();
}
float Self::MusicVolume() const { return Settings().MusicVolume; }
void Self::SetMusicVolume(float value) {
  Settings().MusicVolume = value;
  Settings().SaveSettings();
}
bool Self::IsSoundOn() const { return Settings().IsSoundOn; }
void Self::SetIsSoundOn(bool value) {
  Switch(Settings().IsSoundOn, value);
  RebindAll();
}
float Self::SoundVolume() const { return Settings().SoundsVolume; }
void Self::SetSoundVolume(float value) {
  Settings().SoundsVolume = value;
  // The click is heard at the new volume.
  WidgetServices::PlaySound(assets::AudioId::Click);
  Settings().SaveSettings();
}
bool Self::IsAnimationsOn() const { return Settings().IsAnimationsOn; }
void Self::SetIsAnimationsOn(bool value) {
  Switch(Settings().IsAnimationsOn, value);
  RebindAll();
}
bool Self::IsWaterOn() const { return Settings().IsWaterOn; }
void Self::SetIsWaterOn(bool value) {
  Switch(Settings().IsWaterOn, value);
  RebindAll();
}
bool Self::IsEffectsOn() const { return Settings().IsEffectsOn; }
void Self::SetIsEffectsOn(bool value) {
  Switch(Settings().IsEffectsOn, value);
  RebindAll();
}
bool Self::IsShadowsOn() const { return Settings().IsShadowsOn; }
void Self::SetIsShadowsOn(bool value) {
  Switch(Settings().IsShadowsOn, value);
  RebindAll();
}
bool Self::IsMapAutoHide() const { return Settings().IsMapAutoHide; }
void Self::SetIsMapAutoHide(bool value) {
  // Stored and saved without the comparison in Switch, so setting the same value saves again.
  Settings().IsMapAutoHide = value;
  Settings().SaveSettings();
  RebindAll();
}

bool Self::IsPCVersion() { return Game::IsPCVersion(); }

std::string Self::LanguageFlag() const { return IconPreloader::GetIconName(KindOf(Settings().Language())); }
std::string Self::Language() const { return LocalizationExt::GetLocalizedLocalName(KindOf(Settings().Language())); }
std::string Self::ChatLanguageFlag() const {
  return IconPreloader::GetIconName(KindOf(Settings().ChatTranslationLanguage()));
}
std::string Self::ChatLanguage() const {
  return LocalizationExt::GetLocalizedLocalName(KindOf(Settings().ChatTranslationLanguage()));
}

void Self::ShowPushMessagesTab() { PushNotificationsUIController::Open(); }

void Self::OnGameLanguageSelect() {
  WidgetServices::OpenPopup(PopupId::GameLanguageSelectorPopup,
                            GameLanguageSelectorContent::Data{
                                .Selected = Settings().Language(),
                                .OnSelectAction = [self = engine::HandleOf(*this)](const std::string& language) {
                                  // Should the popup outlive this tab, the handle is empty and the
                                  // choice is dropped.
                                  if (self) self->ChangeLanguage(language);
                                }});
}

void Self::OnChatLanguageSelect() {
  // This picker works with the enumeration's number, while the settings hold a name: KindOf turns
  // the name into a kind on the way in, and ChangeChatLanguage turns the number back into a name.
  // An unknown stored name therefore opens the list with English on.
  WidgetServices::OpenPopup(PopupId::ChatLanguageSelectorPopup,
                            ChatLanguageSelectorContent::Data{
                                .Selected = static_cast<std::int32_t>(KindOf(Settings().ChatTranslationLanguage())),
                                .OnSelectAction = [self = engine::HandleOf(*this)](std::int32_t language) {
                                  if (self) self->ChangeChatLanguage(language);
                                }});
}

void Self::ChangeLanguage(const std::string& language) {
  // Set before Retitle, because the title is looked up there and should come out in the new
  // language.
  Settings().SetLanguage(language);
  Retitle();
}

void Self::ChangeChatLanguage(std::int32_t language) {
  Settings().SetChatTranslationLanguage(std::string(EnumName(static_cast<LanguageKind>(language))));
  Retitle();
}

void Self::Retitle() {
  // The title is handed to the window as finished text, so rebinding this tab alone would not
  // renew it. The tab may also have no window, and then only its own bindings are refreshed.
  if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(LocalizationTerms::Get("SettingsTab"));
  RebindAll();
}

// --- push preferences ---

bool NotificationPreferencesEx::HasFlag(const NotificationPreferences& preferences, NotificationPreferenceKind kind) {
  const auto bits = static_cast<std::int32_t>(kind);
  // Every bit of the kind has to be set, not just one. With SendLevels 2, a kind of 2 gives true,
  // while a kind of 6 would give 2 & 6 = 2 and so false.
  return (preferences.SendLevels & bits) == bits;
}

void NotificationPreferencesEx::SetFlag(NotificationPreferences& preferences, NotificationPreferenceKind kind,
                                        bool setFlag) {
  const auto bits = static_cast<std::int32_t>(kind);
  // Only the bits of this kind change. With SendLevels 5 and bits 4, clearing gives 5 & ~4 = 1,
  // and setting again gives 1 | 4 = 5.
  preferences.SendLevels = setFlag ? (preferences.SendLevels | bits) : (preferences.SendLevels & ~bits);
  Log::Format(LogType::Warning, "prefs = {0}", {std::to_string(preferences.SendLevels)});
}

void PushNotificationsUIController::Describe(engine::Members<PushNotificationsUIController>& members) {
  using P = PushNotificationsUIController;
  members.Base<Tab>()
      .Property("IsCriticalNotificationsOn", &P::IsCriticalNotificationsOn, &P::SetIsCriticalNotificationsOn)
      .Property("IsOtherNotificationsOn", &P::IsOtherNotificationsOn, &P::SetIsOtherNotificationsOn)
      .Property("IsNightModeOn", &P::IsNightModeOn, &P::SetIsNightModeOn);
}

void PushNotificationsUIController::Open() { WidgetServices::OpenTab(WindowId::PushSettings, 0, {}); }

void PushNotificationsUIController::ActivateCore(const std::any&) {
  // The client's own record is used first, so the tab has something to show while the server is
  // asked.
  preferences = State().NotificationManager().NotificationPreferences();
  // The setters ignore a change when there is no record, so an empty one stands in until the
  // reply.
  if (!preferences) preferences = MakeRef<NotificationPreferences>();
  if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
    // The reply is tied to this activation of the tab, since its callback uses the tab and the
    // player state.
    rpc->GetNotificationPreferences(MakeRef<Void>())
        ->Then(Activation(), [this](const Ref<NotificationPreferences>& reply) {
          if (!reply) return;
          State().NotificationManager().SetNotificationPreferences(reply);
          preferences = reply;
          MakeBindReadyAndRebindAll();
        });
  }
  MakeBindReadyAndRebindAll();
}

void PushNotificationsUIController::DeactivateCore() {
  // Looking at the tab without changing a switch writes nothing back.
  if (!_hasChanges || !preferences) return;
  // A sign-out ends the state before the window closes: the server still hears the changes.
  if (Game::HasState()) State().NotificationManager().SetNotificationPreferences(preferences);
  if (ActionServiceClient* rpc = WidgetServices::Rpc()) rpc->SetNotificationPreferences(preferences);
}

bool PushNotificationsUIController::IsCriticalNotificationsOn() const {
  return preferences &&
         NotificationPreferencesEx::HasFlag(*preferences, NotificationPreferenceKind::CriticalNotification);
}
void PushNotificationsUIController::SetIsCriticalNotificationsOn(bool value) {
  // Setting the current value must not mark the record as changed, or leaving the tab would send
  // it for nothing.
  if (!preferences || value == IsCriticalNotificationsOn()) return;
  NotificationPreferencesEx::SetFlag(*preferences, NotificationPreferenceKind::CriticalNotification, value);
  _hasChanges = true;
  RebindAll();
}
bool PushNotificationsUIController::IsOtherNotificationsOn() const {
  return preferences && NotificationPreferencesEx::HasFlag(*preferences, NotificationPreferenceKind::UsualNotification);
}
void PushNotificationsUIController::SetIsOtherNotificationsOn(bool value) {
  if (!preferences || value == IsOtherNotificationsOn()) return;
  NotificationPreferencesEx::SetFlag(*preferences, NotificationPreferenceKind::UsualNotification, value);
  _hasChanges = true;
  RebindAll();
}
// The switch is the reverse of the stored field: night mode on means SendAtNight is false. Without
// a record it reads as off, like the other two switches.
bool PushNotificationsUIController::IsNightModeOn() const { return preferences && !preferences->SendAtNight; }
void PushNotificationsUIController::SetIsNightModeOn(bool value) {
  if (!preferences || value == IsNightModeOn()) return;
  // Reversed again for storing: true puts SendAtNight at false, and IsNightModeOn then gives true.
  preferences->SendAtNight = !value;
  _hasChanges = true;
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::SettingsUIController)
ORBISK_REGISTER_COMPONENT(orbisk::PushNotificationsUIController)
