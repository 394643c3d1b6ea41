// HudPart: the base of the small view-models that make up the HUD's top panel (the hero, the quests, the chests and
// the offers). A part takes the player's state at its start, when the game has one, listens to it on a lifetime that
// ends with the game and with the part, and reads it through State() without testing for it. Without a state (a HUD
// on a stage without a game) it holds its binders back, so nothing of it reads a state that is not there. Every
// listener reaches the part through its handle, so a part that is gone hears nothing.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/screen_ids.h"

namespace orbisk {

class IWallClock;
class PlayerState;
namespace assets {
class AsyncSprite;
}

class HudPart : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HudPart>& members);

  bool BindingHeld() const override;

 protected:
  // Takes the state, listens and binds.
  void OnStart() override;
  // Rebinds a part that has its state.
  void OnEnabled() override;
  void OnDestroyed() override;

  // Subscribes to what the part shows; `part` ends with the game and with the part.
  virtual void Listen(PlayerState& state, const Lifetime& part) {
    (void)state;
    (void)part;
  }

  // A part reads the player's state, and holds its binders until it has started over one.
  bool ReadsPlayerState() const override { return true; }
  // The device's clock the state was given.
  const IWallClock& Clock() const;
  // The lifetime of the part's listening; the part's existence before it started.
  const Lifetime& Listening();

  // A listener that runs `action` on the part while it exists, whatever the event's arguments.
  template <class Part>
  static auto On(Part& part, std::function<void(Part&)> action) {
    return [self = engine::HandleOf(part), action = std::move(action)](const auto&...) {
      if (self) action(*self);
    };
  }
  // A listener that raises `names` on the part while it exists, whatever the event's arguments.
  auto Raising(std::initializer_list<const char*> names) {
    return
        [self = engine::HandleOf(*this), list = std::vector<std::string>(names.begin(), names.end())](const auto&...) {
          if (!self) return;
          for (const auto& name : list) self->RaisePropertyChanged(name);
        };
  }

  static std::string Count(int value) { return std::to_string(value); }
  // The sprite's name; empty for none.
  static std::string NameOf(assets::AsyncSprite* sprite);
  static void Open(WindowId window, size_t tab, const std::any& data = {});

 private:
  bool _listened = false;
  std::optional<LifetimeDefinition> _listening;
};

}  // namespace orbisk
