// Every template of the content folder reads, checks and makes its objects in both layouts, with every term and
// picture it names found; and the theme's colours are the ones the art kit draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/string_ex.h"
#include "engine/render/image.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "kit_fixture.h"
#include "protocol/enum_info.h"
#include "protocol/messages.h"
#include "support/build_paths.h"
#include "ui/behaviours/image_tables.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/theme/theme.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/message.h"
#include "ui/widgets/panel.h"

namespace orbisk::ui_test {
namespace {

std::vector<std::string> TemplateNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test_paths::TemplatesDir())) {
    // Pieces under a Parts folder read their includer's model: they are checked inside every template that uses them.
    if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() == "Parts") continue;
    names.push_back(
        std::filesystem::relative(entry.path(), test_paths::TemplatesDir()).replace_extension().generic_string());
  }
  std::ranges::sort(names);
  return names;
}

class KitTemplates : public KitTest {};

TEST_F(KitTemplates, EveryTemplateMakesItsObjectsInBothLayouts) {
  auto names = TemplateNames();
  ASSERT_GE(names.size(), 10u);
  for (const Layout& layout : {kPhone, kPc}) {
    UseLayout(layout);
    for (const auto& name : names) {
      SCOPED_TRACE(std::string(layout.name) + ": " + name);
      try {
        auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(name), root);
        Frames(2);
        instance.root->Destroy();
      } catch (...) {
        ADD_FAILURE() << DescribeException(std::current_exception());
      }
      Frames(1);
      ExpectNothingMissing();
      missingTerms.clear();
      missingSprites.clear();
    }
  }
}

TEST_F(KitTemplates, TheInterfacesTableOfBoostKindsGivesEveryKindAPictureOfTheArt) {
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Frames/BoostKindImages"), root);
  Frames(1);
  auto table = instance.root->GetComponent<EnumToImageMap>();
  ASSERT_TRUE(table);
  for (const auto& entry : EnumValues<BoostKind>()) {
    auto name = table->GetSpriteName(entry.Value);
    ASSERT_TRUE(name) << entry.Name;
    EXPECT_TRUE(engine::ui::UiContext::Of(stage).FindSprite(StringEx::ToUnderscore(*name))) << *name;
  }
  EXPECT_TRUE(missingSprites.empty()) << *missingSprites.begin();
}

TEST_F(KitTemplates, AMisspeltNameOfTheThemeIsAnErrorWithItsPlace) {
  struct Case {
    const char* xml;
    const char* message;
  } cases[] = {
      {R"(<Column gap="wide"/>)", "is no gap"},
      {R"(<Label tone="purple"/>)", "no colour 'purple'"},
      {R"(<Label style="huge"/>)", "no text style 'huge'"},
      {R"(<Panel look="velvet"/>)", "no look of the kit"},
      {R"(<TextButton tone="violet"/>)", "no tone of the kit"},
  };
  for (const Case& c : cases) {
    library.AddSource("Test/Bad", c.xml);
    try {
      engine::TemplateInstantiator::Instantiate(*library.Load("Test/Bad"), root);
      ADD_FAILURE() << c.xml;
    } catch (const std::exception& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.xml << ": " << error.what();
    }
  }
}

TEST_F(KitTemplates, AMissingTermReadsEmptyAndIsReported) {
  library.AddSource("Test/Term", R"(<Label id="label" term="No_Such_Term"/>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Term"), root);
  EXPECT_EQ(instance.root->GetComponent<engine::ui::Text>()->GetText(), "");
  EXPECT_EQ(missingTerms, std::set<std::string>{"No_Such_Term"});
}

TEST_F(KitTemplates, AnEmptyStateShowsItsIncludersTermAndPicture) {
  library.AddSource("Test/Empty", R"(<Column><EmptyState term="Ok" icon="icon_mail"/></Column>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Empty"), root);
  Frames(1);
  auto message = instance.root->GetComponentInChildren<Message>();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->label->GetText(), texts->Get("Ok"));
  EXPECT_EQ(message->picture->SpriteName(), "icon_mail");
}

