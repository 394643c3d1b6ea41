/*
 * Follows a hint from Show through its fade to its removal, and checks the text of an item with
 * and without a rarity. The fixture gives the hint its text and canvas group before a test calls
 * Show, and Run steps frames so that the fade moves on without real waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "model/test_texts.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct ItemHintTest : WidgetsTest {
  TestTexts texts{{{"en", R"({"Rarity_Epic": "Epic"})"}}};
  engine::Handle<engine::SceneObject> slot = engine::SceneObject::Create("Slot");
  engine::Handle<GenericItemHint> hint = Make<GenericItemHint>("Hint");

  ItemHintTest() {
    hint->textHint = hint->Object().AddComponent<engine::ui::Text>();
    hint->canvasGroup = hint->Object().AddComponent<engine::ui::CanvasGroup>();
  }
  // Thirty frames make a second and a part of a frame counts as a whole one: 0.85 gives 25.5, so
  // 26 frames.
  void Run(double seconds) {
    for (int frame = 0; frame < seconds * 30; ++frame) Frame();
  }
};

TEST_F(ItemHintTest, PopsUpOnTheItemStaysFadesAndRemovesItself) {
  // Taken before the hint goes: the handle turns false once the object is destroyed, so it can
  // still be asked at the end.
  auto self = HandleOf(hint->Object());
  hint->Show("Iron <b>bar</b>", ItemRarityKind::Epic, slot, 1.0f);
  EXPECT_EQ(self->Parent().Get(), slot.Get());
  EXPECT_EQ(hint->canvasGroup->Alpha(), 0.0f);
  const std::string shown = hint->textHint->GetText();
  EXPECT_EQ(shown.find("<b>"), std::string::npos);  // a name is never markup
  EXPECT_NE(shown.find("Epic"), std::string::npos);
  Run(0.3);
  EXPECT_FLOAT_EQ(hint->canvasGroup->Alpha(), 1.0f);
  // 9 and 26 frames make about 1.17 s, past the 1.0f given to Show, yet the object still stands.
  Run(0.85);
  EXPECT_TRUE(self);
  Run(0.3);
  EXPECT_FALSE(self);
}

TEST_F(ItemHintTest, AnItemWithoutRarityShowsOnlyItsName) {
  hint->Show("Gold", ItemRarityKind::None, slot, 1.0f);
  EXPECT_EQ(hint->textHint->GetText(), "Gold");
}

}  // namespace
}  // namespace orbisk::widgets_test
