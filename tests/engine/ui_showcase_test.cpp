// One scene with every control, laid out by groups and drawn at a PC and a phone size into pictures to look at
// (ui_showcase_pc.png, ui_showcase_phone.png in ORBISK_SCREENS_DIR or the temporary folder).
#include <cstdio>

#include "engine/render/render_target.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_draw_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

constexpr Color kInk{0.078f, 0.094f, 0.122f, 1}, kPanel{0.122f, 0.149f, 0.188f, 1}, kRaised{0.169f, 0.208f, 0.259f, 1},
    kLine{0.275f, 0.325f, 0.416f, 1}, kCream{0.953f, 0.918f, 0.843f, 1}, kDim{0.663f, 0.694f, 0.741f, 1},
    kGold{0.886f, 0.706f, 0.353f, 1}, kGreenTone{0.31f, 0.604f, 0.29f, 1}, kRedTone{0.784f, 0.314f, 0.247f, 1},
    kBlueTone{0.29f, 0.525f, 0.773f, 1};

// The fixture builds the scene once and keeps handles to the controls that are used later. For
// each size, Interact puts the controls into their states, DrawAt draws them and Release lets the
// pointers go. Text, focus and scroll position are not reset by Release, so they carry over into
// the next size.
class UiShowcase : public UiDrawTest {
 protected:
  // Anchors at the parent's opposite corners with a zero size delta give the child the parent's
  // own rectangle, and it follows when a layout resizes the parent. A later size delta then acts
  // as an inset, as the input field's text uses it.
  Handle<SceneObject> Stretch(const Handle<SceneObject>& parent, std::string name) {
    auto object = SceneObject::CreateRect(std::move(name), parent);
    object->Transform().SetAnchors({0, 0}, {1, 1});
    object->Transform().SetSizeDelta({0, 0});
    return object;
  }
  Handle<Text> Label(const Handle<SceneObject>& parent, const std::string& text, float size, Color color,
                     TextAlign align = TextAlign::Left) {
    auto label = Stretch(parent, "label")->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlign(align);
    label->SetVerticalAlign(TextVerticalAlign::Middle);
    label->SetColor(color);
    return label;
  }
  // A row of the column: a fixed height, the width the column gives.
  Handle<SceneObject> Row(const Handle<SceneObject>& column, std::string name, float height, bool horizontal = true,
                          float spacing = 16) {
    auto row = SceneObject::CreateRect(std::move(name), column);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(height);
    // Pass false for a row whose single child comes from Stretch, such as the title or the field.
    // With true, the group places the children, and Cell relies on that for its width.
    if (horizontal) {
      auto group = row->AddComponent<HorizontalLayoutGroup>();
      group->SetSpacing(spacing);
      group->SetChildForceExpandWidth(false);
    }
    return row;
  }
  // Gives only a preferred width, so the row must have a horizontal group to read it. The image is
  // added even for pure label cells, which pass Color::Clear() to stay invisible.
  Handle<Image> Cell(const Handle<SceneObject>& row, std::string name, float width, Color color) {
    auto object = SceneObject::CreateRect(std::move(name), row);
    object->AddComponent<LayoutElement>()->SetPreferredWidth(width);
    auto image = object->AddComponent<engine::ui::Image>();
    image->SetColor(color);
    return image;
  }
  Handle<Button> MakeButton(const Handle<SceneObject>& row, const std::string& text, Color tone) {
    auto image = Cell(row, text, 240, tone);
    auto button = image->Object().AddComponent<Button>();
    // The state colours have equal red, green and blue, so one set serves the green, gold and red
    // buttons alike.
    button->highlightedColor = {1.15f, 1.15f, 1.15f, 1};
    button->pressedColor = {0.7f, 0.7f, 0.7f, 1};
    button->disabledColor = {0.45f, 0.45f, 0.45f, 1};
    Label(image->ObjectHandle(), text, 36, kCream, TextAlign::Center);
    return button;
  }

