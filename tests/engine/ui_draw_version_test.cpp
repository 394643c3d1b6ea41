/*
 * Checks the draw version, a number read with DrawVersionBelow that stands for everything drawn at
 * or below an object. Two tests build small trees under the fixture's canvas, read versions before
 * and after a change, and compare them for equality alone, so neither the size nor the direction
 * of a move matters. The first runs a table of setters on one part of the canvas, with controls
 * beside it, on another canvas and in the world. The second steps frames to follow a caret, whose
 * version moves without any setter being called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_caret.h"
#include "engine/world/material.h"
#include "ui_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

using UiDrawVersionTest = UiTest;

// Every field that drawing reads, set to a new value, moves the draw version of the canvas's object and of the part of
// the canvas it lies in; set to the value it holds, it moves neither. What changes under another canvas or in the
// world moves neither.
TEST_F(UiDrawVersionTest, EveryFieldThatDrawingReadsMovesTheVersionOfItsPartAndCanvasOnlyWhenItChanges) {
  // Nearly all steps act below this box, so a real change must show in both its version and the
  // root's.
  auto part = Box(root, "Part", {0, 0, 400, 400});
  // The control: a sibling of the part, under the same canvas, whose version must hold through the
  // whole table.
  auto beside = Panel(root, "Beside", {500, 0, 100, 100}, Color::White());
  auto image = Panel(part, "Image", {0, 0, 100, 100}, Color::White());
  auto text = Box(part, "Label", {0, 100, 200, 40})->AddComponent<Text>();
  auto raw = Box(part, "Raw", {0, 200, 50, 50})->AddComponent<RawImage>();
  auto groupObject = Box(part, "Group", {100, 0, 100, 100});
  auto group = groupObject->AddComponent<CanvasGroup>();
  auto mask = groupObject->AddComponent<Mask>();
  auto nestedObject = Box(part, "Nested", {200, 200, 100, 100});
  // A canvas inside the part: its sorting settings count as drawing of the part and of the root
  // canvas above it.
  auto nested = nestedObject->AddComponent<Canvas>();

  auto otherRoot = SceneObject::CreateRect("Other canvas");
  // This root has no parent, so a change below it has no path up to the fixture's canvas.
  MakeCanvas(otherRoot, 1000);
  auto elsewhere = Panel(otherRoot, "Elsewhere", {0, 0, 10, 10}, Color::White());
  auto world = SceneObject::Create("Walker");

  auto texture = Texture::Face(4, 4);  // a texture that needs no GL context
  // One value serves both as sprite and as override sprite. Setting the override must move the
  // version even though it equals the sprite already set, since the two are separate fields.
  Sprite sprite = Sprite::Of(texture);
  // Held in a variable so that the repeated step passes the very same pointer.
  auto lock = std::make_shared<Material>(Material::Parse("grey=1"));
  // Steps share their objects and run in table order, so each one starts from the state the
  // earlier ones left.
  struct Step {
    const char* name;
    std::function<void()> act;
    // Expected of both the root and the part; the panel beside them must stay still whatever this
    // says.
    bool moves;
  };
  // A step named "the same" holds only straight after the one that set its value, so keep such
  // pairs together when adding or moving steps. For example, "gold" as text moves the version,
  // "gold" again does not, and "gold" as markup does, because the string is then read differently.
  const std::vector<Step> steps = {
      {"colour",
       [&] {
         // The panel was made white, so red is a real change.
         image->SetColor(Color{1, 0, 0, 1});
       },
       true},
      {"the same colour",
       [&] {
         image->SetColor(Color{1, 0, 0, 1});
       },
       false},
      {"state tint",
       [&] {
         image->SetStateTint(Color{0.5f, 0.5f, 0.5f, 1});
       },
       true},
      {"the same state tint",
       [&] {
         image->SetStateTint(Color{0.5f, 0.5f, 0.5f, 1});
       },
       false},
      {"grey", [&] { image->SetGrey(0.5f); }, true},
      {"the same grey", [&] { image->SetGrey(0.5f); }, false},
      {"highlight", [&] { image->SetHighlight(0.25f); }, true},
      {"material", [&] { image->SetMaterial(lock); }, true},
      {"the same material", [&] { image->SetMaterial(lock); }, false},
      {"the material changed in place", [&] { image->EditMaterial().Set("grey", 0.5f); }, true},
      {"no material", [&] { image->SetMaterial(nullptr); }, true},
      {"sprite", [&] { image->SetSprite(sprite); }, true},
      {"the same sprite", [&] { image->SetSprite(sprite); }, false},
      {"override sprite", [&] { image->SetOverrideSprite(sprite); }, true},
      {"the same override sprite", [&] { image->SetOverrideSprite(sprite); }, false},
      {"no override sprite", [&] { image->SetOverrideSprite(std::nullopt); }, true},
      {"kind", [&] { image->SetKind(ImageKind::Filled); }, true},
      {"the same kind", [&] { image->SetKind(ImageKind::Filled); }, false},
      {"fill method", [&] { image->SetFillMethod(FillMethod::Vertical); }, true},
      {"fill reverse", [&] { image->SetFillReverse(true); }, true},
      {"fill amount", [&] { image->SetFillAmount(0.5f); }, true},
      {"the same fill amount, clamped", [&] { image->SetFillAmount(0.5f); }, false},
      {"border scale", [&] { image->SetBorderScale(2); }, true},
      {"text", [&] { text->SetText("gold"); }, true},
      {"the same text", [&] { text->SetText("gold"); }, false},
      {"markup of the same string", [&] { text->SetMarkup("gold"); }, true},
      {"font size", [&] { text->SetFontSize(30); }, true},
      {"the same font size", [&] { text->SetFontSize(30); }, false},
      {"alignment", [&] { text->SetAlign(TextAlign::Right); }, true},
      {"vertical alignment", [&] { text->SetVerticalAlign(TextVerticalAlign::Bottom); }, true},
      {"wrapping", [&] { text->SetWrap(!text->Wrap()); }, true},
      {"overflow", [&] { text->SetOverflow(TextOverflow::Ellipsis); }, true},
      {"bold", [&] { text->SetBold(true); }, true},
      {"a whole style",
       [&] {
         TextStyle style = text->Style();
         // Flipping the copied flag makes the style differ from the held one whatever its default
         // is.
         style.italic = !style.italic;
         text->SetStyle(style);
       },
       true},
      {"texture", [&] { raw->SetTexture(texture); }, true},
      {"the same texture", [&] { raw->SetTexture(texture); }, false},
      {"texture coordinates",
       [&] {
         raw->SetUvRect({0, 0, 0.5f, 0.5f});
       },
       true},
      {"the same texture coordinates",
       [&] {
         raw->SetUvRect({0, 0, 0.5f, 0.5f});
       },
       false},
      {"group alpha", [&] { group->SetAlpha(0.5f); }, true},
      {"the same group alpha", [&] { group->SetAlpha(0.5f); }, false},
      {"greyscale", [&] { group->SetGreyscale(true); }, true},
      {"grey amount", [&] { group->SetGreyAmount(0.5f); }, true},
      {"a flag drawing does not read", [&] { group->SetInteractable(false); }, false},
      {"mask inverted", [&] { mask->SetInverted(true); }, true},
      {"mask graphic hidden", [&] { mask->SetShowMaskGraphic(false); }, true},
      {"the same mask graphic", [&] { mask->SetShowMaskGraphic(false); }, false},
      {"a nested canvas's override", [&] { nested->SetOverrideSorting(true); }, true},
      {"its sorting layer", [&] { nested->SetSortingLayer(SortingLayer::Popups); }, true},
      {"its order", [&] { nested->SetSortingOrder(3); }, true},
      {"the same order", [&] { nested->SetSortingOrder(3); }, false},
      {"a graphic disabled", [&] { image->SetEnabled(false); }, true},
      {"and enabled", [&] { image->SetEnabled(true); }, true},
      {"under another canvas",
       [&] {
         // White to blue is a real change, so a still version here comes from the separate canvas
         // and not from an equal value.
         elsewhere->SetColor(Color{0, 0, 1, 1});
       },
       false},
      {"in the world",
       [&] {
         world->Transform().SetLocalPosition({4, 5, 6});
       },
       false},
  };
  for (const Step& step : steps) {
    // Read anew for each step, so that one step's move cannot hide or stand in for another's. No
    // frame runs in between: the setter itself has to move the version.
    const uint64_t canvasBefore = root->DrawVersionBelow(), partBefore = part->DrawVersionBelow();
    const uint64_t besideBefore = beside->Object().DrawVersionBelow();
    step.act();
    EXPECT_EQ(root->DrawVersionBelow() != canvasBefore, step.moves) << step.name;
    EXPECT_EQ(part->DrawVersionBelow() != partBefore, step.moves) << step.name;
    EXPECT_EQ(beside->Object().DrawVersionBelow(), besideBefore) << step.name << ": another part of the canvas";
  }

  // A change beside the part moves the canvas's version alone.
  const uint64_t partBefore = part->DrawVersionBelow(), canvasBefore = root->DrawVersionBelow();
  // The reverse of the table: a move travels up to the canvas but not across to a sibling.
  beside->SetColor(Color{0, 1, 0, 1});
  EXPECT_NE(root->DrawVersionBelow(), canvasBefore);
  EXPECT_EQ(part->DrawVersionBelow(), partBefore);
}

// A caret draws from its field's focus and caret and from the time, which it does not see change: each frame it is
// live moves its version, and none moves once it is hidden.
TEST_F(UiDrawVersionTest, ACaretMarksItsDrawingEachFrameItIsLive) {
  auto caretObject = Box(root, "Caret", {0, 0, 10, 10});
  caretObject->AddComponent<TextCaret>();
  auto still = Panel(root, "Still", {20, 0, 10, 10}, Color::White());
  // Run before the first reading, so that what the first frame does to newly made objects is not
  // counted.
  Frame();
  // Three rounds show that the move recurs with each frame and is not a single late one.
  for (int frame = 0; frame < 3; ++frame) {
    const uint64_t before = caretObject->DrawVersionBelow(), stillBefore = still->Object().DrawVersionBelow();
    Frame();
    EXPECT_NE(caretObject->DrawVersionBelow(), before) << "frame " << frame;
    EXPECT_EQ(still->Object().DrawVersionBelow(), stillBefore) << "frame " << frame;
  }
  caretObject->SetActive(false);
  // Hiding may move versions itself, so a frame passes before the resting value is read.
  Frame();
  // Read at the root this time, so the last check covers the caret and everything else under the
  // canvas.
  const uint64_t hidden = root->DrawVersionBelow();
  Frame();
  EXPECT_EQ(root->DrawVersionBelow(), hidden);
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
