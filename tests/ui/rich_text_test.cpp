#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "protocol/messages.h"
#include "ui/text/smiles.h"
#include "ui/text/smiles_library.h"
#include "ui/text/text_ex.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

const std::string kGrin = "\U0001F600", kThumb = "\U0001F44D", kTone = "\U0001F3FD";

std::shared_ptr<SmilesLibrary> Library() {
  auto library = std::make_shared<SmilesLibrary>();
  library->AddAtlas("main", {}, "1f600;0;0.5;0.5;0\n\n1f44d;0.5;1;1;0.5\n1f44d-1f3fd;0;1;0.5;0.5\n");
  return library;
}

TEST(Smiles, OldIconTagsBecomeEmojiOnlyWhenTheyNameCodePoints) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"a<icon=1f600/>b", "a" + kGrin + "b"},
           {"<icon=1f44d-1f3fd/>", kThumb + kTone},
           {"<\u2060icon=1f600/>", kGrin},  // escaped text
           {"<icon=hello/> <icon=1f600/>", "<icon=hello/> " + kGrin},
           {"<icon=d800/>", "<icon=d800/>"},      // a surrogate
           {"<icon=110000/>", "<icon=110000/>"},  // past the last code point
           {"<icon=/>", "<icon=/>"},
           {"<icon=1f600", "<icon=1f600"},
       }) {
    EXPECT_EQ(Smiles::ConvertOldTags(c.in), c.out) << c.in;
  }
}

TEST(Smiles, TheLongestPicturedEmojiIsMarkedAndExpandedToAPicture) {
  auto library = Library();
  Smiles smiles(*library);
  std::string marked = smiles.Mark("hi " + kThumb + kTone + kThumb + " <b>");
  EXPECT_EQ(smiles.Replacements(), (std::vector<std::string>{kThumb + kTone, kThumb}));
  EXPECT_EQ(smiles.Expand(RichText::Plain(marked)),
            "hi <img=emoji_1f44d-1f3fd><img=emoji_1f44d> <" + std::string(RichText::kEscapeMark) + "b>");
  // A mark typed by a player is no emoji.
  EXPECT_EQ(smiles.Mark("\U000F0000x"), "x");
}

TEST(Smiles, TheAtlasTableGivesTheRectanglesAndSkipsWhatDoesNotRead) {
  LogCapture capture;
  SmilesLibrary library;
  library.AddAtlas("main", {}, "1f600;0;0.5;0.5;0\nnonsense\n1f600;0.25;1;0.5;0.5;extra");
  auto grin = library.Picture("emoji_1f600");
  ASSERT_TRUE(grin.has_value());
  // The later line wins; the table's v counts from the bottom, a sprite's from the top.
  EXPECT_FLOAT_EQ(grin->uv.x, 0.25f);
  EXPECT_FLOAT_EQ(grin->uv.y, 0.0f);
  EXPECT_FLOAT_EQ(grin->uv.width, 0.25f);
  EXPECT_FLOAT_EQ(grin->uv.height, 0.5f);
  EXPECT_FALSE(library.Picture("emoji_zz").has_value());
  EXPECT_FALSE(library.Picture("gold").has_value());
  EXPECT_EQ(capture.Warnings().size(), 1u);
}

struct RichLabels : UiTest {
  Handle<TextEx> label = SceneObject::CreateRect("Line")->AddComponent<TextEx>();
  std::vector<std::any> clicks;
  RichLabels() {
    TextEx::UseSmiles(Library());
    label->OnClickEvent.AddListener(Lifetime::Eternal(), [this](const std::any& what) { clicks.push_back(what); });
  }
  ~RichLabels() override { TextEx::UseSmiles(nullptr); }
};

TEST_F(RichLabels, PlayerTextIsShownAsWrittenWithEmojiPicturesAndCoordinateLinks) {
  label->SetSourceText("<b>go</b> 120:45 <icon=1f600/> 99999999999:1");
  const std::string& markup = label->GetText();
  EXPECT_TRUE(label->IsMarkup());
  EXPECT_NE(markup.find("<" + std::string(RichText::kEscapeMark) + "b>"), std::string::npos);  // no bold
  EXPECT_NE(markup.find("X:120, Y:45"), std::string::npos);
  EXPECT_NE(markup.find("<img=emoji_1f600>"), std::string::npos);
  EXPECT_NE(markup.find("99999999999:1"), std::string::npos);  // out of range: plain text
}

TEST_F(RichLabels, ATapOnALinkGivesItsLocationAndElsewhereTheCharacter) {
  label->SetSourceText("at 120:45");
  label->ClickCharacter(5);  // inside "X:120, Y:45", which starts at the fourth shown character
  label->ClickCharacter(0);
  ASSERT_EQ(clicks.size(), 2u);
  auto location = std::any_cast<Ref<KingdomLocation>>(clicks[0]);
  EXPECT_EQ(location->X, 120);
  EXPECT_EQ(location->Y, 45);
  EXPECT_EQ(std::any_cast<int>(clicks[1]), 0);
}

}  // namespace
}  // namespace orbisk::ui_test
