// The game's adapters behind the map's narrow providers: the interface's windows, the player's settings, the
// game's texts and the kingdom's screens, each turned into the few questions and events the map asks for.
#pragma once

#include <memory>
#include <string>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/handle.h"
#include "state/map/game_providers.h"

namespace orbisk {

class LocalizationService;
class SettingsManager;
class UIRoot;

// Over the UI manager of the interface's root; while the root is gone no window counts as open and nothing fires.
class OrbiskGUIProvider final : public GameGUIProvider {
 public:
  explicit OrbiskGUIProvider(engine::Handle<UIRoot> ui) : _ui(std::move(ui)) {}
  // A window opened, or the heads-up display closed.
  void SubscribeOnWindowOpened(const Lifetime& lifetime, std::function<void()> action) override;
  // A window closed, or the heads-up display opened.
  void SubscribeOnWindowClosed(const Lifetime& lifetime, std::function<void()> action) override;
  bool WindowOpened() const override;
  bool HasActiveController() const override;

 private:
  engine::Handle<UIRoot> _ui;
};

class OrbiskGameSettingsProvider final : public GameSettingsProvider {
 public:
  explicit OrbiskGameSettingsProvider(SettingsManager& settings) : _settings(settings) {}
  void SubscribeOnChange(const Lifetime& lifetime, std::function<void()> action) override;
  bool Shadows() const override;
  bool Animation() const override;
  bool Effects() const override;

 private:
  SettingsManager& _settings;
};

// Terms from the game's texts. Its changed signal is made at the first subscription, on the game's lifetime, and
// from then on follows the game's language changes; a change before that reaches nobody.
class OrbiskLocalizationProvider final : public LocalizationProvider {
 public:
  // Both must outlive `game`, which ends the provider's listening.
  OrbiskLocalizationProvider(const Lifetime& game, SettingsManager& settings, const LocalizationService& texts)
      : _game(game), _settings(settings), _texts(texts) {}
  std::string Get(const std::string& key) const override;
  void SubscribeOnChanged(const Lifetime& lifetime, std::function<void()> action) override;

 private:
  void OnLocalize();

  Lifetime _game;
  SettingsManager& _settings;
  const LocalizationService& _texts;
  std::unique_ptr<Signal<>> _changed;
};

// A tap on the map opens the object's screen through the kingdom's screens.
class OrbiskPopupProvider final : public MapPopupProvider {
 public:
  void OpenMapWindow(const KingdomLocation& location) override;
};

}  // namespace orbisk
