// MobileInput: the phone's text input: a control over a rich label with a drawn, blinking caret and a placeholder.
// The native keyboard is not part of it: its messages (KeyPressed, Paste, Backspace, Delete, ComposingText,
// SetCaretPosition) arrive from the platform, filtered of emoji (characters past U+FFFF) unless disableEmoji is off,
// and are reported through onValueChanged with the control's text.
//
// Selecting the control focuses it; deselecting it by a press anywhere but the chat's send button ("Frame" under
// "ButtonSend") unfocuses it.
#pragma once

#include <string>

#include "core/enum_names.h"
#include "engine/render/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "ui/text/text_ex.h"

namespace orbisk {

class MobileInputCaret;

enum class KeyboardType { Text, Numbers, TextPassword, NumbersPassword };
ORBISK_ENUM_NAMES(KeyboardType, Text, Numbers, TextPassword, NumbersPassword)

class MobileInput : public engine::ui::Selectable {
 public:
  static void Describe(engine::Members<MobileInput>& members);

  // A press on the control is first a tap on this text (a coordinate's link, a character).
  engine::Handle<TextEx> textComponent;
  engine::Handle<engine::ui::Text> placeholder;
  KeyboardType keyboardType = KeyboardType::Text;
  int32_t maxLinesCount = 0, maxCharsCount = 0;
  bool disableEmoji = true;
  int32_t caretWidth = 2;
  engine::Color caretColor{1, 0, 0, 1};
  float caretBlinkRate = 0.85f;
  engine::ui::UiEvent<std::string> onValueChanged;

  std::string GetText() const;
  // Only while the control is interactable.
  void SetText(const std::string& text);
  int32_t CaretPosition() const { return _caretPosition; }
  // Clamped to the characters of the text.
  void SetCaretPosition(int32_t position);
  bool IsFocused() const { return _focused; }
  void SetIsFocused(bool focused);

  void ShowKeyboard();
  void HideKeyboard();

  // ---- The keyboard's messages.
  void KeyPressed(int32_t code, const std::string& text);
  void Paste(const std::string& text);
  void BackspacePressed();
  void DeletePressed();
  void ComposingText(const std::string& text) { (void)text; }
  // The keyboard's caret; -1 leaves it.
  void SetKeyboardCaretPosition(int32_t index);

  // Drops what the control does not take: with disableEmoji, every character past U+FFFF.
  std::string RemoveUnsupportedSymbols(const std::string& text) const;

  void OnPointerDown(engine::PointerEvent& event) override;
  void OnSelect(const engine::PointerEvent* event) override;
  void OnDeselect(const engine::PointerEvent* event) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class MobileInputCaret;
  void UpdatePlaceholder();
  void UpdateCaret();
  engine::Handle<MobileInputCaret> Caret();
  bool PressedOnSendButton();

  int32_t _caretPosition = 0;
  bool _focused = false;
  engine::Handle<MobileInputCaret> _caret;
};

}  // namespace orbisk
