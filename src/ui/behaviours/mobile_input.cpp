/*
 * Ties the focus flag, the placeholder and the caret together around a label that holds the text.
 * The text is read from textComponent each time it is needed, and counts as empty without one.
 * Selecting leads through SetIsFocused and ShowKeyboard, deselecting through HideKeyboard, and a
 * change of focus refreshes the placeholder. The caret is made on first use and then reused.
 */
#include "ui/behaviours/mobile_input.h"

#include <algorithm>

#include "core/utf8.h"
#include "engine/input/event_system.h"
#include "engine/templates/component_members.h"
#include "ui/behaviours/mobile_input_caret.h"

namespace orbisk {

void MobileInput::Describe(engine::Members<MobileInput>& members) {
  members.Base<engine::ui::Selectable>()
      .Field("textComponent", &MobileInput::textComponent)
      .Field("placeholder", &MobileInput::placeholder)
      .Property("keyboardType", &MobileInput::keyboardType)
      .Property("maxLinesCount", &MobileInput::maxLinesCount)
      .Property("maxCharsCount", &MobileInput::maxCharsCount)
      .Property("disableEmoji", &MobileInput::disableEmoji)
      .Property("caretWidth", &MobileInput::caretWidth)
      .Property("caretBlinkRate", &MobileInput::caretBlinkRate)
      .Property("text", &MobileInput::GetText, [](MobileInput& self, const std::string& text) { self.SetText(text); });
}

std::string MobileInput::GetText() const { return textComponent ? textComponent->GetText() : std::string(); }

void MobileInput::SetText(const std::string& text) {
  if (!IsInteractable()) return;
  if (textComponent) textComponent->SetText(text);
  UpdatePlaceholder();
}

void MobileInput::SetCaretPosition(int32_t position) {
  // Counts characters, not bytes: a two-byte letter followed by a one-byte one has length 2. The
  // position may equal the length, which places the caret after the last character.
  auto length = static_cast<int32_t>(Utf8::CharCount(GetText()));
  _caretPosition = std::clamp(position, 0, length);
  UpdateCaret();
}

void MobileInput::SetIsFocused(bool focused) {
  // An unchanged flag ends here, so repeated calls from the select and keyboard paths refresh the
  // placeholder only once.
  if (focused == _focused) return;
  _focused = focused;
  UpdatePlaceholder();
}

void MobileInput::ShowKeyboard() {
  if (!textComponent || !textComponent->raycastTarget) return;
  SetIsFocused(true);
  if (auto caret = Caret()) caret->Show();
}

void MobileInput::HideKeyboard() {
  SetIsFocused(false);
  if (auto caret = Caret()) caret->Hide();
}

std::string MobileInput::RemoveUnsupportedSymbols(const std::string& text) const {
  if (!disableEmoji) return text;
  std::string kept;
  std::string_view rest = text;
  // Works by whole characters: from the letter A followed by U+1F600, the letter stays and all
  // four bytes of the second are left out.
  while (!rest.empty()) {
    Utf8::Decoded first = Utf8::DecodeFirst(rest);
    // A character past U+FFFF is two UTF-16 units on the phone's side: emoji and other pictographs.
    if (first.codePoint <= 0xFFFF) kept.append(rest.substr(0, first.length));
    rest.remove_prefix(first.length);
  }
  return kept;
}

void MobileInput::KeyPressed(int32_t, const std::string& text) {
  (void)RemoveUnsupportedSymbols(text);
  onValueChanged.Fire(GetText());
}

void MobileInput::Paste(const std::string& text) {
  (void)RemoveUnsupportedSymbols(text);
  onValueChanged.Fire(GetText());
}

void MobileInput::BackspacePressed() { onValueChanged.Fire(GetText()); }

void MobileInput::DeletePressed() { onValueChanged.Fire(GetText()); }

void MobileInput::SetKeyboardCaretPosition(int32_t index) {
  if (index != -1) SetCaretPosition(index);
}

void MobileInput::OnPointerDown(engine::PointerEvent& event) {
  if (textComponent && textComponent->raycastTarget) textComponent->OnPointerClick(event);
  Selectable::OnPointerDown(event);
}

void MobileInput::OnSelect(const engine::PointerEvent* event) {
  Selectable::OnSelect(event);
  // Focus is set here as well, because ShowKeyboard returns early when the label is missing or
  // takes no raycasts.
  SetIsFocused(true);
  ShowKeyboard();
  UpdateCaret();
}

// Recognises the button by object names, so renaming either object in the layout breaks the match.
// Pointer 0 is asked for while something is pressed, with -1 as the fallback; without any position
// the answer is false.
bool MobileInput::PressedOnSendButton() {
  auto& events = engine::EventSystem::Of(Stage());
  auto at = events.PointerPosition(events.AnyPointerDown() ? 0 : -1);
  if (!at) at = events.PointerPosition(-1);
  if (!at) return false;
  // Goes through the whole list of hits, so the button is found even when it is not the first.
  for (const auto& hit : events.RaycastAll(*at)) {
    auto parent = hit.object ? hit.object->Parent() : engine::Handle<engine::SceneObject>();
    if (hit.object && hit.object->Name() == "Frame" && parent && parent->Name() == "ButtonSend") return true;
  }
  return false;
}

void MobileInput::OnDeselect(const engine::PointerEvent* event) {
  // Losing the selection without a press, as when code moves it, keeps the focus, and so does a
  // press on the send button: sending leaves the input ready for more text.
  if (engine::EventSystem::Of(Stage()).AnyPointerDown() && !PressedOnSendButton()) {
    SetIsFocused(false);
    HideKeyboard();
  }
  UpdateCaret();
  Selectable::OnDeselect(event);
}

void MobileInput::OnEnabled() {
  Selectable::OnEnabled();
  UpdateCaret();
  UpdatePlaceholder();
}

void MobileInput::OnDisabled() {
  // Uses the stored handle rather than Caret(), so that no caret is created just to be hidden.
  if (_caret) _caret->Hide();
  UpdatePlaceholder();
  if (_focused) HideKeyboard();
  Selectable::OnDisabled();
}

void MobileInput::UpdatePlaceholder() {
  if (!placeholder) return;
  placeholder->Object().SetActive(!_focused && GetText().empty());
}

void MobileInput::UpdateCaret() {
  if (auto caret = Caret()) caret->UpdateCaret();
}

engine::Handle<MobileInputCaret> MobileInput::Caret() {
  // Creates a caret only while the control is active. Otherwise the handle may be empty, which the
  // callers test.
  if (!_caret && IsActiveAndEnabled()) _caret = MobileInputCaret::GetCaret(*this);
  return _caret;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MobileInput)
