/*
 * Checks a text input tied to a model's member: the model's text appears in the field, a key press
 * sends the field's text back, and a pointer press on the shown text reports a character index.
 * The fixture builds one line object that holds the model, with the input, its text and its
 * placeholder beneath it, and the tests drive the input directly.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui/behaviours/mobile_input.h"
#include "ui/behaviours/mobile_input_caret.h"
#include "ui/binders/mobile_input_binder.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct ChatLineModel : BindableBehaviour {
  static void Describe(engine::Members<ChatLineModel>& members) {
    members.Property("Message", &ChatLineModel::GetMessage, &ChatLineModel::SetMessage);
  }
  std::string GetMessage() const { return message; }
  // Only records the value: message stays "hi", so a test can count writes back while the getter's
  // answer does not move.
  void SetMessage(const std::string& value) { written.push_back(value); }
  std::string message = "hi";
  std::vector<std::string> written;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::ChatLineModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct MobileInputs : UiTest {
  Handle<SceneObject> root = SceneObject::CreateRect("Line");
  Handle<ChatLineModel> model;
  Handle<MobileInput> input;
  Handle<engine::ui::Text> hint;

  MobileInputs() {
    // The line stays inactive while it is assembled, so the text, the placeholder and the binder's
    // member name are all set before the hierarchy goes active.
    root->SetActive(false);
    model = root->AddComponent<ChatLineModel>();
    auto object = SceneObject::CreateRect("Input", root);
    input = object->AddComponent<MobileInput>();
    input->textComponent = SceneObject::CreateRect("Text", object)->AddComponent<TextEx>();
    hint = SceneObject::CreateRect("Placeholder", object)->AddComponent<engine::ui::Text>();
    input->placeholder = hint;
    object->AddComponent<MobileInputBinder>()->member = "Message";
    root->SetActive(true);
  }
};

TEST_F(MobileInputs, TheTextComesFromTheMemberAndKeyboardChangesGoBack) {
  EXPECT_EQ(input->GetText(), "hi");
  EXPECT_TRUE(model->written.empty());  // its own bind is not echoed
  EXPECT_FALSE(hint->Object().ActiveSelf());
  // What reaches the model is the field's whole text, "hi", not the "x" passed with the key.
  input->KeyPressed('x', "x");
  EXPECT_EQ(model->written, (std::vector<std::string>{"hi"}));
  // Refused while not interactable.
  input->SetInteractable(false);
  input->SetText("later");
  EXPECT_EQ(input->GetText(), "hi");
}

TEST_F(MobileInputs, EmojiAreFilteredTheCaretIsClampedAndThePlaceholderFollowsFocus) {
  EXPECT_EQ(input->RemoveUnsupportedSymbols("a\U0001F600\u00e9b"), "a\u00e9b");
  input->disableEmoji = false;
  EXPECT_EQ(input->RemoveUnsupportedSymbols("\U0001F600"), "\U0001F600");
  // The text is "hi", so the caret's range is 0 to 2, the end position included.
  input->SetCaretPosition(10);
  EXPECT_EQ(input->CaretPosition(), 2);
  input->SetCaretPosition(-3);
  EXPECT_EQ(input->CaretPosition(), 0);
  input->SetText("");
  EXPECT_TRUE(hint->Object().ActiveSelf());
  input->textComponent->raycastTarget = true;  // taps reach the text
  // The text is still empty here, so focus alone must hide the placeholder, and losing it must
  // bring the placeholder back.
  input->ShowKeyboard();
  EXPECT_TRUE(input->IsFocused());
  EXPECT_FALSE(hint->Object().ActiveSelf());
  auto caret = input->GetComponentInChildren<MobileInputCaret>();
  ASSERT_TRUE(caret);
  EXPECT_TRUE(caret->CaretVisible());
  input->HideKeyboard();
  EXPECT_FALSE(caret->CaretVisible());
  EXPECT_TRUE(hint->Object().ActiveSelf());
}

TEST_F(MobileInputs, APressIsFirstATapOnTheTextWhenTheTextTakesTaps) {
  auto canvas = root->AddComponent<engine::ui::Canvas>();
  root->Transform().SetSizeDelta({800, 600});
  input->textComponent->Transform().SetSizeDelta({400, 60});
  input->SetText("hello");
  std::vector<int> taps;
  input->textComponent->OnClickEvent.AddListener(
      Lifetime::Eternal(), [&](const std::any& what) { taps.push_back(std::any_cast<int>(what)); });
  Frame();
  engine::PointerEvent press;
  press.button = engine::PointerButton::Left;
  // A screen point over the first character: just inside the text's box at its left, halfway up.
  Rect box = input->textComponent->CanvasRect();
  // Inverts ScreenToCanvas one axis at a time: origin is where screen zero lands and unit is the
  // canvas distance per screen pixel. With origin.x -400 and unit.x 0.5, canvas x -397 gives (-397
  // + 400) / 0.5 = 6 pixels.
  Vector2 origin = canvas->ScreenToCanvas({0, 0}), unit = canvas->ScreenToCanvas({1, 1}) - origin;
  press.position = {(box.x + 3 - origin.x) / unit.x, (box.y + box.height / 2 - origin.y) / unit.y};
  input->textComponent->raycastTarget = false;
  input->OnPointerDown(press);
  EXPECT_TRUE(taps.empty());
  EXPECT_TRUE(input->IsPressed());
  // The same press now yields index 0, as it lies three units inside the text's left edge.
  input->textComponent->raycastTarget = true;
  input->OnPointerDown(press);
  EXPECT_EQ(taps, (std::vector<int>{0}));
}

}  // namespace
}  // namespace orbisk::ui_test
