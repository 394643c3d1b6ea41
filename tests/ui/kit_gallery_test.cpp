// The kit and the shared dialogs laid out at a phone's and a PC's size and drawn offscreen into
// build/screens/<phone|pc>/<name>.png, to be looked at beside the sketches of the look. The pictures are also
// checked for what must never be on screen: a term key, a {0}, a missing picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ref.h"
#include "engine/render/render_target.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "kit_fixture.h"
#include "protocol/messages.h"
#include "support/build_paths.h"
#include "ui/frames/ui_root.h"
#include "ui/ok_content.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"
#include "ui/yes_no_content.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;

// Every piece of the kit on one page, the way a screen would write it.
constexpr const char* kKitPage = R"(
<Column look="window" pad="l" gap="m" inset="m">
  <Label text="The widget kit" style="title" tone="gold"/>
  <Label text="Body text wraps inside its column at size 36, in the theme's own colour." style="body" tone="text"/>
  <Label text="Small text, dim: a caption or a hint under a line." style="small" tone="dim"/>
  <Row gap="s">
    <TextButton id="normal" tone="gold" text="Gold" flex="1"/>
    <TextButton tone="green" text="Green" flex="1"/>
    <TextButton tone="red" text="Red" flex="1"/>
    <TextButton tone="blue" text="Blue" flex="1"/>
    <TextButton tone="plain" text="Plain" flex="1"/>
  </Row>
  <Row gap="s">
    <TextButton tone="green" text="Normal" flex="1"/>
    <TextButton id="hovered" tone="green" text="Hover" flex="1"/>
    <TextButton id="pressed" tone="green" text="Pressed" flex="1"/>
    <TextButton tone="green" text="Disabled" interactable="false" flex="1"/>
  </Row>
  <Row gap="m">
    <PriceButton tone="gold" priceIcon="gold" price="1 180" text="Upgrade now" flex="1"/>
    <PriceButton tone="green" priceIcon="time" price="7 h 45 min" text="Upgrade" flex="1"/>
  </Row>
  <InfoCard>
    <Icon sprite="wood" width="80" height="80"/>
    <Column flex="1" gap="0">
      <Label text="Wood" style="strong" tone="text"/>
      <Label text="98 200 / 112 000" style="small" tone="red"/>
    </Column>
    <TextButton tone="blue" text="Get more"/>
  </InfoCard>
  <InfoCard look="selected">
    <Icon sprite="stone" width="80" height="80"/>
    <Column flex="1" gap="s">
      <Label text="Stone 41 000 / 38 500" style="strong" tone="text"/>
      <Bar value="0.7" fillTone="gold"/>
    </Column>
    <Badge count="3"/>
    <IconButton tone="plain" icon="icon_info"/>
  </InfoCard>
  <Row gap="m" height="96">
    <Label text="Share" style="body" tone="dim" width="160"/>
    <ValueSlider value="0.6" flex="1"/>
    <Badge look="level" text="12" width="72"/>
  </Row>
  <TextInput text="Kingdom of Aldric"/>
  <Row gap="m">
    <Bar value="0.35" fillTone="green" flex="1"/>
    <Bar value="1" fillTone="blue" flex="1"/>
    <Bar value="0" fillTone="red" flex="1"/>
  </Row>
  <Row gap="m" height="300">
    <Column look="raised" flex="1"><LoadingState/></Column>
    <Column look="raised" flex="1"><EmptyState icon="icon_mail" term="Nothing_Here"/></Column>
  </Row>
</Column>)";

class KitGallery : public KitTest {
 protected:
  // Hides the four-argument Save of KitTest, so a test names only the picture, the layout and the
  // file. With kPhone and "kit" the picture goes to phone/kit.png under the screens root.
  void Save(const engine::Image& picture, const Layout& layout, const std::string& name) {
    // The class name has to be written out: a plain Save here finds only this three-argument one.
    KitTest::Save(picture, layout, name, test_paths::ScreensRoot());
    std::printf("%s/%s/%s.png\n", test_paths::ScreensRoot(), layout.name, name.c_str());
  }
};

TEST_F(KitGallery, TheKitAtBothSizes) {
  // Added once, since the same source serves both layouts; each pass of the loop makes fresh
  // objects from it.
  library.AddSource("Gallery/Kit", kKitPage);
  for (const Layout& layout : {kPhone, kPc}) {
    // Has to come before the page is made and laid out, because it sets the build kind, the
    // viewport and the canvas scale that the sizes follow from.
    UseLayout(layout);
    auto page = engine::TemplateInstantiator::Instantiate(*library.Load("Gallery/Kit"), root);
    // These frames run with the draw pass off. They settle the layout, which CentreOf needs: it
    // reads world rectangles, and a button not yet placed would give the pointer a wrong spot.
    Frames(3);
    engine::ui::LayoutRebuilder::RunPending(stage);
    // Looks a button up by its object's name, which is the id in the page. The result is used
    // without a check, so the ids "hovered" and "pressed" must stay in kKitPage.
    auto find = [&](const char* id) {
      for (auto& button : page.root->GetComponentsInChildren<KitButton>())
        if (button->Object().Name() == id) return button;
      return Handle<KitButton>();
    };
    // The hover and the press go to two different buttons and both last through the drawing, so
    // one picture shows both states beside the normal and the disabled face.
    input.Hover(CentreOf(find("hovered")->Object()));
    input.Down(CentreOf(find("pressed")->Object()), 2);
    // Draw steps three more frames before it reads the target, so the buttons have time to take on
    // their new states. It must stay between Down and Up.
    Save(Draw(layout), layout, "kit");
    // The press ends outside the screen, away from the button it began on, and the hover leaves
    // too. The stage and its input serve both layouts, so a pointer left behind would carry over
    // into the PC's picture.
    input.Up({-10, -10}, 2);
    input.Hover({-10, -10});
    ExpectCleanTexts(page.root);
    // Both layouts share one root canvas: a phone page left standing would be drawn in the PC's
    // picture as well. The texts are read before this, while the labels still exist.
    page.root->Destroy();
    Frames(1);
  }
  // Nothing clears the recorded names between the layouts, so one check at the end covers both.
  ExpectNothingMissing();
}

