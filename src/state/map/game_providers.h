// The narrow views of the game's services that the map's code calls: the open windows, the settings, the texts and
// the screens of map objects. The game fills them with its own adapters; the bodies here are what the map gets
// where there is no game (the editor, tests): subscriptions that never fire, every setting on, a text that is its
// key, and no window open.
#pragma once

#include <functional>
#include <string>

#include "core/lifetime.h"
#include "protocol/forward.h"

namespace orbisk {

class GameGUIProvider {
 public:
  virtual ~GameGUIProvider() = default;
  // A window came up (or the heads-up display went away).
  virtual void SubscribeOnWindowOpened(const Lifetime&, std::function<void()>) {}
  // A window went away (or the heads-up display came back).
  virtual void SubscribeOnWindowClosed(const Lifetime&, std::function<void()>) {}
  // Whether a window (a page, or a popup straight over one) is the current screen.
  virtual bool WindowOpened() const { return false; }
  // Whether any screen is the current one.
  virtual bool HasActiveController() const { return false; }
};

class GameSettingsProvider {
 public:
  virtual ~GameSettingsProvider() = default;
  virtual void SubscribeOnChange(const Lifetime&, std::function<void()>) {}
  virtual bool Shadows() const { return true; }
  virtual bool Animation() const { return true; }
  virtual bool Effects() const { return true; }
};

class LocalizationProvider {
 public:
  virtual ~LocalizationProvider() = default;
  virtual std::string Get(const std::string& key) const { return key; }
  // The texts changed (another language).
  virtual void SubscribeOnChanged(const Lifetime&, std::function<void()>) {}
};

// What opens the screen of a map object.
class MapPopupProvider {
 public:
  virtual ~MapPopupProvider() = default;
  virtual void OpenMapWindow(const KingdomLocation& location) = 0;
};

}  // namespace orbisk
