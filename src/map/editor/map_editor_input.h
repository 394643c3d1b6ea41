// IMapEditorInput: what the editor's hand tool reads of the mouse and the keyboard each frame: the buttons and keys
// held, and where the pointer is on the screen. The program reads the platform's state; tests script it.
#pragma once

#include <optional>

#include "core/vectors.h"

namespace orbisk {

class IMapEditorInput {
 public:
  enum class Button { Left, Right, Middle };
  enum class Key { Space, LeftShift, LeftCtrl };

  virtual ~IMapEditorInput() = default;
  virtual bool Held(Button button) const = 0;
  virtual bool Held(Key key) const = 0;
  // Screen points (origin at the bottom left); none while the pointer is outside the window.
  virtual std::optional<Vector2> Pointer() const = 0;
};

// Input held as plain values: for tests and for programs that feed it themselves.
class MapEditorInputState final : public IMapEditorInput {
 public:
  bool Held(Button button) const override { return buttons[static_cast<int>(button)]; }
  bool Held(Key key) const override { return keys[static_cast<int>(key)]; }
  std::optional<Vector2> Pointer() const override { return pointer; }

  bool buttons[3] = {false, false, false};
  bool keys[3] = {false, false, false};
  std::optional<Vector2> pointer;
};

}  // namespace orbisk
