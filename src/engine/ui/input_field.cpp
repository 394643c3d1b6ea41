/*
 * Edits a text stored as UTF-8 bytes while the caret, the anchor and the limit count characters,
 * so insertions and deletions convert through Offset before they touch the string. Focus and
 * Unfocus go through the event system; OnSelect and OnDeselect set and clear the flag without
 * which keys, typed text, compositions and drags are ignored. Typed and pasted text goes through
 * Insert, and text set by code through Set. Both end in Show, which hands the text, with a
 * composition at the caret, to the text component and restarts the caret.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/utf8.h"
#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_caret.h"

namespace orbisk::engine::ui {

namespace {

// Byte offset of a character index. A negative index counts as 0, and one without an offset gives
// the end of the text.
size_t Offset(const std::string& text, int index) {
  return Utf8::ByteOffset(text, static_cast<size_t>(std::max(index, 0))).value_or(text.size());
}

// Breaks are dropped, not turned into spaces: "a\r\nb" becomes "ab". Going byte by byte cannot
// split a character, as the bytes of a multi-byte UTF-8 character are all 0x80 or above.
std::string WithoutLineBreaks(std::string text) {
  std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  return text;
}

}  // namespace

void InputField::Describe(Members<InputField>& members) {
  members.Base<Selectable>()
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Property("lineType", &InputField::lineType)
      .Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
      .Property("text", &InputField::GetText, &InputField::SetText);
}

void InputField::OnCreated() {
  Selectable::OnCreated();
  if (!textComponent) textComponent = GetComponentInChildren<Text>(Inactive::Include);
  if (textComponent && !_caretGraphic) {
    auto object = SceneObject::CreateRect("Caret", textComponent->ObjectHandle());
    // Corner anchors with a zero size delta give the caret graphic the text's own rectangle, also
    // after the text is resized.
    object->Transform().SetAnchors({0, 0}, {1, 1});
    object->Transform().SetSizeDelta({0, 0});
    _caretGraphic = object->AddComponent<TextCaret>();
    _caretGraphic->field = HandleOf(*this);
    _caretGraphic->text = textComponent;
  }
}

void InputField::OnEnabled() {
  Selectable::OnEnabled();
  Show();
}

void InputField::OnDisabled() {
  // Ends the edit first, or a field hidden in mid-edit would keep its focus flag and its
  // composition.
  if (_focused) Unfocus();
  Selectable::OnDisabled();
}

int InputField::Length() const { return static_cast<int>(Utf8::CharCount(_text)); }

// Breaks go before the cut so that they use up none of the limit: on a single line with a limit of
// 3, "a\nbcd" becomes "abc", not "ab".
std::string InputField::Limited(std::string text) const {
  if (lineType == LineType::SingleLine) text = WithoutLineBreaks(std::move(text));
  if (_limit > 0) text = std::string(Utf8::Truncate(text, static_cast<size_t>(_limit)));
  return text;
}

// The comparison comes after repair and limit, so a text that is cut down to the present one fires
// nothing. `text` may be _text itself, as from SetCharacterLimit, so it is not read once _text is
// assigned. Caret and anchor are pulled back into the new length before Show and the event use
// them.
void InputField::Set(const std::string& text, bool notify) {
  std::string next = Limited(Utf8::Repair(text));
  if (next == _text) return;
  _text = std::move(next);
  _caret = std::min(_caret, Length());
  _anchor = std::min(_anchor, Length());
  Show();
  if (notify) onValueChanged.Fire(_text);
}

// A negative limit becomes 0, no limit. Setting the text again applies the new limit at once:
// going down to 4 cuts "abcdef" to "abcd" and fires the change event.
void InputField::SetCharacterLimit(int limit) {
  _limit = std::max(limit, 0);
  Set(_text, true);
}

// The anchor may lie after the caret, as when selecting backwards; code that needs a range takes
// the smaller and the larger of the two.
void InputField::SetSelection(int anchor, int caret) {
  _anchor = std::clamp(anchor, 0, Length());
  _caret = std::clamp(caret, 0, Length());
  if (_caretGraphic) _caretGraphic->Restart();
}

std::string InputField::SelectedText() const {
  int from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
  return std::string(Utf8::Substring(_text, static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void InputField::Show() {
  if (textComponent) {
    std::string shown = _text;
    // The composition goes into a copy only, so one that is cancelled leaves no trace in _text.
    if (!_composition.empty()) shown.insert(Offset(_text, _caret), _composition);
    textComponent->SetText(shown);
  }
  if (placeholder) placeholder->SetActive(_text.empty() && _composition.empty());
  if (_caretGraphic) _caretGraphic->Restart();
}

void InputField::Focus() {
  // A field not shown could not hear its selection, and the event system would hold it as selected all the same: a
  // tap on the field, once shown, would then give it no focus.
  if (!IsActiveAndEnabled()) return;
  // The focus flag is not set here but in OnSelect, once the selection reaches the field.
  EventSystem::Of(Stage()).SetSelected(ObjectHandle());
}

void InputField::FocusNext(bool backwards) {
  const auto canvas = GetComponentInParent<Canvas>(Inactive::Include);
  if (!canvas) return;
  const auto root = canvas->RootCanvas();
  struct Place {
    Handle<InputField> field;
    Rect rect;
  };
  std::vector<Place> fields;
  // Comparing root canvases lets fields on nested canvases of one root take part together. A field
  // without a text component is left out because its place is read from that component.
  for (const auto& field : Stage().FindObjectsOfType<InputField>()) {
    if (!field->IsActiveAndEnabled() || !field->IsInteractable() || !field->textComponent) continue;
    const auto own = field->GetComponentInParent<Canvas>(Inactive::Include);
    if (!own || own->RootCanvas() != root) continue;
    fields.push_back({field, field->textComponent->CanvasRect()});
  }
  // Fields whose tops lie within a few units of each other stand in one row.
  const auto row = [](const Place& place) { return std::lround(place.rect.Top() / 8); };
  // Higher rows come first, as y grows upwards. Rounding to a row number keeps the order
  // consistent, which a plain tolerance between pairs would not: tops of 104 and 101 both give row
  // 13 and are then ordered by x.
  std::ranges::sort(fields, [&](const Place& a, const Place& b) {
    if (row(a) != row(b)) return row(a) > row(b);
    return a.rect.x < b.rect.x;
  });
  const auto self = std::ranges::find_if(fields, [this](const Place& place) { return place.field.Get() == this; });
  // A field that was itself left out above, for instance one that is not interactable, has no
  // place to step from.
  if (self == fields.end() || fields.size() < 2) return;
  const auto index = static_cast<std::size_t>(self - fields.begin());
  const auto count = fields.size();
  // Stepping back adds count - 1 because the index is unsigned: from the first of 3 fields, (0 +
  // 2) % 3 gives the last.
  fields[backwards ? (index + count - 1) % count : (index + 1) % count].field->Focus();
}

// When the event system holds another object, or none, while this field still counts as focused,
// clearing the selection would hit the wrong object, so the edit is ended directly.
void InputField::Unfocus() {
  auto& events = EventSystem::Of(Stage());
  if (events.Selected() == ObjectHandle())
    events.SetSelected({});
  else if (_focused)
    OnDeselect(nullptr);
}

// Without a pointer event the whole text is selected, so that typing replaces it; with one the
// selection stays as it is, since OnPointerDown places the caret. A field that is not interactable
// never gets the focus flag.
void InputField::OnSelect(const PointerEvent* event) {
  Selectable::OnSelect(event);
  if (!IsInteractable()) return;
  _focused = true;
  if (!event) SetSelection(0, Length());
  Show();
}

void InputField::OnDeselect(const PointerEvent* event) {
  Selectable::OnDeselect(event);
  if (!_focused) return;
  // Cleared before the end event fires, so a handler that calls Unfocus again does not end the
  // edit twice. An uncommitted composition is dropped.
  _focused = false;
  _composition.clear();
  _anchor = _caret;
  Show();
  onEndEdit.Fire(_text);
}

// Picks the line nearest in height first, then the place within it, so a point above or below the
// text still lands on a line. Without a text component or a canvas it gives the end of the text.
int InputField::IndexAt(Vector2 screen) const {
  auto canvas = GetComponentInParent<Canvas>(Inactive::Include);
  if (!textComponent || !canvas) return Length();
  Vector2 point = canvas->ScreenToCanvas(screen) - textComponent->CanvasRect().Min();
  auto layout = textComponent->CurrentLayout();
  const auto& glyphs = layout->Glyphs();
  if (glyphs.empty()) return 0;
  // The nearest caret place on the line under the point: before a character when left of its middle.
  const GlyphBox* nearestLine = nullptr;
  float lineDistance = 1e30f;
  for (const GlyphBox& g : glyphs) {
    float d = point.y < g.box.y ? g.box.y - point.y : point.y > g.box.Top() ? point.y - g.box.Top() : 0;
    if (d < lineDistance) {
      lineDistance = d;
      nearestLine = &g;
    }
  }
  int best = Length();
  for (const GlyphBox& g : glyphs) {
    if (g.box.y != nearestLine->box.y) continue;
    // For a glyph from 10 to 18, a point at 12 gives the place before it and one at 15 goes on to
    // the next glyph. The index is capped because the laid out text can hold a composition and so
    // be longer than _text.
    if (point.x < g.box.x + g.box.width / 2) return std::min(g.index, Length());
    best = std::min(g.index + 1, Length());
  }
  return best;
}

int InputField::LineStep(int direction) const {
  if (!textComponent || !_caretGraphic) return _caret;
  Rect box = _caretGraphic->CaretBox(_caret);
  auto layout = textComponent->CurrentLayout();
  // Aims one caret height from the caret's middle, up for a positive direction: a box at y 20 with
  // height 10 gives 35 upwards and 15 downwards.
  Vector2 target{box.x + 0.5f, box.y + box.height / 2 + static_cast<float>(direction) * box.height};
  int best = direction < 0 ? Length() : 0;
  bool found = false;
  float bestDistance = 1e30f;
  for (const GlyphBox& g : layout->Glyphs()) {
    if (target.y < g.box.y || target.y > g.box.Top()) continue;
    float left = std::abs(g.box.x - target.x), right = std::abs(g.box.Right() - target.x);
    if (left < bestDistance) bestDistance = left, best = g.index, found = true;
    // The right edge stands for the place after the glyph, which makes the end of a line
    // reachable.
    if (right < bestDistance) bestDistance = right, best = g.index + 1, found = true;
  }
  return found ? std::min(best, Length()) : (direction < 0 ? 0 : Length());
}

void InputField::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (event.button != PointerButton::Left || !IsInteractable()) return;
  int index = IndexAt(event.position);
  // Caret and anchor both start at the press, so that OnDrag can move the caret alone and select
  // from here.
  SetSelection(index, index);
}

void InputField::OnDrag(PointerEvent& event) {
  if (!_focused || event.button != PointerButton::Left) return;
  SetSelection(_anchor, IndexAt(event.position));
}

// Neither shows the text nor fires an event: the callers do both, after comparing with the text
// they kept from before.
void InputField::DeleteSelection() {
  int from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
  if (from == to) return;
  _text.erase(Offset(_text, from), Offset(_text, to) - Offset(_text, from));
  _caret = _anchor = from;
}

void InputField::Insert(std::string text) {
  text = Utf8::Repair(text);
  if (lineType == LineType::SingleLine) text = WithoutLineBreaks(std::move(text));
  std::string before = _text;
  int selected = std::abs(_caret - _anchor);
  if (_limit > 0) {
    // The selection is about to go, so its characters count as room: with a limit of 5, 5
    // characters and 2 of them selected, room is 5 - (5 - 2) = 2 and "xyz" is cut to "xy".
    int room = std::max(0, _limit - (Length() - selected));
    text = std::string(Utf8::Truncate(text, static_cast<size_t>(room)));
  }
  if (text.empty() && selected == 0) return;
  DeleteSelection();
  _text.insert(Offset(_text, _caret), text);
  _caret = _anchor = _caret + static_cast<int>(Utf8::CharCount(text));
  Show();
  // Replacing a selection by the same text leaves the string equal, and no event fires.
  if (_text != before) onValueChanged.Fire(_text);
}

void InputField::OnTextInput(const std::string& text) {
  if (!_focused || !IsInteractable()) return;
  // Cleared before Insert, whose Show would otherwise draw the composition beside the committed
  // text.
  _composition.clear();
  Insert(text);
}

void InputField::OnComposition(const std::string& text, int cursor) {
  (void)cursor;
  if (!_focused || !IsInteractable()) return;
  // Held apart from _text, so the limit and the change event come in only when the text is
  // committed.
  _composition = Utf8::Repair(text);
  Show();
}

void InputField::OnKey(const KeyEvent& key) {
  if (!_focused || !IsInteractable()) return;
  bool shift = key.Shift();
  auto move = [&](int to) {
    to = std::clamp(to, 0, Length());
    if (shift)
      SetSelection(_anchor, to);
    else
      SetSelection(to, to);
  };
  // An existing selection is deleted whatever the range says; otherwise the range is selected
  // first. Backspace with the caret at 3 removes 2 to 3; at 0 the range clamps to nothing and no
  // event fires.
  auto removeOr = [&](int from, int to) {
    std::string before = _text;
    if (_caret == _anchor) SetSelection(std::clamp(from, 0, Length()), std::clamp(to, 0, Length()));
    DeleteSelection();
    Show();
    if (_text != before) onValueChanged.Fire(_text);
  };
  int from = std::min(_caret, _anchor), to = std::max(_caret, _anchor);
  if (key.Ctrl()) {
    switch (key.key) {
      case 'a': SetSelection(0, Length()); return;
      case 'c':
        if (from != to) EventSystem::Of(Stage()).Clipboard().Set(SelectedText());
        return;
      case 'x':
        if (from != to) {
          EventSystem::Of(Stage()).Clipboard().Set(SelectedText());
          removeOr(_caret, _caret);
        }
        return;
      case 'v': Insert(EventSystem::Of(Stage()).Clipboard().Get()); return;
      // Other keys with Ctrl go on to the switch below, so Ctrl+Left moves by one character like
      // Left.
      default: break;
    }
  }
  switch (key.key) {
    // Without Shift a selection collapses to its edge: with 2 to 5 selected, Left goes to 2 and
    // Right to 5, wherever the caret stood.
    case keys::kLeft: move(!shift && from != to ? from : _caret - 1); return;
    case keys::kRight: move(!shift && from != to ? to : _caret + 1); return;
    case keys::kHome: move(0); return;
    case keys::kEnd: move(Length()); return;
    case keys::kUp:
      if (lineType != LineType::SingleLine) move(LineStep(1));
      return;
    case keys::kDown:
      if (lineType != LineType::SingleLine) move(LineStep(-1));
      return;
    case keys::kBackspace: removeOr(_caret - 1, _caret); return;
    case keys::kDelete: removeOr(_caret, _caret + 1); return;
    // Ends the edit but keeps what was typed.
    case keys::kEscape: Unfocus(); return;
    case keys::kTab: FocusNext(shift); return;
    case keys::kReturn:
    case keys::kKeypadEnter:
      // Ctrl+Enter submits where plain Enter breaks the line.
      if (lineType == LineType::MultiLineNewline && !key.Ctrl()) {
        Insert("\n");
        return;
      }
      // Submitting comes before the focus is given up, so on a single line onSubmit fires ahead of
      // onEndEdit.
      onSubmit.Fire(_text);
      if (lineType == LineType::SingleLine) Unfocus();
      return;
    default: return;
  }
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::InputField)
