// TutorialScrollLocker: holds the scroll view on its object still while the tutorial needs the list where it is. It
// switches the scroll view off when created and, when switched off itself, gives it back as it was and goes.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/scroll_view.h"

namespace orbisk {

class TutorialScrollLocker : public engine::Component {
 public:
  static void Describe(engine::Members<TutorialScrollLocker>& members);

  bool scrollWasEnabled = false;
  engine::Handle<engine::ui::ScrollView> target;

 protected:
  void OnCreated() override;
  void OnDisabled() override;
};

}  // namespace orbisk
