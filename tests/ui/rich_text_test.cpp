#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/render_gl_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_engine.h"
#include "protocol/messages.h"
#include "ui/text/smiles.h"
#include "ui/text/smiles_library.h"
#include "ui/text/text_ex.h"
#include "ui/text/text_ex_tools.h"
#include "ui/text/underline.h"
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
  std::string marked = smiles.Parse("hi " + kThumb + kTone + kThumb + " <b>");
  EXPECT_EQ(smiles.Replacements(), (std::vector<std::string>{kThumb + kTone, kThumb}));
  EXPECT_EQ(smiles.Expand(RichText::Plain(marked).Markup()),
            "hi <img=emoji_1f44d-1f3fd><img=emoji_1f44d> <" + std::string(RichText::kEscapeMark) + "b>");
  // A mark typed by a player is no emoji.
  EXPECT_EQ(smiles.Parse("\U000F0000x"), "x");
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
  // However often it is set, the text is converted once, when it is next laid out or drawn.
  label->SetSourceText("first 1:1");
  label->SetSourceText("<b>go</b> 120:45 <icon=1f600/> 99999999999:1");
  EXPECT_EQ(label->GetText(), "");
  label->LayoutSizes(0);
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

TEST_F(RichLabels, PlayerUnderlinesAreDrawnInTheLinkColourAndKeepTheirLinks) {
  label->SetCoordinateColor({0, 0, 1, 1});
  label->SetSourceText("<u>hail</u> and <u>meet at 12:34</u> <u>open");
  const std::string& markup = label->CachedText();
  const std::string escaped = "<" + std::string(RichText::kEscapeMark);
  EXPECT_EQ(markup.find("<u=#0000FF>hail</u>"), 0u) << markup;
  EXPECT_NE(markup.find("<u=#0000FF>meet at <u><color=#0000FF>X:12, Y:34</color></u></u>"), std::string::npos);
  EXPECT_NE(markup.find(escaped + "u>open"), std::string::npos) << "an unclosed tag shows as written";
  // "hail and meet at " is 17 characters; the link's shown characters follow, and a tap on one finds its place.
  label->ClickCharacter(19);
  label->ClickCharacter(2);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(std::any_cast<Ref<KingdomLocation>>(clicks[0])->Y, 34);
  EXPECT_EQ(std::any_cast<int>(clicks[1]), 2);
}

TEST(Underline, EachSpanLosesItsTagsAndIsRecordedWhereItStands) {
  struct Case {
    std::string in, out;
    std::vector<int32_t> starts, lengths;
  };
  const std::string o = RichText::Escape("<u>"), c = RichText::Escape("</u>"), line = "<u=#FFFFFF>";
  for (const Case& k : std::vector<Case>{
           {"plain", "plain", {}, {}},
           {o + "a" + c + " " + o + "bc" + c, line + "a</u> " + line + "bc</u>", {11, 28}, {1, 2}},
           {o + c + "x" + c, line + c + "x</u>", {11}, {6}},  // a span holds one character at least
           {o + "wraps\nover" + c, line + "wraps\nover</u>", {11}, {10}},
           {o + "never closed", o + "never closed", {}, {}},
       }) {
    Underline underline;
    EXPECT_EQ(underline.Parse(k.in, {1, 1, 1, 1}), k.out) << k.in;
    std::vector<int32_t> starts, lengths;
    for (const SubstringInfo& span : underline.Substrings()) {
      EXPECT_EQ(span.substringType, SubstringType::Underline);
      starts.push_back(span.index);
      lengths.push_back(span.ContentLength);
    }
    EXPECT_EQ(starts, k.starts) << k.in;
    EXPECT_EQ(lengths, k.lengths) << k.in;
  }
}

// Two lines of three characters, 10 pixels wide each, at two pixels a unit: "ab " and "cd", the first line's top 40
// pixels above the box's bottom, each line 20 pixels high.
TextExTools::TextGenerator TwoLines() {
  TextExTools::TextGenerator generator;
  generator.lines = {{0, 40, 20}, {3, 20, 20}};
  generator.characters = {{0, 10}, {10, 10}, {20, 10}, {0, 10}, {10, 10}};
  generator.characterCountVisible = 5;
  return generator;
}

TEST(TextExTools, APointFindsTheNearestCharacterOfItsLine) {
  const auto generator = TwoLines();
  struct Case {
    Vector2 at;  // units
    int index, line;
  };
  for (const Case& c : {
           Case{{1, 15}, 0, 0},   // left of the first character's middle
           Case{{3, 15}, 1, 0},   // right of it: the next
           Case{{9, 15}, 2, 0},   // right of the last character's middle: the line's end
           Case{{4, 5}, 4, 1},    // second line
           Case{{30, 5}, 5, 1},   // past the last line's end: the count
           Case{{1, 25}, 0, -1},  // above the first line
           Case{{1, -2}, 5, 2},   // below the last
       }) {
    EXPECT_EQ(TextExTools::GetCharacterIndexFromPosition(c.at, generator, 2), c.index) << c.at.x << "," << c.at.y;
    EXPECT_EQ(TextExTools::GetUnclampedCharacterLineFromPosition(c.at, generator, 2), c.line)
        << c.at.x << "," << c.at.y;
  }
  EXPECT_EQ(TextExTools::GetLineEndPosition(generator, -1), 2);
  EXPECT_EQ(TextExTools::GetLineEndPosition(generator, 1), 5);
  EXPECT_EQ(TextExTools::GetCharacterIndexFromPosition({1, 1}, {}, 2), 0) << "no lines";
}

