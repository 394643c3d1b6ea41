// Button: a click (or Enter or Space while it has focus) when interactable fires its click event. Several listeners
// may listen, each for its own lifetime.
#pragma once

#include <functional>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

class Button : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  static void Describe(Members<Button>& members);

  UiEvent<> onClick;

  uint64_t AddClickListener(const Lifetime& owner, std::function<void()> listener);
  void RemoveClickListener(uint64_t id) { onClick.RemoveListener(id); }

  // Clicks as the player would: nothing when not interactable.
  void Press();

  void OnPointerClick(PointerEvent& event) override;
  void OnKey(const KeyEvent& key) override;
};

}  // namespace orbisk::engine::ui
