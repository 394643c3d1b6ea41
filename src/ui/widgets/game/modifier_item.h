// ModifierItem: one row of a troop's strengths and weaknesses: the kind of unit it meets and the percentage its
// damage changes by against it.
#pragma once

#include <string>

#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class ModifierItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<ModifierItem>& members);

  void Init(const UnitKindModificator& modificator);

  CombatUnitKind Type() const noexcept { return _modificator.Kind; }
  // Bound as "ClassName"; named apart from the engine's own class name, which log lines and binding errors give.
  std::string UnitClassName() const;
  // The size of the change, without its sign, as a percentage: -20 reads "20%".
  std::string Value() const;

 private:
  UnitKindModificator _modificator;
  bool _initialized = false;
};

}  // namespace orbisk