  // The rows take 70 + 100 + 96 + 86 + 48 + 86 + 560 + 120 = 1166 units, the seven gaps 224 and
  // the padding 96. That makes 1486 of the panel's 1700, so a new row has to fit in the remaining
  // 214, its own gap of 32 included.
  void Build() {
    Panel(root, "backdrop", {0, 0, 4000, 4000}, kInk)->raycastTarget = false;
    auto panel = SceneObject::CreateRect("panel", root);
    panel->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel->Transform().SetSizeDelta({1200, 1700});
    panel->AddComponent<engine::ui::Image>()->SetColor(kPanel);
    auto column = panel->AddComponent<VerticalLayoutGroup>();
    column->SetPadding({.left = 48, .bottom = 48, .right = 48, .top = 48});
    column->SetSpacing(32);
    column->SetChildForceExpandHeight(false);

    Label(Row(panel, "title", 70, false), "Every control", 58, kGold);
    Label(Row(panel, "body", 100, false),
          "A label shows <b>plain text</b> as written; this body text wraps inside its row at size 36.", 36, kDim);

    auto buttons = Row(panel, "buttons", 96);
    MakeButton(buttons, "Normal", kGreenTone);
    hovered = MakeButton(buttons, "Hover", kGreenTone);
    pressed = MakeButton(buttons, "Press", kGold);
    MakeButton(buttons, "Disabled", kRedTone)->SetInteractable(false);

    auto toggles = Row(panel, "toggles", 86);
    auto group = toggles->AddComponent<ToggleGroup>();
    for (const char* name : {"Food", "Wood", "Stone"}) {
      auto box = Cell(toggles, name, 86, kRaised);
      auto toggle = box->Object().AddComponent<Toggle>();
      auto check = SceneObject::CreateRect("check", box->ObjectHandle());
      check->Transform().SetSizeDelta({46, 46});
      check->AddComponent<engine::ui::Image>()->SetColor(kGold);
      toggle->checkGraphic = check->GetComponent<engine::ui::Image>();
      toggle->SetGroup(group);
      Label(Cell(toggles, std::string(name) + "Label", 160, Color::Clear())->ObjectHandle(), name, 36, kCream);
      // Switched on only after SetGroup and checkGraphic, so the group and the check mark are both
      // in place when the state changes.
      if (std::string(name) == "Wood") toggle->SetIsOn(true);
    }

    auto sliderRow = Row(panel, "slider", 48);
    auto track = Cell(sliderRow, "track", 800, kRaised);
    slider = track->Object().AddComponent<Slider>();
    auto fill = Stretch(track->ObjectHandle(), "fill");
    fill->AddComponent<engine::ui::Image>()->SetColor(kBlueTone);
    slider->fillRect = fill;
    auto handleArea = Stretch(track->ObjectHandle(), "handleArea");
    auto handle = SceneObject::CreateRect("handle", handleArea);
    handle->Transform().SetSizeDelta({40, 64});
    handle->AddComponent<engine::ui::Image>()->SetColor(kCream);
    slider->handleRect = handle;
    slider->SetValue(0.6f);

    auto fieldRow = Row(panel, "field", 86, false);
    auto fieldImage = Stretch(fieldRow, "fieldFrame")->AddComponent<engine::ui::Image>();
    fieldImage->SetColor(kRaised);
    auto textObject = Stretch(fieldImage->ObjectHandle(), "text");
    // Takes 32 off the width and 16 off the height of the frame, which in this 86 unit row leaves
    // the text 70 high.
    textObject->Transform().SetSizeDelta({-32, -16});
    auto fieldText = textObject->AddComponent<Text>();
    fieldText->SetFontSize(36);
    fieldText->SetVerticalAlign(TextVerticalAlign::Middle);
    fieldText->SetColor(kCream);
    field = fieldImage->Object().AddComponent<InputField>();
    field->SetCharacterLimit(40);

    auto listRow = Row(panel, "list", 560, true, 8);
    auto viewportImage = Cell(listRow, "viewport", 640, kInk);
    viewportImage->Object().AddComponent<RectClip>();
    auto view = viewportImage->Object().AddComponent<ScrollView>();
    view->horizontal = false;
    auto content = SceneObject::CreateRect("content", viewportImage->ObjectHandle());
    // Anchored to the viewport's top edge with the pivot at the top left, so the height set by the
    // fitter grows downwards and the first row keeps its place.
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0, 1});
    auto contentColumn = content->AddComponent<VerticalLayoutGroup>();
    contentColumn->SetSpacing(8);
    contentColumn->SetPadding({.left = 16, .bottom = 16, .right = 16, .top = 16});
    contentColumn->SetChildForceExpandHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    // Twelve rows of 86, eleven gaps of 8 and 32 of padding make 1152 units, about twice the 560
    // of the list row, so there is something to scroll.
    for (int i = 1; i <= 12; ++i) {
      auto item = Row(content, "item", 86, true, 16);
      Cell(item, "icon", 86, i % 2 ? kGold : kBlueTone);
      Label(Cell(item, "name", 480, Color::Clear())->ObjectHandle(), "Row " + std::to_string(i) + " of the list", 36,
            kCream);
    }
    auto barImage = Cell(listRow, "scrollbar", 24, kRaised);
    auto bar = barImage->Object().AddComponent<Scrollbar>();
    bar->SetDirection(SliderDirection::BottomToTop);
    auto barHandle = Stretch(barImage->ObjectHandle(), "handle");
    barHandle->AddComponent<engine::ui::Image>()->SetColor(kLine);
    bar->handleRect = barHandle;
    view->verticalScrollbar = bar;
    view->content = content;
    // The view was added before its content and scrollbar were assigned. Turning it off and on
    // takes it through enabling again with both set.
    view->SetEnabled(false);
    view->SetEnabled(true);
    scroll = view;

    auto gridObject = Cell(listRow, "grid", 440, Color::Clear());
    auto grid = gridObject->Object().AddComponent<GridLayoutGroup>();
    // Three columns need 3 * 100 + 2 * 16 = 332 units and four need 448, more than the 440 asked
    // for the grid, hence the 3 the test expects. Changing the cell size, the spacing or the width
    // can break that check.
    grid->SetCellSize({100, 100});
    grid->SetSpacing({16, 16});
    grid->SetAlignment(ChildAlignment::UpperCenter);
    for (int i = 0; i < 11; ++i) {
      auto tile = SceneObject::CreateRect("tile", gridObject->ObjectHandle());
      tile->AddComponent<engine::ui::Image>()->SetColor(i % 3 == 0 ? kGreenTone : i % 3 == 1 ? kBlueTone : kRedTone);
    }
    this->grid = grid;

    // A round-ish badge: a mask cuts a gold square to the area of a smaller one.
    auto badgeRow = Row(panel, "badges", 120);
    auto maskImage = Cell(badgeRow, "mask", 120, kCream);
    maskImage->Object().AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto inner = SceneObject::CreateRect("inner", maskImage->ObjectHandle());
    // At 240 wide against a mask of 120, half the bar's width has to be cut away, which makes a
    // failing mask easy to see.
    inner->Transform().SetSizeDelta({240, 60});
    inner->AddComponent<engine::ui::Image>()->SetColor(kGold);
    Label(Cell(badgeRow, "maskNote", 700, Color::Clear())->ObjectHandle(), "A mask clips the gold bar to its square",
          30, kDim);
  }

  // Pointer over one button, another held down, text typed and partly selected.
  void Interact() {
    // World rectangles are in canvas units while the input calls take pixels, so the centre is
    // scaled by pixelsPerUnit.
    auto centre = [&](const Handle<SceneObject>& object) {
      return object->Transform().WorldRect().Center() * canvas->Scale().pixelsPerUnit;
    };
    // The centres below are read straight from the transforms, so pending layout has to run first
    // or they would be out of date.
    LayoutRebuilder::RunPending(stage);
    input.Hover(centre(hovered->ObjectHandle()));
    input.Down(centre(pressed->ObjectHandle()), 3);
    field->Focus();
    // Clears what the previous size left in the field, so the typed text and the selection come
    // out the same each time.
    field->SetText("");
    input.Type("Kingdom of Ørbisk");
    // Five steps left from the end select "rbisk" and stop just after the Ø, which takes two bytes
    // in UTF-8. A caret that counted bytes wrongly around it would show up in the selection check.
    input.PressKey(keys::kLeft, kModShift);
    input.PressKey(keys::kLeft, kModShift);
    input.PressKey(keys::kLeft, kModShift);
    input.PressKey(keys::kLeft, kModShift);
    input.PressKey(keys::kLeft, kModShift);
    input.Wheel(centre(scroll->ObjectHandle()), {0, -3});
  }
  void Release() {
    // The 3 matches the one given to Down in Interact, so this ends that press. The point lies
    // outside the viewport, away from both buttons.
    input.Up({-100, -100}, 3);
    input.Hover({-100, -100});
  }

  // engine::Image is the picture read back from the target, while a plain Image in this namespace
  // is the UI component.
  engine::Image DrawAt(Vector2 size) {
    UiContext::Of(stage).SetViewport(size);
    RenderTarget target(static_cast<int>(size.x), static_cast<int>(size.y));
    // The same target is drawn three times and read after the last, which gives the scene 3/60 s
    // to take up the new states.
    for (int i = 0; i < 3; ++i) {
      Batcher().Begin(target, kBlack);
      stage.Step(1.0 / 60);
      Batcher().End();
    }
    return target.Read();
  }

  Handle<Button> hovered, pressed;
  Handle<Slider> slider;
  Handle<InputField> field;
  Handle<ScrollView> scroll;
  Handle<GridLayoutGroup> grid;
};

