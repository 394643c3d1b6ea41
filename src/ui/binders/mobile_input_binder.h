// MobileInputBinder: a MobileInput's text from a string member, and the input's changes to the member's setter;
// the change its own bind makes is not passed back.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "ui/behaviours/mobile_input.h"
#include "ui/binding/binder.h"

namespace orbisk {

class MobileInputBinder : public Binder {
 public:
  static void Describe(engine::Members<MobileInputBinder>& members);
  engine::Handle<MobileInput> input;

  void OnValueChanged(const std::string& text);

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::string()> _get;
  std::function<void(const std::any&)> _set;
  bool _inget = false;
};

}  // namespace orbisk
