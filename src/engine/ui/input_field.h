// InputField: a text the player edits, on one line or several, with a caret and a selection.
//
// It takes focus when pressed and loses it when something else is; while focused it takes typed text (IME text
// included: the composition shows at the caret until committed), keys (arrows with Shift, Home, End, Backspace,
// Delete, Ctrl+A/C/X/V through the event system's clipboard) and Enter: a single line submits and ends editing, a
// multi-line field either submits or breaks the line. The character limit counts characters, never bytes; typed or
// pasted text beyond it is cut, and so is text set by code. Its change event fires whenever the text changes, by the
// player or by code; SetTextWithoutNotify changes it silently. Ending the edit fires the end event.
//
// What it shows is its text component's, set as plain text: what the player types never becomes markup.
#pragma once

#include <string>

#include "core/enum_names.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace orbisk::engine::ui {

class Text;
class TextCaret;

enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
ORBISK_ENUM_NAMES(LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

class InputField : public Selectable,
                   public IDragHandler,
                   public IKeyHandler,
                   public ITextInputHandler,
                   public ICompositionHandler {
 public:
  static void Describe(Members<InputField>& members);

  Handle<Text> textComponent;
  // Shown while the text is empty.
  Handle<SceneObject> placeholder;
  LineType lineType = LineType::SingleLine;
  Color caretColor{0.95f, 0.92f, 0.84f, 1};
  Color selectionColor{0.29f, 0.53f, 0.77f, 0.5f};
  float caretWidth = 3;
  // Blinks a second.
  float caretBlinkRate = 0.85f;
  UiEvent<std::string> onValueChanged, onEndEdit, onSubmit;

  const std::string& GetText() const { return _text; }
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  // Characters; 0 for no limit.
  int CharacterLimit() const { return _limit; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return _focused; }
  // Focuses it through the event system (the previous focus ends its edit).
  void Focus();
  void Unfocus();
  // Tab: the next field of the same canvas in reading order (top to bottom, then left to right) takes the focus, the
  // previous one with Shift; the last field leads back to the first.
  void FocusNext(bool backwards);

  // Caret and selection anchor, in characters of the text.
  int CaretPosition() const { return _caret; }
  int SelectionAnchor() const { return _anchor; }
  void SetSelection(int anchor, int caret);
  std::string SelectedText() const;
  const std::string& Composition() const { return _composition; }

  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnSelect(const PointerEvent* event) override;
  void OnDeselect(const PointerEvent* event) override;
  void OnKey(const KeyEvent& key) override;
  void OnTextInput(const std::string& text) override;
  void OnComposition(const std::string& text, int cursor) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Set(const std::string& text, bool notify);
  // Replaces the selection by `text` (cut to the limit); fires the change event when the text changed.
  void Insert(std::string text);
  void DeleteSelection();
  int Length() const;
  std::string Limited(std::string text) const;
  void Show();
  // The character nearest a screen point.
  int IndexAt(Vector2 screen) const;
  int LineStep(int direction) const;

  std::string _text, _composition;
  int _limit = 0;
  int _caret = 0, _anchor = 0;
  bool _focused = false;
  Handle<TextCaret> _caretGraphic;
};

}  // namespace orbisk::engine::ui