TEST(Theme, ColoursAreTheArtKitsPalette) {
  std::ifstream in(std::filesystem::path(test_paths::TemplatesDir()) / ".." / "art" / "palette.json");
  auto palette = nlohmann::json::parse(in).at("ui");
  ASSERT_EQ(palette.size(), 10u);
  for (const auto& [name, hex] : palette.items()) {
    auto expected = engine::Color::Parse(hex.get<std::string>());
    auto actual = Theme::FindColor(name);
    ASSERT_TRUE(expected && actual) << name;
    EXPECT_EQ(engine::ui::ColorText(*actual), engine::ui::ColorText(*expected)) << name;
  }
}

TEST(Theme, GapsAreNamedOrCounted) {
  EXPECT_EQ(Theme::Gap("s"), 16);
  EXPECT_EQ(Theme::Gap("m"), 32);
  EXPECT_EQ(Theme::Gap("l"), 48);
  EXPECT_EQ(Theme::Gap("24"), 24);
  EXPECT_THROW(Theme::Gap("-4"), ArgumentError);
  EXPECT_THROW(Theme::Gap("4px"), ArgumentError);
}

}  // namespace
}  // namespace orbisk::ui_test

namespace orbisk::ui_test {

// A view-model for the widgets' own behaviour: a count its badge shows, an action its button calls.
struct BadgeModel : BindableBehaviour {
  static void Describe(engine::Members<BadgeModel>& members) {
    members.Property("Count", &BadgeModel::count)
        .Property("Shown", &BadgeModel::shown)
        .Action("Claim", &BadgeModel::Claim);
  }
  int count = 0, claims = 0;
  bool shown = true;
  void Claim() { ++claims; }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::BadgeModel)

namespace orbisk::ui_test {
namespace {

TEST_F(KitTemplates, ABadgeHiddenAtZeroComesBackWhenItsCountRises) {
  library.AddSource("Test/Badge", R"(<Column model="BadgeModel"><Badge id="badge" count="{Count}"/>
    <TextButton id="claim" tone="gold" text="Claim" click="Claim"/>
    <TextButton id="off" tone="gold" text="Off" click="Claim" interactable="false"/></Column>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Badge"), root);
  auto model = instance.root->GetComponent<BadgeModel>();
  auto badge = instance.root->GetComponentInChildren<Badge>();
  Frames(2);
  EXPECT_FALSE(badge->Enabled());
  model->count = 7;
  model->RaisePropertyChanged("Count");
  EXPECT_TRUE(badge->Enabled());
  EXPECT_EQ(badge->Text(), "7");

  auto buttons = instance.root->GetComponentsInChildren<KitButton>();
  ASSERT_EQ(buttons.size(), 2u);
  buttons[0]->Press();
  buttons[1]->Press();
  EXPECT_EQ(model->claims, 1);
  EXPECT_EQ(buttons[1]->State(), engine::ui::SelectionState::Disabled);
}

// A button that takes no tap draws the parts on its face grey and faint with it, its picture and its price as its
// label, and shows them live again when it takes taps again.
TEST_F(KitTemplates, AButtonOffDrawsItsLabelPictureAndPriceOff) {
  library.AddSource("Test/Off", R"(<Column><TextButton id="icon" tone="plain" text="Menu" icon="icon_menu"/>
    <PriceButton id="price" tone="gold" priceIcon="gold" price="50" text="Now"/></Column>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Off"), root);
  Frames(1);
  const auto looksOff = [](const engine::SceneObject& part) {
    const auto group = part.GetComponent<engine::ui::CanvasGroup>();
    return group && group->Greyscale() && group->Alpha() < 1;
  };
  for (auto& button : instance.root->GetComponentsInChildren<KitButton>()) {
    SCOPED_TRACE(button->Object().Name());
    std::vector<const engine::SceneObject*> parts{&button->label->Object()};
    if (button->iconImage) parts.push_back(&button->iconImage->Object());
    if (button->priceLine) parts.push_back(button->priceLine.Get());
    for (bool off : {true, false}) {
      button->SetInteractable(!off);
      Frames(1);
      for (const auto* part : parts) EXPECT_EQ(looksOff(*part), off) << part->Name();
    }
  }
}

// The chosen half of a pair of buttons (a gender, an alliance's admission, a rank) takes no tap but keeps its face and
// label, so that the choice made does not look as a choice that cannot be made.
TEST_F(KitTemplates, AChosenButtonTakesNoTapAndLooksAsItStands) {
  library.AddSource("Test/Chosen", R"(<Row><TextButton id="on" tone="green" text="Lord" chosen="true"/>
    <TextButton id="off" tone="green" text="Lady" interactable="false"/></Row>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Chosen"), root);
  Frames(1);
  auto buttons = instance.root->GetComponentsInChildren<KitButton>();
  ASSERT_EQ(buttons.size(), 2u);
  const auto faint = [](const KitButton& button) {
    const auto group = button.label->Object().GetComponent<engine::ui::CanvasGroup>();
    return group && group->Alpha() < 1;
  };
  auto& chosen = *buttons[0];
  auto& off = *buttons[1];
  EXPECT_FALSE(chosen.IsInteractable());
  EXPECT_FALSE(faint(chosen));
  EXPECT_EQ(&chosen.face->ShownSprite(), &chosen.face->GetSprite()) << "the chosen face shows its own picture";
  EXPECT_TRUE(faint(off));
  EXPECT_NE(&off.face->ShownSprite(), &off.face->GetSprite()) << "an off face shows the picture for off";
  chosen.SetChosen(false);
  Frames(1);
  EXPECT_TRUE(chosen.IsInteractable());
}

// A button that is its own view-model (a row of the HUD's resources) calls the action it carries.
TEST_F(KitTemplates, AButtonCallsTheActionOfTheModelOnItsOwnObject) {
  library.AddSource("Test/OwnModel", R"(<KitButton model="BadgeModel" click="Claim"/>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/OwnModel"), root);
  auto model = instance.root->GetComponent<BadgeModel>();
  auto button = instance.root->GetComponent<KitButton>();
  ASSERT_TRUE(model && button);
  Frames(1);
  button->Press();
  EXPECT_EQ(model->claims, 1);

  // A list's row made from it calls its own model, not the template's.
  auto copy = engine::SceneCloner::Clone(*instance.root, root);
  copy->SetActive(true);
  Frames(1);
  auto copied = copy->GetComponent<BadgeModel>();
  copied->claims = 0;
  copy->GetComponent<KitButton>()->Press();
  EXPECT_EQ(copied->claims, 1);
  EXPECT_EQ(model->claims, 1) << "the template's model was clicked by its copy";
  button->Press();
  EXPECT_EQ(model->claims, 2) << "the template lost its click to its copy";
}

// A list clones its row with whatever the row showed last, hidden elements included.
TEST_F(KitTemplates, AnElementHiddenInACopiedRowComesBackWhenItsValueTurns) {
  library.AddSource("Test/Row", R"(<Column model="BadgeModel"><Panel id="mark" active="{Shown}"/></Column>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Row"), root);
  auto model = instance.root->GetComponent<BadgeModel>();
  model->shown = false;
  model->RaisePropertyChanged("Shown");
  auto mark = instance.root->Children().front();
  ASSERT_FALSE(mark->ActiveSelf());

  auto copy = engine::SceneCloner::Clone(*instance.root, root);
  auto copied = copy->GetComponent<BadgeModel>();
  auto copiedMark = copy->Children().front();
  ASSERT_FALSE(copiedMark->ActiveSelf());
  for (bool shown : {true, false, true}) {
    copied->shown = shown;
    copied->RaisePropertyChanged("Shown");
    EXPECT_EQ(copiedMark->ActiveSelf(), shown);
  }
  EXPECT_FALSE(mark->ActiveSelf()) << "the original row keeps its own state";
  model->shown = true;
  model->RaisePropertyChanged(BindableBehaviour::All);
  EXPECT_TRUE(mark->ActiveSelf());
}

// A binder of its own in a row or a column takes no slot there: the row's room goes to what it shows.
TEST_F(KitTemplates, ABinderOfItsOwnTakesNoRoomInItsRowOrColumn) {
  library.AddSource("Test/Binders", R"(<Column model="BadgeModel" width="400" gap="32" pad="0" fit="true">
    <Row id="row" width="400" height="10" gap="32" pad="0">
      <Panel id="a" height="10" flex="1"/>
      <Panel id="b" height="10" flex="1"/>
      <SceneObjectEnableBinder member="Shown" sceneObject="#b"/>
      <SceneObjectEnableBinder member="Shown" sceneObject="#a"/>
    </Row>
    <Panel id="below" height="10"/>
    <SceneObjectEnableBinder member="Shown" sceneObject="#below"/>
  </Column>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Binders"), root);
  auto model = instance.root->GetComponent<BadgeModel>();
  model->shown = true;
  model->RaisePropertyChanged("Shown");
  Frames(2);
  const auto rect = [&](std::string_view path) { return instance.root->FindChild(path)->Transform().WorldRect(); };
  EXPECT_NEAR(rect("row/a").width, 184, 0.5f);
  EXPECT_NEAR(rect("row/b").width, 184, 0.5f);
  EXPECT_NEAR(rect("row/b").Right(), rect("row").Right(), 0.5f);
  EXPECT_NEAR(instance.root->Transform().WorldRect().height, 10 + 32 + 10, 0.5f);
}

// A column short of height goes on in further columns on its wrap side, its first children in the first column and
// hidden ones taking no place; one with room stays a single column.
TEST_F(KitTemplates, AColumnShortOfHeightGoesOnInFurtherColumnsTowardsItsSide) {
  struct Case {
    float height;
    std::string side;
    std::set<int> hidden;
    // The column and the place in it of each shown child, counted from the first column.
    std::vector<std::pair<int, int>> places;
  } cases[] = {
      {800, "left", {}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}},
      {350, "left", {}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
      {350, "right", {}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
      {350, "right", {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
  };
  constexpr float kWidth = 80, kHeight = 100, kGap = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.height) + " " + c.side + " hiding " + std::to_string(c.hidden.size()));
    std::string children;
    for (int i = 0; i < 7; ++i)
      children += "<Panel id=\"b" + std::to_string(i) + "\" width=\"80\" height=\"100\"" +
                  (c.hidden.contains(i) ? " active=\"false\"" : "") + "/>";
    library.AddSource("Test/Wrapped", R"(<Row width="1000" height=")" + std::to_string(c.height) +
                                          R"(" gap="0" pad="0" align="top" childForceExpandWidth="false">
      <Column id="side" look="hud" gap="10" pad="0" flex="0" wrap=")" +
                                          c.side + R"(">)" + children + R"(</Column>
    </Row>)");
    auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Wrapped"), root);
    Frames(3);
    const auto side = instance.root->FindChild("side");
    const Rect whole = side->Transform().WorldRect();
    const int columns = c.places.back().first + 1;
    EXPECT_NEAR(whole.width, columns * kWidth + (columns - 1) * kGap, 0.5f);
    std::size_t shown = 0;
    for (int i = 0; i < 7; ++i) {
      if (c.hidden.contains(i)) continue;
      ASSERT_LT(shown, c.places.size());
      const auto [column, place] = c.places[shown++];
      const Rect own = side->FindChild("b" + std::to_string(i))->Transform().WorldRect();
      // Further columns stand on the wrap side of the first.
      const int slot = c.side == "left" ? columns - 1 - column : column;
      EXPECT_NEAR(own.x - whole.x, slot * (kWidth + kGap), 0.5f) << "child " << i;
      EXPECT_NEAR(own.width, kWidth, 0.5f) << "child " << i;
      EXPECT_NEAR(own.height, kHeight, 0.5f) << "child " << i;
      EXPECT_NEAR(whole.Top() - own.Top(), place * (kHeight + kGap), 0.5f) << "child " << i;
    }
    EXPECT_EQ(shown, c.places.size());
    // Its look backs its children and leaves out the foot of a shorter last column, which takes no taps either.
    const auto panel = side->GetComponent<Panel>();
    ASSERT_TRUE(panel);
    for (int i = 0; i < 7; ++i)
      if (!c.hidden.contains(i))
        EXPECT_TRUE(
            panel->IsRaycastLocationValid(side->FindChild("b" + std::to_string(i))->Transform().WorldRect().Center()));
    const int last = c.side == "left" ? 0 : columns - 1;
    const Vector2 foot{whole.x + last * (kWidth + kGap) + kWidth / 2, whole.y + 1};
    const bool shorter = std::ranges::count_if(c.places, [&](auto p) { return p.first == columns - 1; }) <
                         std::ranges::count_if(
                             c.places, [](auto p) { return p.first == 0; });
    EXPECT_EQ(panel->IsRaycastLocationValid(foot), !shorter) << "the foot of the last column";
    EXPECT_EQ(panel->Pieces().size(), shorter ? 2u : 0u);
    instance.root->Destroy();
    Frames(1);
  }
}

// A row keeps its middle child in the middle of the screen while the flexible children beside it have room to give,
// and beside its neighbours by as much as they need when they have not.
TEST_F(KitTemplates, ARowKeepsItsMiddleChildCentredAsFarAsItsNeighboursLeaveRoom) {
  Frames(1);
  const float screen = root->Transform().WorldRect().width;
  for (const float fixed : {100.0f, screen / 2}) {
    SCOPED_TRACE(fixed);
    library.AddSource("Test/Middle", R"(<Row stretch="true" gap="0" pad="0" middle="2">
      <Panel id="fixed" width=")" + std::to_string(fixed) +
                                         R"(" height="10"/>
      <Panel id="a" height="10" flex="1"/>
      <Panel id="kept" width="100" height="10"/>
      <Panel id="b" height="10" flex="1"/>
    </Row>)");
    auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Middle"), root);
    Frames(3);
    const auto rect = [&](std::string_view path) { return instance.root->FindChild(path)->Transform().WorldRect(); };
    EXPECT_NEAR(rect("kept").Center().x, std::max(screen / 2, fixed + 50), 0.5f);
    EXPECT_NEAR(rect("kept").width, 100, 0.5f);
    // Nothing overlaps and the row stays whole.
    EXPECT_NEAR(rect("a").x, rect("fixed").Right(), 0.5f);
    EXPECT_NEAR(rect("kept").x, rect("a").Right(), 0.5f);
    EXPECT_NEAR(rect("b").x, rect("kept").Right(), 0.5f);
    EXPECT_NEAR(rect("b").Right(), screen, 0.5f);
    instance.root->Destroy();
    Frames(1);
  }
}

// The buttons with words of one row stand alike whatever their words: as wide as the widest asks, or sharing alike
// the room its other children leave where one of them is flexible. A picture's button and a button alone keep their
// own width.
TEST_F(KitTemplates, TheButtonsWithWordsOfARowStandAlike) {
  struct Case {
    std::string name, children;
    // Whether buttons a and b stand alike, and the width they share (none: as wide as the longer words ask).
    bool alike;
    float width;
  } cases[] = {
      {"fixed", R"(<TextButton id="a" text="Go"/><TextButton id="b" text="Send the whole army"/>)", true, -1},
      {"flexible beside a fixed part",
       R"(<Panel width="200" height="10"/><TextButton id="a" text="Go" flex="1"/>)"
       R"(<TextButton id="b" text="Send the whole army"/>)",
       true, (1200 - 200 - 2 * 32) / 2.0f},
      {"one with words beside a picture's",
       R"(<TextButton id="a" text="Send the whole army"/><IconButton id="b" icon="icon_close"/>)", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    library.AddSource("Test/Buttons", R"(<Row width="1200" height="200" gap="32" pad="0">)" + c.children + "</Row>");
    auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Buttons"), root);
    Frames(3);
    const auto rect = [&](std::string_view path) { return instance.root->FindChild(path)->Transform().WorldRect(); };
    const float a = rect("a").width, b = rect("b").width;
    if (c.alike) {
      EXPECT_NEAR(a, b, 0.5f);
      if (c.width > 0) EXPECT_NEAR(a, c.width, 0.5f);
      // As wide as the longer words ask.
      EXPECT_GT(a, 400);
    } else {
      EXPECT_NEAR(b, 96, 0.5f) << "the picture's button keeps its square";
      EXPECT_GT(a, 400);
    }
    EXPECT_LE(rect("b").Right(), instance.root->Transform().WorldRect().Right() + 0.5f) << "the row stays whole";
    instance.root->Destroy();
    Frames(1);
  }
}

// A bar that takes its width from its row after its value was set shows its fill, as long as its value asks.
// A picture that keeps its shape draws as large as its room holds, in its middle; without, it fills the room.
TEST_F(KitTemplates, AnIconThatKeepsItsShapeDrawsItsPictureInTheMiddleOfItsRoom) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "stretched");
    const std::string name = keep ? "Test/ShapeKept" : "Test/ShapeStretched";
    library.AddSource(name, std::string(R"(<Panel color="#00000000" width="400" height="200">
      <Icon id="picture" sprite="button_gold_normal" stretch="true" keepShape=")") +
                                (keep ? "true" : "false") + R"("/></Panel>)");
    auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(name), root);
    Frames(1);
    const engine::Image image = Draw(kPhone);
    const float unit = canvas->Scale().pixelsPerUnit;
    const Rect room = instance.root->Transform().WorldRect();
    const int row = image.Height() - static_cast<int>(std::lround(room.Center().y * unit));
    const engine::Color back = image.ColorAt(static_cast<int>(room.x * unit) - 4, row);
    int drawn = 0, first = -1;
    for (int x = static_cast<int>(room.x * unit); x < static_cast<int>(room.Right() * unit); ++x) {
      const engine::Color seen = image.ColorAt(x, row);
      if (std::abs(seen.r - back.r) + std::abs(seen.g - back.g) + std::abs(seen.b - back.b) < 0.02f) continue;
      if (first < 0) first = x;
      ++drawn;
    }
    // The gold face is 96 by 80: kept, it stands 240 wide in the room's height of 200.
    EXPECT_NEAR(drawn, (keep ? 240 : 400) * unit, 3);
    EXPECT_NEAR(first - room.x * unit, keep ? 80 * unit : 0, 3) << "in the middle of its room";
    instance.root->Destroy();
    Frames(1);
  }
}

TEST_F(KitTemplates, ABarLaidOutAfterItsValueShowsItsFill) {
  library.AddSource("Test/Bars", R"(<Row width="0" height="12" gap="0" pad="0">
    <Bar id="bar" flex="1"/>
  </Row>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Bars"), root);
  Frames(1);
  // As a binding sets it: before the row has its width.
  instance.root->FindChild("bar")->GetComponent<Bar>()->SetValue(0.25f);
  instance.root->Transform().SetSize({400, 12});
  Frames(2);
  const auto fill = instance.root->FindChild("bar/fill");
  ASSERT_TRUE(fill);
  EXPECT_TRUE(fill->ActiveSelf());
  EXPECT_NEAR(fill->Transform().WorldRect().width, 100, 0.5f);
}

// A bar lower than the theme's keeps its ends round, together as wide as it is high: a share as long as they are
// shows at its length, a shorter one as long as the ends, none at all stays hidden, and a bar of the theme's height
// keeps the art's ends.
TEST_F(KitTemplates, AThinBarsEndsShrinkWithIt) {
  struct Case {
    int height;
    float value;
    float fill;  // the fill's width on a track 226 wide; 0 when hidden
  } cases[] = {{12, 0.1f, 23}, {12, 0.04f, 12}, {24, 0.1f, 24}, {24, 0.11f, 25}, {12, 0, 0}};
  for (const Case& c : cases) {
    const std::string name = "Test/Bars" + std::to_string(c.height) + "_" + std::to_string(c.value);
    const std::string height = std::to_string(c.height);
    const std::string element = R"(<Bar id="bar" flex="1" height=")" + height + R"("/>)";
    library.AddSource(name, R"(<Row width="0" height=")" + height + R"(" gap="0" pad="0">)" + element + "</Row>");
    auto instance = engine::TemplateInstantiator::Instantiate(*library.Load(name), root);
    const auto bar = instance.root->FindChild("bar")->GetComponent<Bar>();
    instance.root->Transform().SetSize({226, static_cast<float>(c.height)});
    bar->SetValue(c.value);
    Frames(1);
    const auto fill = instance.root->FindChild("bar/fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->ActiveSelf(), c.fill > 0) << c.height << " " << c.value;
    if (c.fill > 0) EXPECT_NEAR(fill->Transform().WorldRect().width, c.fill, 0.5f) << c.height << " " << c.value;
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::ui::Image>()->BorderScale(), c.height / Theme::kBarHeight);
    EXPECT_FLOAT_EQ(bar->BorderScale(), c.height / Theme::kBarHeight) << "the track's ends as the fill's";
    instance.root->Destroy();
    Frames(1);
  }
}

// A running timer's bar moves in every frame by less than a unit: its fill stays where it stands, and its drawing kept,
// until its end has moved a whole unit; the ends are exact whatever the track's width.
TEST_F(KitTemplates, ABarsFillMovesByWholeUnits) {
  library.AddSource("Test/Bars", R"(<Row width="0" height="12" gap="0" pad="0">
    <Bar id="bar" flex="1"/>
  </Row>)");
  auto instance = engine::TemplateInstantiator::Instantiate(*library.Load("Test/Bars"), root);
  instance.root->Transform().SetSize({400.4f, 12});
  Frames(1);
  const auto bar = instance.root->FindChild("bar")->GetComponent<Bar>();
  const auto fill = instance.root->FindChild("bar/fill");
  ASSERT_TRUE(bar && fill);
  const float track = bar->Transform().WorldRect().width;
  ASSERT_NEAR(track, 400.4f, 0.01f);
  bar->SetValue(0.5f);
  Frames(1);
  const std::uint64_t drawn = fill->DrawVersionOwn();
  const float half = fill->Transform().WorldRect().width;
  EXPECT_NEAR(half, 200, 0.01f);
  struct Case {
    float value, width;
    bool moved;
  } cases[] = {{0.5f + 0.3f / track, half, false},
               {0.5f + 0.7f / track, 201, true},
               {0.5f + 1.2f / track, 201, false},
               {1, track, true},
               {0.999f, 400, true},
               {0, 0, true}};
  for (const Case& c : cases) {
    const std::uint64_t before = fill->DrawVersionOwn();
    bar->SetValue(c.value);
    Frames(1);
    EXPECT_NEAR(fill->Transform().WorldRect().width, c.width, 0.01f) << c.value;
    EXPECT_EQ(fill->DrawVersionOwn() != before, c.moved) << c.value;
  }
  EXPECT_NE(fill->DrawVersionOwn(), drawn);
  instance.root->Destroy();
  Frames(1);
}

TEST(KitBar, TheValueStaysBetweenTheEnds) {
  struct Case {
    float given, kept;
  } cases[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    Bar bar;
    bar.SetValue(c.given);
    EXPECT_EQ(bar.Value(), c.kept) << c.given;
  }
}

}  // namespace
}  // namespace orbisk::ui_test
