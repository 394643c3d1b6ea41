// Typing into input fields through the event system: focus, limits in characters, selection, clipboard, IME
// composition and Enter.
#include "engine/input/pointer_event.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

struct InputFieldTest : UiTest {
  Handle<InputField> field;
  Handle<Text> shown;
  Handle<SceneObject> placeholder;
  std::vector<std::string> changes, ends, submits;

  void SetUp() override {
    auto frame = Panel(root, "field", {100, 100, 600, 80}, Color::White());
    shown = Box(frame->ObjectHandle(), "text", {10, 10, 580, 60})->AddComponent<Text>();
    shown->SetFontSize(30);
    placeholder = Box(frame->ObjectHandle(), "placeholder", {10, 10, 580, 60});
    field = frame->Object().AddComponent<InputField>();
    field->placeholder = placeholder;
    field->onValueChanged.AddListener(field->Existence(), [this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener(field->Existence(), [this](const std::string& t) { ends.push_back(t); });
    field->onSubmit.AddListener(field->Existence(), [this](const std::string& t) { submits.push_back(t); });
    EventSystem::Of(stage).SetClipboard(std::make_unique<MemoryClipboard>());
    Panel(root, "elsewhere", {100, 300, 100, 100}, Color::White());
    Frame();
  }
  void TapField() { input.Tap({690, 140}); }  // right of the text: the caret goes to the end
};

TEST_F(InputFieldTest, TypingHonoursTheLimitInCharactersAndShowsPlainText) {
  TapField();
  ASSERT_TRUE(field->IsFocused());
  field->SetCharacterLimit(6);
  input.Type("<b>ñ");
  EXPECT_FALSE(placeholder->ActiveSelf());
  input.Type("andú");  // only two of four fit
  EXPECT_EQ(field->GetText(), "<b>ñan");
  EXPECT_EQ(shown->GetText(), "<b>ñan");
  EXPECT_FALSE(shown->IsMarkup());
  input.Type("x");  // full: nothing happens
  EXPECT_EQ(changes, (std::vector<std::string>{"<b>ñ", "<b>ñan"}));

  field->SetText("too long for it");  // code is cut too, and reports the change
  EXPECT_EQ(field->GetText(), "too lo");
  EXPECT_EQ(changes.back(), "too lo");
  field->SetTextWithoutNotify("");
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_TRUE(placeholder->ActiveSelf());
}

TEST_F(InputFieldTest, AFieldNotShownTakesNoFocusAndATapFocusesItOnceShown) {
  field->Object().SetActive(false);
  field->Focus();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(EventSystem::Of(stage).Selected());
  field->Object().SetActive(true);
  Frame();
  TapField();
  EXPECT_TRUE(field->IsFocused());
  input.Type("ok");
  EXPECT_EQ(field->GetText(), "ok");
}

TEST_F(InputFieldTest, SelectionKeysAndClipboard) {
  TapField();
  input.Type("héllo world");
  input.PressKey(keys::kHome);
  input.PressKey(keys::kRight, kModShift);
  input.PressKey(keys::kRight, kModShift);
  EXPECT_EQ(field->SelectedText(), "hé");
  input.PressKey('c', kModCtrl);
  input.PressKey(keys::kEnd);
  input.PressKey('v', kModCtrl);
  EXPECT_EQ(field->GetText(), "héllo worldhé");
  input.PressKey(keys::kBackspace);
  input.PressKey(keys::kLeft);
  input.PressKey(keys::kDelete);
  EXPECT_EQ(field->GetText(), "héllo world");
  input.PressKey('a', kModCtrl);
  input.Type("new");  // typing replaces the selection
  EXPECT_EQ(field->GetText(), "new");
  input.PressKey('a', kModCtrl);
  input.PressKey('x', kModCtrl);
  EXPECT_EQ(field->GetText(), "");
  EXPECT_EQ(EventSystem::Of(stage).Clipboard().Get(), "new");

  // Tapping the start of the text puts the caret before the first character.
  input.Type("abc");
  input.Tap({111, 140});
  EXPECT_EQ(field->CaretPosition(), 0);
}

TEST_F(InputFieldTest, CompositionShowsUntilCommitted) {
  TapField();
  input.Type("ab");
  EventSystem::Of(stage).Composition("にほ", 2);
  EXPECT_EQ(shown->GetText(), "abにほ");
  EXPECT_EQ(field->GetText(), "ab");
  EventSystem::Of(stage).TextInput("日本");
  EXPECT_EQ(shown->GetText(), "ab日本");
  EXPECT_EQ(field->GetText(), "ab日本");
}

TEST_F(InputFieldTest, EnterSubmitsOrBreaksTheLineAndFocusEnds) {
  struct Case {
    LineType type;
    std::vector<std::string> submits;
    std::string text;
    bool focusedAfter;
  } cases[] = {
      {LineType::SingleLine, {"one"}, "one", false},
      {LineType::MultiLineSubmit, {"one"}, "one", true},
      {LineType::MultiLineNewline, {}, "one\n", true},
  };
  for (const Case& c : cases) {
    submits.clear();
    ends.clear();
    field->lineType = c.type;
    field->SetText("");
    TapField();
    input.Type("one");
    input.PressKey(keys::kReturn);
    EXPECT_EQ(submits, c.submits) << EnumName(c.type);
    EXPECT_EQ(field->GetText(), c.text) << EnumName(c.type);
    EXPECT_EQ(field->IsFocused(), c.focusedAfter) << EnumName(c.type);
    input.Tap({150, 350});  // pressing something else ends the edit
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{c.text}) << EnumName(c.type);
  }
  // A single line takes no line breaks, also when pasted.
  field->lineType = LineType::SingleLine;
  field->SetText("");
  TapField();
  EventSystem::Of(stage).Clipboard().Set("two\nlines");
  input.PressKey('v', kModCtrl);
  EXPECT_EQ(field->GetText(), "twolines");
  // Not interactable: no focus, no typing.
  input.Tap({150, 350});
  field->SetInteractable(false);
  TapField();
  input.Type("x");
  EXPECT_EQ(field->GetText(), "twolines");
}

// Tab goes through the fields in reading order, top row first and left to right, and around; Shift goes back.
TEST_F(InputFieldTest, TabMovesTheFocusInReadingOrder) {
  auto make = [&](const char* name, Rect rect) {
    auto frame = Panel(root, name, rect, Color::White());
    auto made = frame->Object().AddComponent<InputField>();
    made->textComponent = Box(frame->ObjectHandle(), "text", {0, 0, rect.width, rect.height})->AddComponent<Text>();
    return made;
  };
  field->textComponent = shown;
  const auto right = make("right", {400, 500, 200, 80});
  const auto left = make("left", {100, 502, 200, 80});
  Frame();
  input.Tap({150, 540});
  ASSERT_TRUE(left->IsFocused());
  input.Type("12");
  input.PressKey(keys::kTab);
  EXPECT_FALSE(left->IsFocused());
  ASSERT_TRUE(right->IsFocused());
  input.Type("7");  // the focus by Tab selects the whole text, which typing replaces
  EXPECT_EQ(right->GetText(), "7");
  input.PressKey(keys::kTab);
  EXPECT_TRUE(field->IsFocused());
  input.PressKey(keys::kTab);
  EXPECT_TRUE(left->IsFocused()) << "the last field leads back to the first";
  EXPECT_EQ(left->SelectedText(), "12");
  input.PressKey(keys::kTab, kModShift);
  EXPECT_TRUE(field->IsFocused());
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
