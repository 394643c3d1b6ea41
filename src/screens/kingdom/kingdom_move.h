// Jumping the map's camera to typed coordinates: X from 0 to 511 and Y from 0 to 1023, a warning for anything else.
// Enter in the X field goes on to Y; Enter in Y with both filled moves. A held Enter acts once: its repeats do nothing.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/ui/input_field.h"
#include "ui/popup_content.h"

namespace orbisk {

class KingdomMoveByCoordinatesContent : public PopupContent {
 public:
  static void Describe(engine::Members<KingdomMoveByCoordinatesContent>& members);

  engine::Handle<engine::ui::InputField> xPosition;
  engine::Handle<engine::ui::InputField> yPosition;

  bool ShowWarning() const noexcept { return _showWarning; }
  void SetShowWarning(bool value);
  void Move();

  static bool ValidatePosition(const std::string& text, int min, int max);
  static bool ValidatePositions(const std::string& x, const std::string& y);

 protected:
  void Show(const std::any& data) override;

 private:
  void UpdateInfo();
  // A press of Return or the keypad's Enter, heard after the focused field had it.
  void OnKey(const engine::KeyEvent& key);
  void OnEnter(bool inX);

  bool _showWarning = false;
  // The field that the last press of Return submitted: true for X.
  std::optional<bool> _submittedInX;
};

}  // namespace orbisk