TEST_F(KitGallery, TheSharedDialogsAtBothSizes) {
  for (const Layout& layout : {kPhone, kPc}) {
    UseLayout(layout);
    // The root gets the same kind that UseLayout has just set for the game, so the two agree on
    // which build is shown.
    auto ui = FullCanvasUi(layout.kind);
    Frames(2);
    ui->OpenPopup(PopupId::YesNoDialogPopUp,
                  YesNoContent::Data{.content = "Demolish the Farm? Its level and what it holds are lost for good."});
    // Twelve frames of 1/30 s give the popup 0.4 s of stage time before it is drawn. The step is
    // fixed, so the pictures do not depend on how fast the machine runs.
    Frames(12);
    Save(Draw(layout), layout, "YesNoDialogPopUp");
    ExpectCleanTexts(ui->ObjectHandle());
    // The question has to be gone before the next dialog opens, or both would stand in the second
    // picture.
    ui->Manager().Back();
    Frames(12);
    ui->OpenPopup(PopupId::OkDialogPopUp,
                  OkContent::Data{.content = "The march to Farm 4 has arrived. Your troops are gathering food.",
                                  .disableCloseButton = false});
    Frames(12);
    Save(Draw(layout), layout, "OkDialogPopUp");
    ExpectCleanTexts(ui->ObjectHandle());
    // The second dialog is still open here and goes with the whole UI, so it needs no Back of its
    // own.
    ui->Object().Destroy();
    Frames(1);
  }
  ExpectNothingMissing();
}

// A page of two tabs in the window frame, over which a popup opens: the frame's title and tab bars, a list of cards
// and the price buttons, then the shade of a popup over all of it.
TEST_F(KitGallery, AWindowOfTabsAndAPopupOverIt) {
  // The window and its tabs are written here, so the picture depends on this text and not on the
  // game's own academy page. The title keys must still be real terms, as an unknown one would be
  // recorded and fail the test at its end.
  library.AddSource("Windows/Academy", R"(<GenericWindow titleKey="Message_Title" stretch="true"/>)");
  // The tabs not shown need pages too, under both the plain name and the Windows one, as the loop
  // below builds the window for both kinds.
  for (const char* path : {"Tabs/Academy/ResearchCategoriesTab", "Tabs/Academy/ResearchCategoriesWindowsTab"}) {
    library.AddSource(path, R"(<PlainTab titleKey="No" below="216"/>)");
  }
  const char* generalTab = R"(
<PlainTab titleKey="Yes" below="216">
  <Column look="panel" stretch="true" pad="m" gap="s">
    <InfoCard><Icon sprite="food" width="80" height="80"/>
      <Column flex="1" gap="0"><Label text="Food" style="strong" tone="text"/>
        <Label text="124 500 / 86 000" style="small" tone="dim"/></Column>
      <Icon sprite="icon_check" width="64" height="64"/></InfoCard>
    <InfoCard look="error"><Icon sprite="wood" width="80" height="80"/>
      <Column flex="1" gap="0"><Label text="Wood" style="strong" tone="text"/>
        <Label text="98 200 / 112 000" style="small" tone="red"/></Column>
      <TextButton tone="blue" text="Get more"/></InfoCard>
    <InfoCard><Icon sprite="iron" width="80" height="80"/>
      <Column flex="1" gap="s"><Label text="Iron 12 800 / 9 000" style="strong" tone="text"/>
        <Bar value="0.45" fillTone="green"/></Column>
      <Badge count="7"/></InfoCard>
    <Row gap="m">
      <PriceButton tone="gold" priceIcon="gold" price="1 180" text="Upgrade now" flex="1"/>
      <PriceButton tone="green" priceIcon="time" price="7 h 45 min" text="Upgrade" flex="1"/>
    </Row>
  </Column>
</PlainTab>)";
  // The PC build shows the wide variant of the tab: the same page here.
  library.AddSource("Tabs/GeneralInfoTab", generalTab);
  library.AddSource("Tabs/GeneralInfoWindowsTab", generalTab);
  for (const Layout& layout : {kPhone, kPc}) {
    UseLayout(layout);
    // UnbuiltScreens goes through FullCanvasUi to the constructor of UIRoot; the dialogs' test,
    // which opens no window, passes nothing there.
    auto ui = FullCanvasUi(layout.kind, UnbuiltScreens{});
    Frames(2);
    // The information tab is offered only with something to show: a place's id, here none, which it leaves blank.
    ui->GetTab(WindowId::Academy, 0)->Open(Ref<CityCellId>());
    Frames(12);
    Save(Draw(layout), layout, "Window");
    ExpectCleanTexts(ui->ObjectHandle());
    // The window stays open under the question, with no Back in between, because the second
    // picture is meant to show both.
    ui->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "Upgrade the Citadel to level 13?"});
    Frames(12);
    // A name of its own keeps the first picture: each layout leaves Window.png and
    // WindowUnderPopup.png in its folder.
    Save(Draw(layout), layout, "WindowUnderPopup");
    ui->Object().Destroy();
    Frames(1);
  }
  ExpectNothingMissing();
}

}  // namespace
}  // namespace orbisk::ui_test
