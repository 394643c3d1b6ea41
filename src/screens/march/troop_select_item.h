// TroopSelectItem: the row of one troop type in the army chooser: its picture, name and count at home, and the
// slider that chooses how many go.
#pragma once

#include <string>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class SmartSlider;

class TroopSelectItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TroopSelectItem>& members);

  engine::Handle<SmartSlider> slider;

  // A new row: the slider runs from 0 to the troop's amount and stands at 0.
  void Init(const Ref<Troop>& troop);
  // A reused row: the new amount is the slider's maximum, the value stays (within it).
  void Setup(const Ref<Troop>& troop);

  const Ref<Troop>& Troop() const noexcept { return _troop; }
  std::uint64_t Value() const;
  void SetValue(std::uint64_t value, bool notify);

  bool EnableSlider() const noexcept { return _enableSlider; }
  void SetEnableSlider(bool enable);
  std::string Name() const;
  IconPreloader::Sprite Icon() const;
  std::string AmountText() const;

 private:
  Ref<orbisk::Troop> _troop;
  bool _enableSlider = true;
};

}  // namespace orbisk