TEST_F(UiShowcase, EveryControlAtTwoSizes) {
  struct Size {
    const char* name;
    CanvasScaleMode mode;
    // Canvas units along the side that the mode fixes: 1800 over 900 pixels of height is 0.5
    // pixels per unit, and 1300 over 720 pixels of width about 0.55. Both leave 100 units beyond
    // the panel's 1200 by 1700 on that side.
    float units;
    Vector2 pixels;
  } sizes[] = {
      {"pc", CanvasScaleMode::FixedHeight, 1800, {1600, 900}},
      {"phone", CanvasScaleMode::FixedWidth, 1300, {720, 1280}},
  };
  Build();
  for (const Size& size : sizes) {
    canvas->scaleMode = size.mode;
    canvas->referenceUnits = size.units;
    UiContext::Of(stage).SetViewport(size.pixels);
    // This step brings the canvas to the new size before Interact reads its scale. No batch is
    // open here, so the pass is off until DrawAt begins one.
    pass.enabled = false;
    stage.Step(1.0 / 60);
    pass.enabled = true;
    Interact();
    engine::Image picture = DrawAt(size.pixels);
    std::string path = PicturePath(std::string("ui_showcase_") + size.name + ".png");
    // Saved before the checks, and EXPECT does not stop the test, so a failed check still leaves
    // its picture and still reaches Release.
    picture.SavePng(path);
    std::printf("%s: %s\n", size.name, path.c_str());
    EXPECT_EQ(grid->ColumnCount(), 3) << size.name;
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->SelectedText(), "rbisk");
    Release();
  }
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
