#include "app/orbisk_map_providers.h"

#include "core/log.h"
#include "game/settings_manager.h"
#include "model/localization/localization_service.h"
#include "ui/frames/ui_root.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ui_manager.h"

namespace orbisk {

void OrbiskGUIProvider::SubscribeOnWindowOpened(const Lifetime& lifetime, std::function<void()> action) {
  if (!_ui) return;
  UIManager& manager = _ui->Manager();
  manager.SubscribeOnHudClose(lifetime, action);
  manager.SubscribeOnOpen(lifetime, [action](engine::Handle<UIController>) { action(); });
}

void OrbiskGUIProvider::SubscribeOnWindowClosed(const Lifetime& lifetime, std::function<void()> action) {
  if (!_ui) return;
  UIManager& manager = _ui->Manager();
  manager.SubscribeOnHudOpen(lifetime, action);
  manager.SubscribeOnClose(lifetime, [action](engine::Handle<UIController>) { action(); });
}

bool OrbiskGUIProvider::WindowOpened() const { return _ui && _ui->Manager().HasWindowActiveController(); }

bool OrbiskGUIProvider::HasActiveController() const { return _ui && _ui->Manager().HasActiveController(); }

void OrbiskGameSettingsProvider::SubscribeOnChange(const Lifetime& lifetime, std::function<void()> action) {
  _settings.ListenSettingsChange(lifetime, std::move(action));
}

bool OrbiskGameSettingsProvider::Shadows() const { return _settings.IsShadowsOn; }

bool OrbiskGameSettingsProvider::Animation() const { return _settings.IsAnimationsOn; }

bool OrbiskGameSettingsProvider::Effects() const { return _settings.IsEffectsOn; }

std::string OrbiskLocalizationProvider::Get(const std::string& key) const { return _texts.Get(key); }

void OrbiskLocalizationProvider::SubscribeOnChanged(const Lifetime& lifetime, std::function<void()> action) {
  if (!_changed) {
    if (_game.IsTerminated()) return;
    _changed = std::make_unique<Signal<>>(_game);
    _settings.ListenLanguageChange(_game, [this] { OnLocalize(); });
  }
  _changed->Subscribe(lifetime, std::move(action));
}

void OrbiskLocalizationProvider::OnLocalize() {
  if (_changed) _changed->Fire();
}

void OrbiskPopupProvider::OpenMapWindow(const KingdomLocation& location) {
  if (!KingdomNavigation::OpenMapObject(location)) Log::Warning("No screen opens the map's objects yet");
}

}  // namespace orbisk
