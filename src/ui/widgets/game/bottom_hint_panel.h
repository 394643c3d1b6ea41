// BottomHintPanel: the bottom line of the screen that shows the UI manager's hints. Any UI action clears it. It
// listens while both the game's signed-in period and the panel itself last.
#pragma once

#include <optional>
#include <string>

#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace orbisk {

class BottomHintPanel : public engine::Component {
 public:
  static void Describe(engine::Members<BottomHintPanel>& members);

  void ShowHint(const std::string& text);
  void ResetHint();

  engine::Handle<engine::ui::Text> hintText;

 protected:
  void OnStart() override;

 private:
  std::optional<LifetimeDefinition> _listening;
};

}  // namespace orbisk