TEST(TextExTools, ALayoutsLinesAndCharactersAreFoundAgain) {
  engine::TextEngine engine;
  engine::TextStyle style;
  style.size = 20;
  style.wrap = true;
  auto layout = engine.Layout("one two three four five six", style, {90, 0}, 2);
  const auto generator = TextExTools::TextGenerator::Of(*layout);
  ASSERT_EQ(static_cast<int>(generator.lines.size()), layout->LineCount());
  ASSERT_GE(generator.lines.size(), 2u);
  EXPECT_EQ(generator.characterCountVisible, 27);
  // A point just inside the left of each character's box finds it.
  for (const engine::GlyphBox& glyph : layout->Glyphs()) {
    if (glyph.box.width <= 0) continue;
    const Vector2 at{glyph.box.x + glyph.box.width * 0.25f, glyph.box.y + glyph.box.height * 0.5f};
    EXPECT_EQ(TextExTools::GetCharacterIndexFromPosition(at, generator, layout->PixelScale()), glyph.index);
  }
}

TEST(TextExTools, HexToColorReadsSixDigitsWithoutAHash) {
  EXPECT_EQ(TextExTools::HexToColor("ff8000"), (Color{1, 128 / 255.f, 0, 1}));
  EXPECT_EQ(TextExTools::HexToColor("E2B45A99"), (Color{0xE2 / 255.f, 0xB4 / 255.f, 0x5A / 255.f, 1}));
  for (const char* bad : {"#ff8000", "ff80", "ff80zz", ""})
    EXPECT_THROW(TextExTools::HexToColor(bad), FormatError) << bad;
}

// The game's listing form: an atlas picture, its table, and the listing naming both.
class SmilesListing : public engine::GlTest {
 protected:
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("smiles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  LogCapture log;

  void Write(const std::string& listing) {
    std::filesystem::create_directories(root / "Emojies");
    engine::Image(8, 4, engine::kRed).SavePng((root / "Emojies" / "faces.png").string());
    std::ofstream(root / "Emojies" / "faces.txt") << "1f600;0;1;0.5;0\n263a-fe0f;0.5;1;1;0\n";
    std::ofstream(root / "Emojies" / "SmilesData.json") << listing;
  }
  void TearDown() override {
    std::filesystem::remove_all(root);
    GlTest::TearDown();
  }
};

TEST_F(SmilesListing, TheListingsAtlasesGiveTheirPictures) {
  Write(R"({"library": [{"name": "faces", "atlasTexture": "faces.png", "atlasData": "faces.txt"},
                        {"name": "outside", "atlasTexture": "../faces.png", "atlasData": "faces.txt"}]})");
  SmilesLibrary library;
  library.LoadAndInit(root);
  EXPECT_TRUE(library.HasSprite(kGrin));
  EXPECT_TRUE(library.HasSprite("\u263a\ufe0f"));
  engine::Sprite image;
  ASSERT_TRUE(library.PopulateRawTexture(image, kGrin));
  ASSERT_TRUE(image.Valid());
  EXPECT_EQ(image.texture->Width(), 8);
  EXPECT_FLOAT_EQ(image.uv.width, 0.5f);
  EXPECT_FLOAT_EQ(image.size.x, 4);
  EXPECT_FALSE(library.PopulateRawTexture(image, kThumb));
  EXPECT_EQ(log.Warnings().size(), 1u) << "the atlas outside the listing's folder is left out";

  // A two-unit emoji is found as one; the pieces looked for are four, two and one UTF-16 units long.
  Smiles smiles(library);
  smiles.Parse("\u263a\ufe0f!");
  EXPECT_EQ(smiles.Replacements(), std::vector<std::string>{"\u263a\ufe0f"});
}

TEST_F(SmilesListing, AListingThatDoesNotReadLeavesTheLibraryEmpty) {
  for (const char* listing : {"", "{\"library\": 3}", "{\"library\": [{\"name\": \"faces\"}]}"}) {
    Write(listing);
    SmilesLibrary library;
    library.LoadAndInit(root);
    EXPECT_FALSE(library.HasSprite(kGrin)) << listing;
  }
  SmilesLibrary missing;
  missing.LoadAndInit(root / "nowhere");
  EXPECT_EQ(log.Warnings().size(), 4u);
}

// A game ends with its window: the next game's window draws the game's emoji as the first did, from an upload of its
// own, where it drew the name of a texture made in the window that had closed.
TEST_F(SmilesListing, AGameInALaterWindowDrawsItsEmojiFromItsOwnUpload) {
  {
    engine::Window first(engine::WindowOptions{.title = "first game", .width = kSize, .height = kSize});
    first.MakeCurrent();
    const auto library = SmilesLibrary::Instance();
    const auto grin = library->Find(kGrin);
    ASSERT_TRUE(grin && grin->Valid()) << "the content's emoji atlas holds no grin";
  }
  SharedWindow().MakeCurrent();
  const auto library = SmilesLibrary::Instance();
  const auto grin = library->Find(kGrin);
  ASSERT_TRUE(grin && grin->Valid());
  // The grin's picture, as its atlas holds it: the middle of its rectangle.
  const engine::Image atlas =
      engine::Image::Load((assets::ContentRoot::Resources() / "Emojies" / "faces.png").string());
  const engine::Color middle = atlas.ColorAt(static_cast<int>((grin->uv.x + grin->uv.width / 2) * atlas.Width()),
                                             static_cast<int>((grin->uv.y + grin->uv.height / 2) * atlas.Height()));
  ASSERT_GT(middle.a, 0.99f) << "the grin's middle is not opaque";
  const engine::Image drawn = Frame([&](engine::SpriteBatcher& batcher) {
    batcher.Draw(*grin, Rect{0, 0, static_cast<float>(kSize), static_cast<float>(kSize)});
  });
  engine::ExpectColor(At(drawn, kSize / 2, kSize / 2), middle, "the grin's middle");
}

}  // namespace
}  // namespace orbisk::ui_test
