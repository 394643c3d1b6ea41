// GoToggleBooleanBinder: a GoToggle's state from a boolean member (inverted by revert), and its changes to the
// setter. The toggle raises its change on every SetState, so each bind writes back as well: the member's own value.
#pragma once

#include <any>
#include <functional>

#include "ui/behaviours/go_toggle.h"
#include "ui/binding/binder.h"

namespace orbisk {

class GoToggleBooleanBinder : public Binder {
 public:
  static void Describe(engine::Members<GoToggleBooleanBinder>& members);
  engine::Handle<GoToggle> toggle;
  bool revert = false;

  void Setter(bool on);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<bool()> _get;
  std::function<void(const std::any&)> _set;
  bool _inbind = false;
};

}  // namespace orbisk
