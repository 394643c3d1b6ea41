// The framework's smaller pieces: icons from the icon helpers on kit images and through the image binders, the
// periodic rebinder, and the binders that tie a world sprite to the canvas and the canvas group above it.
#include <gtest/gtest.h>

#include <string>

#include "assets/atlas/async_sprite.h"
#include "assets/resources/async_image_utils.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/world_sprite.h"
#include "ui/binders/scene_material_binders.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/periodic_rebinder.h"
#include "ui/fades/pc_full_screen_button.h"
#include "ui/widgets/panel.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

// A game picture as the icon helpers hand it out, and a count of reads.
struct PictureModel : BindableBehaviour {
  static void Describe(engine::Members<PictureModel>& members) {
    members.Property("Picture", [](const PictureModel& self) { return self.picture; })
        .Property("Count", [](const PictureModel& self) {
          ++self.reads;
          return std::to_string(self.reads);
        });
  }
  assets::AsyncSprite* picture = nullptr;
  mutable int reads = 0;
};

// Moves its object back to the view's origin in its late update, as a scroll view's coast moves its content.
struct LateMover : engine::Component {
  static void Describe(engine::Members<LateMover>&) {}
  bool armed = false;

 protected:
  void OnLateUpdate() override {
    if (!armed) return;
    armed = false;
    Object().Transform().SetAnchoredPosition({0, 0});
  }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::PictureModel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::LateMover)

namespace orbisk::ui_test {
namespace {

struct FrameworkPieces : UiTest {
  engine::TemplateLibrary library{"/nonexistent"};
  engine::TemplateInstance instance;
  engine::Handle<PictureModel> model;
  assets::AsyncSprite wood{Lifetime::Eternal(), "wood"};

  void Make(const std::string& body) {
    library.AddSource("Panel", "<SceneObject model=\"PictureModel\">" + body + "</SceneObject>");
    instance = engine::TemplateInstantiator::Instantiate(*library.Load("Panel"));
    model = instance.root->GetComponent<PictureModel>();
  }
  engine::Handle<engine::ui::Image> ImageAt(const std::string& path) const {
    return instance.root->FindChild(path)->GetComponent<engine::ui::Image>();
  }
};

TEST_F(FrameworkPieces, IconHelpersPicturesReachKitIconsAndImageBinders) {
  Make(R"(<Icon id="kit" picture="{Picture}"/>
          <Image id="plain"><ImageBinder member="Picture"/></Image>
          <Image id="async"><AsyncImageBinder member="Picture"/></Image>)");
  model->picture = &wood;
  model->RebindAll();
  for (const char* path : {"kit", "plain", "async"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(assets::AsyncImageUtils::GetSprite(ImageAt(path)), &wood);
  }
  model->picture = nullptr;
  model->RebindAll();
  EXPECT_EQ(assets::AsyncImageUtils::GetSprite(ImageAt("kit")), nullptr);
}

TEST_F(FrameworkPieces, APeriodicRebinderRefreshesItsElementOncePerPeriodWithoutDrift) {
  Make(R"(<Text id="count" text="{Count}"><PeriodicRebinder periodSeconds="1"/></Text>)");
  Frame();
  const int first = model->reads;
  for (int i = 0; i < 75; ++i) Frame(0.1);  // 7.5 s
  EXPECT_EQ(model->reads - first, 7);
  const int stalled = model->reads;
  stage.Step(3.05);  // a stall of three periods: caught up one a frame
  Frame(0.01);
  Frame(0.01);
  EXPECT_EQ(model->reads - stalled, 3);
}

// Each frame asks for the frame of the next period, the one that rebinds too: where the rebind changed nothing on the
// screen, the loop would otherwise sleep past the next second.
TEST_F(FrameworkPieces, APeriodicRebinderAsksForItsNextPeriodEvenAsItRebinds) {
  Make(R"(<Text id="count" text="{Count}"><PeriodicRebinder periodSeconds="1"/></Text>)");
  Frame();
  int rebinds = 0;
  for (int i = 0; i < 12; ++i) {
    const int before = model->reads;
    Frame(0.25);
    const auto wake = stage.NextWake();
    ASSERT_TRUE(wake) << i;
    if (model->reads != before) {
      ++rebinds;
      EXPECT_GT(*wake, 0.9) << i;  // a period on
    } else {
      EXPECT_LT(*wake, 0.8) << i;
    }
  }
  EXPECT_EQ(rebinds, 3);
}

// Out of its view (below a mask, as a row scrolled away) the element is not rebound and asks for no frame; the first
// frame that finds it in view again rebinds it, and its periods go on from there. A coast that brings it back moves
// it after the frame's updates: the rebind owed comes in that very frame, before it is drawn, not a frame later with
// the old count on the screen.
TEST_F(FrameworkPieces, APeriodicRebinderOutOfItsViewWaitsUntilItShowsAgain) {
  Make(R"(<Panel id="view" model="Mask"><Text id="count" text="{Count}" with="LateMover">
            <PeriodicRebinder periodSeconds="1"/></Text></Panel>)");
  const auto view = instance.root->FindChild("view");
  const auto count = instance.root->FindChild("view/count");
  ASSERT_TRUE(view && count);
  view->Transform().SetSize({100, 100});
  count->Transform().SetSize({50, 20});
  Frame();
  const int first = model->reads;
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_EQ(model->reads - first, 2) << "in view, once a second";

  count->Transform().SetAnchoredPosition({0, -500});
  const int away = model->reads;
  for (int i = 0; i < 30; ++i) Frame(0.1);
  EXPECT_EQ(model->reads, away) << "out of view, nothing is rebound";
  EXPECT_FALSE(stage.NextWake()) << "and no frame is asked for";

  count->Transform().SetAnchoredPosition({0, 0});
  Frame(0.01);
  EXPECT_EQ(model->reads, away + 1) << "back in view, it catches up at once";
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(model->reads, away + 2) << "and goes on a second later";

  count->Transform().SetAnchoredPosition({0, -500});
  for (int i = 0; i < 30; ++i) Frame(0.1);
  const int awayAgain = model->reads;
  const auto text = count->GetComponent<engine::ui::Text>();
  const std::string stale = text->GetText();
  count->GetComponent<LateMover>()->armed = true;
  Frame(0.01);
  EXPECT_EQ(model->reads, awayAgain + 1) << "brought back late in the frame, it is rebound in that frame";
  EXPECT_NE(text->GetText(), stale);
  Frame(0.01);
  EXPECT_EQ(model->reads, awayAgain + 1) << "and once only";
}

// Written at a window's root, it reaches the countdowns under it, but not a row with a view-model of its own nor what a
// hidden panel holds.
TEST_F(FrameworkPieces, APeriodicRebinderAtTheRootRefreshesTheElementsUnderIt) {
  Make(R"(<PeriodicRebinder periodSeconds="1"/>
          <Column><Row><Text id="count" text="{Count}"/></Row></Column>
          <Column active="false"><Text text="{Count}"/></Column>
          <SceneObject id="row" model="PictureModel"><Text text="{Count}"/></SceneObject>)");
  Frame();
  const auto row = instance.root->FindChild("row")->GetComponent<PictureModel>();
  const int first = model->reads;
  const int rowFirst = row->reads;
  for (int i = 0; i < 30; ++i) Frame(0.1);  // 3 s
  EXPECT_EQ(model->reads - first, 3) << "one countdown under the root, once a second";
  EXPECT_EQ(row->reads, rowFirst) << "the row's own view-model is left to the row";
}

TEST_F(FrameworkPieces, AWorldSpriteTakesItsCanvassLayerAndFadesWithItsGroup) {
  auto canvasObject = engine::SceneObject::CreateRect("Canvas");
  auto canvas = canvasObject->AddComponent<engine::ui::Canvas>();
  canvas->SetSortingLayer(engine::ui::SortingLayer::Popups);
  canvas->SetSortingOrder(7);
  auto group = canvasObject->AddComponent<engine::ui::CanvasGroup>();
  auto figure = engine::SceneObject::Create("Figure", canvasObject);
  auto sprite = figure->AddComponent<engine::WorldSprite>();
  sprite->EditMaterial().Set("tint", engine::Color{0.5f, 0.25f, 1, 1});
  figure->AddComponent<RendererSortingLayerBinder>();
  figure->AddComponent<CanvasGroupAlfaToMaterialBinder>();
  Frame();
  EXPECT_EQ(sprite->Layer(), static_cast<int>(engine::ui::SortingLayer::Popups));
  EXPECT_EQ(sprite->Order(), 7);
  group->SetAlpha(0.4f);
  Frame();
  EXPECT_FLOAT_EQ(sprite->GetMaterial().Tint().a, 0.4f);
  EXPECT_FLOAT_EQ(sprite->GetMaterial().Tint().g, 0.25f) << "the colour stays";
}

TEST_F(FrameworkPieces, TheFullScreenHintShowsOnceAtTheFirstActsTutorials) {
  std::function<void()> tutorialStarts;
  std::string act = "2";
  PCFullScreenButton::PlugTutorial(
      {.listenTutorialStart = [&](const Lifetime&,
                                  std::function<void()> started) { tutorialStarts = std::move(started); },
       .currentActId = [&] { return act; }});
  auto arrowTemplate = engine::SceneObject::CreateRect("Arrow");
  arrowTemplate->SetActive(false);
  arrowTemplate->AddComponent<TutorialFullScreenArow>();
  auto buttonObject = engine::SceneObject::CreateRect("FullScreen");
  buttonObject->SetActive(false);  // as a template builds it: every field set before the first callback
  auto image = engine::SceneObject::CreateRect("Image", buttonObject)->AddComponent<engine::ui::Image>();
  auto button = buttonObject->AddComponent<PCFullScreenButton>();
  button->imageButton = image;
  button->tutorialArrow = arrowTemplate->GetComponent<TutorialFullScreenArow>();
  buttonObject->SetActive(true);
  Frame();
  EXPECT_TRUE(image->Object().Children().empty()) << "not the first act";
  act = "1";
  ASSERT_TRUE(tutorialStarts);
  tutorialStarts();
  ASSERT_EQ(image->Object().Children().size(), 1u);
  EXPECT_FALSE(button->canShowTutorialArrow);
  tutorialStarts();
  EXPECT_EQ(image->Object().Children().size(), 1u) << "once per button";
  image->Object().Children().front()->GetComponent<TutorialFullScreenArow>()->OnButtonClick();
  Frame();
  EXPECT_TRUE(image->Object().Children().empty());
  PCFullScreenButton::PlugTutorial({});
}

}  // namespace
}  // namespace orbisk::ui_test
