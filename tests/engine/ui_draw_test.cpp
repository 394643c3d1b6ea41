// Drawing order, clips, masks, groups and button states, read back as pixels, with hit tests on the same scenes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/render/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/canvas_runs.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/one_text_size.h"
#include "engine/ui/rect_clip.h"
#include "engine/ui/text.h"
#include "ui_draw_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

TEST_F(UiDrawTest, LayersOrdersAndNestedCanvasesDrawAndHitInOneOrder) {
  // A popup canvas made first still draws over the windows; a nested canvas that overrides sorting draws on its own
  // layer (the tutorial's arrow, over the popups), one that does not draws with its parent.
  auto popups = SceneObject::CreateRect("Popups");
  MakeCanvas(popups, SortingLayer::Popups);
  root->SetSiblingIndex(1);
  Panel(root, "window", {0, 0, 200, 200}, kRed);
  Panel(popups, "popup", {0, 0, 100, 200}, kGreen);
  auto arrow = Box(root, "arrowCanvas", {0, 0, 200, 200});
  auto nested = arrow->AddComponent<Canvas>();
  nested->SetOverrideSorting(true);
  nested->SetSortingLayer(SortingLayer::TutorialArrow);
  Panel(arrow, "arrow", {40, 40, 20, 20}, kBlue);
  auto inline_ = Box(root, "inlineCanvas", {0, 0, 200, 200});
  inline_->AddComponent<Canvas>();
  Panel(inline_, "inline", {140, 40, 20, 20}, kBlue);

  auto image = Draw();
  ExpectColor(At(image, 150, 150), kRed, "window");
  ExpectColor(At(image, 50, 150), kGreen, "popup over window");
  ExpectColor(At(image, 50, 50), kBlue, "arrow over popup");
  ExpectColor(At(image, 150, 50), kBlue, "inline canvas over its window");

  EXPECT_EQ(HitAt({150, 150}), "window");
  EXPECT_EQ(HitAt({50, 150}), "popup");
  EXPECT_EQ(HitAt({50, 50}), "arrow");
  EXPECT_EQ(HitAt({150, 50}), "inline");

  // A higher order on the same layer goes over.
  canvas->SetSortingLayer(SortingLayer::Popups);
  canvas->SetSortingOrder(1);
  image = Draw();
  ExpectColor(At(image, 50, 150), kRed, "window ordered over popup");
  EXPECT_EQ(HitAt({50, 150}), "window");
}

TEST_F(UiDrawTest, ACanvasKnowsWhatLiesAboveItAsAFreshLookUpFindsThroughEveryChange) {
  // Whether a canvas lies under another, and its root, are kept while nothing live changes. After each step every
  // canvas must answer as a fresh look-up of the canvases above it does, and the drawing passes must be those canvases
  // in their layers' and orders' sequence, ties in the scenes' order.
  auto outerObject = SceneObject::CreateRect("outer");
  auto outer = MakeCanvas(outerObject);
  auto innerObject = Box(outerObject, "inner", {0, 0, 100, 100});
  auto inner = innerObject->AddComponent<Canvas>();
  auto loose = SceneObject::CreateRect("loose");
  MakeCanvas(loose);
  Handle<Canvas> added;
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"as made", [] {}},
      {"the inner canvas moved to the top", [&] { innerObject->SetParent({}); }},
      {"moved back under the outer one", [&] { innerObject->SetParent(outerObject); }},
      {"the outer canvas disabled", [&] { outer->SetEnabled(false); }},
      {"the disabled outer canvas gone", [&] { outer->Destroy(); }},
      {"a canvas added above the inner one", [&] { added = outerObject->AddComponent<Canvas>(); }},
      {"the object above switched off and on",
       [&] {
         outerObject->SetActive(false);
         Draw();
         outerObject->SetActive(true);
       }},
      {"the loose canvas moved under the inner one", [&] { loose->SetParent(innerObject); }},
      {"the inner canvas drawing on its own", [&] { inner->SetOverrideSorting(true); }},
      {"the inner canvas over the popups", [&] { inner->SetSortingLayer(SortingLayer::Popups); }},
      {"the loose canvas drawing on its own below the rest",
       [&] {
         loose->GetComponent<Canvas>()->SetOverrideSorting(true);
         loose->GetComponent<Canvas>()->SetSortingOrder(-1);
       }},
      {"the first canvas beside the inner one",
       [&] {
         canvas->SetSortingLayer(SortingLayer::Popups);
         inner->SetSortingOrder(1);
       }},
      {"the added canvas gone while live", [&] { added->Destroy(); }},
  };
  for (const auto& [name, step] : steps) {
    step();
    Draw();
    std::vector<std::tuple<int, int, std::string>> expected;
    for (const auto& listed : stage.Listed(Roster::Canvases)) {
      auto* found = dynamic_cast<Canvas*>(listed.Get());
      if (!found || !found->IsActiveAndEnabled()) continue;
      auto parent = found->Object().Parent();
      const bool fresh = !parent || !parent->GetComponentInParent<Canvas>(Inactive::Include);
      EXPECT_EQ(found->IsRoot(), fresh) << found->Object().Name() << ", " << name;
      Handle<Canvas> top = HandleOf(*found);
      for (auto up = parent; up; up = up->Parent())
        if (auto above = up->GetComponent<Canvas>()) top = above;
      EXPECT_EQ(found->RootCanvas().Get(), top.Get()) << found->Object().Name() << ", " << name;
      if (fresh || found->OverrideSorting())
        expected.emplace_back(static_cast<int>(found->GetSortingLayer()), found->SortingOrder(),
                              found->Object().Name());
    }
    // By layer, then order, then place in the scenes.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
      return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    std::vector<std::tuple<int, int, std::string>> passes;
    for (const CanvasPass& pass : CanvasesInOrder(stage))
      passes.emplace_back(pass.layer, pass.order, pass.canvas->Object().Name());
    EXPECT_EQ(passes, expected) << name;
  }
}

TEST_F(UiDrawTest, ClipsMasksAndGroupsHoldForPixelsAndHits) {
  Panel(root, "back", {0, 0, 200, 200}, Color{0.2f, 0.2f, 0.2f, 1});
  // A clip of 50 × 50 over a child twice its size.
  auto clip = Box(root, "clip", {0, 0, 50, 50});
  clip->AddComponent<RectClip>();
  Panel(clip, "clipped", {0, 0, 100, 100}, kRed);
  // A mask whose own picture is hidden.
  auto masked = Panel(root, "mask", {100, 0, 50, 50}, kGreen);
  masked->Object().AddComponent<Mask>()->SetShowMaskGraphic(false);
  Panel(masked->ObjectHandle(), "inMask", {0, 0, 100, 100}, kBlue);
  // A half transparent group that lets the pointer through.
  auto group = Box(root, "group", {0, 100, 100, 100});
  auto settings = group->AddComponent<CanvasGroup>();
  settings->SetAlpha(0.5f);
  settings->SetBlocksRaycasts(false);
  Panel(group, "faded", {0, 0, 100, 100}, Color::White());
  // Not a raycast target: seen, never hit.
  Panel(root, "decor", {150, 150, 50, 50}, kGreen)->raycastTarget = false;

  auto image = Draw();
  ExpectColor(At(image, 25, 25), kRed, "inside the clip");
  ExpectColor(At(image, 75, 75), Color{0.2f, 0.2f, 0.2f, 1}, "outside the clip");
  ExpectColor(At(image, 125, 25), kBlue, "inside the mask");
  ExpectColor(At(image, 175, 25), Color{0.2f, 0.2f, 0.2f, 1}, "outside the mask");
  ExpectColor(At(image, 50, 150), Color{0.6f, 0.6f, 0.6f, 1}, "half white over grey");
  ExpectColor(At(image, 175, 175), kGreen, "decor");

  EXPECT_EQ(HitAt({25, 25}), "clipped");
  EXPECT_EQ(HitAt({75, 75}), "back");
  EXPECT_EQ(HitAt({125, 25}), "inMask");
  EXPECT_EQ(HitAt({175, 25}), "back");
  EXPECT_EQ(HitAt({50, 150}), "back");
  EXPECT_EQ(HitAt({175, 175}), "back");
}

// Lit pixels of a picture inside and outside a rectangle of pixels.
std::pair<int, int> LitInAndOut(const engine::Image& image, Rect inside) {
  int in = 0, out = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      Color c = image.ColorAt(x, image.Height() - 1 - y);
      if (c.r + c.g + c.b < 0.3f) continue;
      (inside.Contains({float(x) + 0.5f, float(y) + 0.5f}) ? in : out) += 1;
    }
  }
  return {in, out};
}

TEST_F(UiDrawTest, TurnedAndScaledElementsDrawAndHitAsTheyStand) {
  // A bar 120 × 20 about the middle, turned a quarter: it stands upright, 20 × 120.
  auto bar = Panel(root, "bar", {40, 90, 120, 20}, kRed);
  auto& turn = bar->Object().Transform();
  turn.SetPivot({0.5f, 0.5f});
  turn.SetAnchoredPosition({100, 100});
  turn.SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  auto image = Draw();
  ExpectColor(At(image, 100, 45), kRed, "the turned bar's upper end");
  ExpectColor(At(image, 45, 100), kBlack, "where the unturned bar would lie");
  auto [in, out] = LitInAndOut(image, {89, 39, 22, 122});
  EXPECT_GT(in, 20 * 118);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(HitAt({100, 45}), "bar");
  EXPECT_EQ(HitAt({45, 100}), "(none)");

  // Turned by 45 degrees, a corner of its box is not on it.
  turn.SetLocalRotation(Quaternion::AngleAxis(45, {0, 0, 1}));
  image = Draw();
  ExpectColor(At(image, 140, 140), kRed, "along the diagonal");
  ExpectColor(At(image, 140, 60), kBlack, "the other diagonal");
  EXPECT_EQ(HitAt({140, 140}), "bar");
  EXPECT_EQ(HitAt({140, 60}), "(none)");

  // Scaled by half about its middle: 60 × 10.
  turn.SetLocalRotation({});
  turn.SetLocalScale({0.5f, 0.5f, 1});
  image = Draw();
  ExpectColor(At(image, 125, 100), kRed, "inside the scaled bar");
  ExpectColor(At(image, 135, 100), kBlack, "beyond the scaled bar");
  EXPECT_EQ(HitAt({135, 100}), "(none)");
  std::tie(in, out) = LitInAndOut(image, {69, 94, 62, 12});
  EXPECT_EQ(out, 0);
}

TEST_F(UiDrawTest, TurnedTextDrawsTurnedAndTextScaledFlatDrawsNothing) {
  auto label = Box(root, "label", {0, 0, 160, 30});
  auto& turn = label->Transform();
  turn.SetPivot({0.5f, 0.5f});
  turn.SetAnchoredPosition({100, 100});
  auto text = label->AddComponent<Text>();
  text->SetText("HHHHHH");
  text->SetFontSize(24);
  auto [flatIn, flatOut] = LitInAndOut(Draw(), {19, 84, 162, 32});
  ASSERT_GT(flatIn, 100) << "the text draws";
  EXPECT_EQ(flatOut, 0);

  turn.SetLocalRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
  auto [in, out] = LitInAndOut(Draw(), {84, 19, 32, 162});
  EXPECT_NEAR(in, flatIn, flatIn / 5.0) << "the same text, standing";
  EXPECT_EQ(out, 0);

  turn.SetLocalRotation({});
  turn.SetLocalScale({0, 0, 1});
  std::tie(in, out) = LitInAndOut(Draw(), {0, 0, 200, 200});
  EXPECT_EQ(in, 0) << "a hint scaled to nothing before it pops";
}

TEST_F(UiDrawTest, ButtonShowsHoverPressAndDisabledAndClicksOnce) {
  auto image = Panel(root, "button", {50, 50, 100, 100}, Color::White());
  auto button = image->Object().AddComponent<Button>();
  button->highlightedColor = Color{1, 1, 0, 1};
  button->pressedColor = Color{0, 1, 0, 1};
  button->disabledColor = Color{0.3f, 0.3f, 0.3f, 1};
  int clicks = 0, second = 0;
  button->AddClickListener(button->Existence(), [&] { ++clicks; });
  {
    auto other = Lifetimes::Define(Lifetime::Eternal());
    button->AddClickListener(other.Lifetime(), [&] { ++second; });
    other.Terminate();  // its listener ends with it
  }

  struct Step {
    const char* name;
    std::function<void()> act;
    Color expected;
  } steps[] = {
      {"normal", [] {}, Color::White()},
      {"hover",
       [&] {
         input.Hover({100, 100});
       },
       Color{1, 1, 0, 1}},
      {"pressed",
       [&] {
         input.Down({100, 100}, -1);
       },
       Color{0, 1, 0, 1}},
      {"released",
       [&] {
         input.Up({100, 100}, -1);
       },
       Color{1, 1, 0, 1}},
      {"left",
       [&] {
         input.Hover({10, 10});
       },
       Color::White()},
      {"disabled", [&] { button->SetInteractable(false); }, Color{0.3f, 0.3f, 0.3f, 1}},
  };
  for (const Step& step : steps) {
    step.act();
    ExpectColor(At(Draw(), 100, 100), step.expected, step.name);
  }
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 0);
  input.Tap({100, 100});
  EXPECT_EQ(clicks, 1) << "a disabled button does not click";

  // A canvas group that is not interactable disables it just the same.
  button->SetInteractable(true);
  root->AddComponent<CanvasGroup>()->SetInteractable(false);
  ExpectColor(At(Draw(), 100, 100), Color{0.3f, 0.3f, 0.3f, 1}, "group not interactable");
}

// The pass keeps each canvas's list of what to draw while nothing becomes live, leaves or moves; what changes
// between frames without that (places, sizes, colours, a group's alpha, a nested canvas's sorting) still shows.
TEST_F(UiDrawTest, WhatIsDrawnFollowsEveryChangeWhileTheListsAreKept) {
  // A stretched frame with its pivot in the middle and a child anchored to its upper right corner, two levels down.
  auto frame = Box(root, "frame", {0, 0, 0, 0});
  auto& stretch = frame->Transform();
  stretch.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  stretch.SetPivot({0.5f, 0.5f});
  stretch.SetSizeDelta({0, 0});
  auto corner = Panel(frame, "corner", {0, 0, 20, 20}, kRed);
  auto& toCorner = corner->Object().Transform();
  toCorner.SetAnchors({1, 1}, {1, 1});
  toCorner.SetPivot({1, 1});
  toCorner.SetAnchoredPosition({0, 0});
  auto spacer = Box(frame, "spacer", {0, 0, 10, 10});  // nothing on it: its going changes nothing live
  auto other = Panel(root, "other", {10, 10, 20, 20}, kGreen);
  auto group = Box(root, "group", {100, 10, 20, 20});
  auto faded = group->AddComponent<CanvasGroup>();
  Panel(group, "inGroup", {0, 0, 20, 20}, kBlue);
  auto sorted = Box(root, "sorted", {10, 100, 20, 20});
  auto nested = sorted->AddComponent<Canvas>();
  Panel(sorted, "nestedPanel", {0, 0, 20, 20}, kBlue);
  Panel(root, "cover", {0, 100, 40, 40}, kGreen);  // over the nested canvas while it draws inline

  auto image = Draw();
  ExpectColor(At(image, 140, 140), kRed, "the corner of the stretched frame");
  ExpectColor(At(image, 110, 20), kBlue, "the group shows");
  ExpectColor(At(image, 20, 110), kGreen, "the nested canvas inline, under what follows it");
  EXPECT_EQ(HitAt({140, 140}), "corner");
  const uint64_t made = CanvasContents::Made(stage);

  // Moved, resized, recoloured, faded out and sorted on its own: the same list, drawn as it stands now.
  stretch.SetAnchors({0.5f, 0.5f}, {1, 1});
  other->SetColor(kBlue);
  faded->SetAlpha(0);
  nested->SetOverrideSorting(true);
  nested->SetSortingLayer(SortingLayer::Popups);
  image = Draw();
  ExpectColor(At(image, 190, 190), kRed, "the corner follows its frame");
  ExpectColor(At(image, 140, 140), kBlack, "and is gone from where it was");
  ExpectColor(At(image, 20, 20), kBlue, "the new colour");
  ExpectColor(At(image, 110, 20), kBlack, "the group faded out");
  ExpectColor(At(image, 20, 110), kBlue, "the nested canvas over the cover");
  EXPECT_EQ(CanvasContents::Made(stage), made + 2)
      << "only for the canvas whose nested one sorts on its own now, and that one";
  EXPECT_EQ(HitAt({190, 190}), "corner");

  // Pivots turned: the stretched frame's (its rectangle and so the corner stay where they are) and the corner's own
  // (it now stands half out of the frame's corner).
  stretch.SetPivot({0, 1});
  toCorner.SetPivot({0.5f, 0.5f});
  image = Draw();
  ExpectColor(At(image, 195, 195), kRed, "the corner centred on the frame's corner");
  ExpectColor(At(image, 185, 185), kBlack, "and gone from below it");
  EXPECT_EQ(HitAt({195, 195}), "corner");
  EXPECT_EQ(HitAt({185, 185}), "(none)");
  toCorner.SetPivot({1, 1});

  // Hidden, moved elsewhere in the tree and reordered: the lists are made again.
  faded->SetAlpha(1);
  other->SetColor(kRed);
  corner->Object().SetActive(false);
  other->Object().SetParent(group);
  image = Draw();
  ExpectColor(At(image, 190, 190), kBlack, "the hidden corner");
  ExpectColor(At(image, 115, 25), kRed, "the moved panel lies over the group's");
  EXPECT_EQ(HitAt({115, 25}), "other");
  EXPECT_GT(CanvasContents::Made(stage), made + 2);
  other->Object().SetAsFirstSibling();
  corner->Object().SetActive(true);
  image = Draw();
  ExpectColor(At(image, 115, 25), kBlue, "the group's own panel over it now");
  ExpectColor(At(image, 190, 190), kRed, "the corner shown again");
  group->Destroy();
  Draw();
  image = Draw();
  ExpectColor(At(image, 115, 25), kBlack, "destroyed");
  const uint64_t before = CanvasContents::Made(stage);
  spacer->Destroy();
  Draw();
  image = Draw();
  EXPECT_EQ(CanvasContents::Made(stage), before) << "an empty object went";
  ExpectColor(At(image, 190, 190), kRed, "what stays");
  EXPECT_EQ(HitAt({190, 190}), "corner");
}

// Each canvas's list answers only to changes below it: the world and other canvases change freely beside it.
TEST_F(UiDrawTest, AListIsMadeAgainOnlyForTheCanvasThatChanged) {
  Panel(root, "window", {0, 0, 100, 100}, kRed);
  auto popups = SceneObject::CreateRect("Popups");
  MakeCanvas(popups, SortingLayer::Popups);
  auto popup = Panel(popups, "popup", {100, 0, 50, 50}, kGreen);
  auto world = SceneObject::Create("world");
  auto pool = SceneObject::Create("pool");
  pool->SetActive(false);
  Draw();
  const uint64_t made = CanvasContents::Made(stage);

  // Things come, move through a pool, hide and go outside every canvas.
  auto thing = SceneObject::Create("thing", world);
  thing->AddComponent<CanvasGroup>();
  thing->SetParent(pool);
  thing->SetParent(world);
  SceneObject::Create("other", world)->AddComponent<CanvasGroup>();
  thing->SetSiblingIndex(1);
  thing->SetActive(false);
  world->Destroy();
  Draw();
  auto image = Draw();
  EXPECT_EQ(CanvasContents::Made(stage), made) << "nothing below a canvas changed";
  ExpectColor(At(image, 50, 50), kRed, "the window");
  ExpectColor(At(image, 125, 25), kGreen, "the popup");
  EXPECT_EQ(HitAt({125, 25}), "popup");

  popup->Object().SetActive(false);
  image = Draw();
  EXPECT_EQ(CanvasContents::Made(stage), made + 1) << "only the popups' canvas";
  ExpectColor(At(image, 125, 25), kBlack, "the hidden popup");
  EXPECT_EQ(HitAt({125, 25}), "(none)");

  popup->Object().SetActive(true);
  popup->Object().SetParent(root);
  image = Draw();
  EXPECT_EQ(CanvasContents::Made(stage), made + 3) << "the canvas it left and the one it joined";
  ExpectColor(At(image, 125, 25), kGreen, "the popup, now in the window's canvas");
  EXPECT_EQ(HitAt({125, 25}), "popup");
}

// A canvas's list that is made again walks only the children of the canvas's object whose subtree changed; after
// every kind of change the kept list is the one a walk of the whole canvas finds.
TEST_F(UiDrawTest, AListMadeAgainWalksOnlyTheChildrenThatChanged) {
  auto label = [&](const std::string& name, Rect rect) {
    auto top = Box(root, name, rect);
    Panel(top, name + "Badge", {0, 0, 10, 10}, kRed);
    auto inner = Box(top, name + "Inner", {10, 0, 10, 10});
    Panel(inner, name + "Name", {0, 0, 10, 10}, kGreen);
    Box(top, name + "Empty", {0, 0, 5, 5});
    return top;
  };
  std::vector<Handle<SceneObject>> labels;
  for (const float x : {0.0f, 40.0f, 80.0f, 120.0f})
    labels.push_back(label("label" + std::to_string(labels.size()), {x, 0, 30, 30}));
  auto group = labels[1]->AddComponent<CanvasGroup>();
  auto nestedObject = Box(labels[2], "nested", {0, 10, 20, 20});
  auto nested = nestedObject->AddComponent<Canvas>();
  Panel(nestedObject, "nestedPanel", {0, 0, 10, 10}, kBlue);
  auto pool = SceneObject::CreateRect("pool");
  pool->SetActive(false);

  auto expectFresh = [&](const std::string& step) {
    const CanvasContents& kept = CanvasContents::Of(*canvas);
    const CanvasContents fresh = CanvasContents::Fresh(*canvas);
    ASSERT_EQ(kept.nodes.size(), fresh.nodes.size()) << step;
    EXPECT_EQ(kept.graphics, fresh.graphics) << step;
    for (size_t i = 0; i < kept.nodes.size(); ++i) {
      const auto &a = kept.nodes[i], &b = fresh.nodes[i];
      EXPECT_TRUE(a.object == b.object && a.parent == b.parent && a.end == b.end && a.group == b.group &&
                  a.mask == b.mask && a.clip == b.clip && a.firstGraphic == b.firstGraphic && a.graphics == b.graphics)
          << step << ": node " << i << " (" << b.object->Name() << ")";
      if (i > 0) EXPECT_LT(kept.nodes[i - 1].ordinal, a.ordinal) << step << ": walking order";
    }
  };
  Draw();
  expectFresh("first");

  struct Step {
    const char* name;
    std::function<void()> act;
    uint64_t walks;  // objects walked to make the list again
  };
  Handle<SceneObject> added;
  const std::vector<Step> steps = {
      {"a label added",
       [&] {
         added = label("added", {0, 100, 30, 30});
       },
       1 + 5},
      {"a label put between two others",
       [&] {
         label("between", {0, 140, 30, 30})->SetSiblingIndex(1);
       },
       1 + 5},
      {"one hidden", [&] { labels[0]->SetActive(false); }, 1 + 0},
      {"shown again", [&] { labels[0]->SetActive(true); }, 1 + 5},
      {"a group disabled", [&] { group->SetEnabled(false); }, 1 + 5},
      {"a graphic deep inside hidden", [&] { labels[3]->FindChild("label3Inner/label3Name")->SetActive(false); },
       1 + 4},
      {"reordered", [&] { labels[3]->SetAsFirstSibling(); }, 1 + 4},
      {"into the pool", [&] { labels[1]->SetParent(pool); }, 1},
      {"back from the pool", [&] { labels[1]->SetParent(root); }, 1 + 5},
      {"moved below another label", [&] { added->SetParent(labels[0]); }, 1 + 10},
      // Every label walked again, and the nested canvas on its own the first time.
      {"the nested canvas draws on its own", [&] { nested->SetOverrideSorting(true); }, 1 + 4 + 10 + 5 + 5 + 5 + 2},
      {"and inline again", [&] { nested->SetOverrideSorting(false); }, 1 + 4 + 10 + 5 + 5 + 7},
      {"an empty object of a label goes", [&] { labels[2]->FindChild("label2Empty")->Destroy(); }, 0},
      {"a label destroyed", [&] { labels[3]->Destroy(); }, 1},
  };
  for (const Step& step : steps) {
    const uint64_t walked = CanvasContents::Walked(stage);
    step.act();
    Draw();
    Draw();  // what is destroyed goes at the end of the first
    EXPECT_EQ(CanvasContents::Walked(stage) - walked, step.walks) << step.name;
    expectFresh(step.name);
  }
  EXPECT_EQ(HitAt({125, 5}), "(none)") << "the destroyed label";
  EXPECT_EQ(HitAt({5, 105}), "addedBadge") << "the label moved under another";
  auto image = Draw();
  ExpectColor(At(image, 5, 105), kRed, "drawn there");
  ExpectColor(At(image, 125, 5), kBlack, "nothing where the destroyed label was");
}

// What lies wholly off the canvas is not handed to the batcher: an image by its rectangle, a text by what it draws,
// which may overflow its rectangle. What reaches onto the canvas by a pixel still is, and so is anything turned; what
// lies below something off the canvas draws where it is.
TEST_F(UiDrawTest, WhatLiesWhollyOffTheCanvasIsLeftOutAndEverythingOnItDraws) {
  enum class Kind { Image, Text, TurnedText };
  struct Case {
    const char* name;
    Kind kind;
    Rect rect;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"an image inside", Kind::Image, {10, 10, 20, 20}, true},
      {"an image on the right edge's last pixel", Kind::Image, {199, 100, 20, 20}, true},
      {"an image past the right edge", Kind::Image, {201, 10, 20, 20}, false},
      {"an image past the left edge", Kind::Image, {-21, 10, 20, 20}, false},
      {"an image past the top edge", Kind::Image, {10, 201, 20, 20}, false},
      {"an image past the bottom edge", Kind::Image, {10, -21, 20, 20}, false},
      {"a text inside", Kind::Text, {40, 40, 60, 20}, true},
      {"a text across the right edge", Kind::Text, {190, 130, 60, 20}, true},
      {"a text past the right edge", Kind::Text, {210, 40, 60, 20}, false},
      {"a text past the left edge", Kind::Text, {-170, 40, 60, 20}, false},  // its line runs on for about 100
      {"a text past the top edge", Kind::Text, {40, 210, 60, 20}, false},
      {"a text past the bottom edge", Kind::Text, {40, -30, 60, 20}, false},
      // Its rectangle ends left of the canvas; its line runs on, unwrapped, onto it.
      {"a text overflowing onto the canvas from the left", Kind::Text, {-30, 170, 20, 20}, true},
      {"a turned text past the right edge", Kind::TurnedText, {280, 100, 60, 20}, true},  // turned about its lower left
  };
  std::vector<Handle<SceneObject>> objects;
  for (const Case& c : cases) {
    if (c.kind == Kind::Image) {
      objects.push_back(Panel(root, c.name, c.rect, kBlue)->ObjectHandle());
      continue;
    }
    auto object = Box(root, c.name, c.rect);
    auto text = object->AddComponent<Text>();
    text->SetText("HHHHHHHHHH");
    text->SetFontSize(14);
    text->SetWrap(false);
    if (c.kind == Kind::TurnedText) object->Transform().SetLocalRotation(Quaternion::AngleAxis(180, {0, 0, 1}));
    objects.push_back(object);
  }
  auto away = Panel(root, "away", {230, 0, 20, 20}, kBlue);
  Panel(away->ObjectHandle(), "back", {-120, 40, 20, 20}, kRed);  // at 110, 40 on the canvas

  auto image = Draw();
  const int drawn = Batcher().LastFrame().quads;
  ExpectColor(At(image, 20, 20), kBlue, "the image inside");
  ExpectColor(At(image, 199, 110), kBlue, "the last pixel of the image on the right edge");
  ExpectColor(At(image, 115, 45), kRed, "below an image off the canvas");
  auto [overflowIn, overflowOut] = LitInAndOut(image, {0, 165, 100, 35});
  EXPECT_GT(overflowIn, 20) << "the overflowing text's line on the canvas";
  auto [edgeIn, edgeOut] = LitInAndOut(image, {185, 125, 15, 30});
  EXPECT_GT(edgeIn, 5) << "the start of the text across the right edge";

  // Brought onto the canvas, each draws: before, only those cases drawn were, and the red panel below `away`.
  int left = 1;
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].drawn) continue;
    ++left;
    objects[i]->Transform().SetAnchoredPosition({60, 80});
  }
  away->Object().Transform().SetAnchoredPosition({150, 0});
  image = Draw();
  EXPECT_EQ(Batcher().LastFrame().quads, drawn + left);
  ExpectColor(At(image, 65, 85), kBlue, "an image brought onto the canvas");
  // Sent off again, all at once: the same quads as at first.
  for (size_t i = 0; i < cases.size(); ++i)
    if (!cases[i].drawn) objects[i]->Transform().SetAnchoredPosition(cases[i].rect.Min());
  away->Object().Transform().SetAnchoredPosition({230, 0});
  Draw();
  EXPECT_EQ(Batcher().LastFrame().quads, drawn);
}

TEST_F(UiDrawTest, AFrameWithNothingChangedRunsNoLayoutAndShapesNoText) {
  auto column = Box(root, "Column", {0, 0, 200, 200});
  column->AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  for (int i = 0; i < 40; ++i) {
    auto row = Box(column, "Row", {0, 0, 10, 10});
    row->AddComponent<HorizontalLayoutGroup>();
    Panel(row, "icon", {0, 0, 10, 10}, kGreen);
    auto label = Box(row, "label", {0, 0, 10, 10})->AddComponent<Text>();
    label->SetText("Row " + std::to_string(i));
    label->SetFontSize(4);
  }
  Draw();
  auto& counters = UiContext::Of(stage).Counters();
  int runs = counters.layoutRuns, texts = counters.textLayouts;
  int shapes = UiContext::Of(stage).Text().ShapeCount();
  constexpr int kFrames = 20;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) Draw();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  pass.enabled = false;
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) stage.Step(1.0 / 60);
  double stepMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
  EXPECT_EQ(counters.layoutRuns, runs);
  EXPECT_EQ(counters.textLayouts, texts);
  EXPECT_EQ(UiContext::Of(stage).Text().ShapeCount(), shapes);
  std::printf(
      "unchanged frame of 40 rows (120 objects, 40 texts): %.2f ms drawn and read back, %.3f ms without drawing; "
      "layout runs 0, text layouts 0\n",
      ms, stepMs);
}

// A glow keeps round ends whatever its width: its picture's halves are the ends, as wide as the material's ratio of
// height to width makes half the height, and the picture's middle column stretches between them.
TEST_F(UiDrawTest, AGlowsEndsAreHalfItsHeightWideFromItsRatio) {
  engine::Image picture(9, 4, kRed);
  picture.Blit(engine::Image(1, 4, kBlue), 4, 0);
  picture.Blit(engine::Image(4, 4, kGreen), 5, 0);
  AtlasBuilder builder;
  builder.Add("spot", picture);
  Atlas atlas = builder.Build(TextureFilter::Nearest);
  auto glow = Panel(root, "Glow", {20, 80, 160, 40}, Color::White());
  glow->SetSprite(atlas.Get("spot"));
  glow->SetMaterial(std::make_shared<Material>(Material::Parse("shader=Glow")));
  struct Case {
    float ratio;
    int leftEnd, rightEnd, middle;
  };
  // Ends 20 wide at a quarter (the glow's own shape), 40 wide at a half.
  for (const Case& c : {Case{0.25f, 25, 175, 45}, Case{0.5f, 45, 155, 100}}) {
    glow->EditMaterial().Set("_Ratio", c.ratio);
    const engine::Image frame = Draw();
    const std::string at = " at a ratio of " + std::to_string(c.ratio);
    ExpectColor(At(frame, c.leftEnd, 100), kRed, ("left end" + at).c_str());
    ExpectColor(At(frame, c.rightEnd, 100), kGreen, ("right end" + at).c_str());
    ExpectColor(At(frame, c.middle, 100), kBlue, ("middle" + at).c_str());
  }
}

// A text keeps its layout from frame to frame: every change of its text or style is drawn at the next frame, and a
// setter given what the text has already lays out nothing.
TEST_F(UiDrawTest, ATextKeptLaidOutDrawsEachChangeOfItsTextOrStyle) {
  auto label = Box(root, "label", {10, 80, 180, 40})->AddComponent<Text>();
  label->SetText("Ab");
  label->SetFontSize(16);
  label->SetWrap(false);
  auto& counters = UiContext::Of(stage).Counters();
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"the text", [&] { label->SetText("Ac"); }},
      {"the size", [&] { label->SetFontSize(22); }},
      {"the weight", [&] { label->SetBold(true); }},
      {"the alignment", [&] { label->SetAlign(TextAlign::Right); }},
      {"markup in place of plain text", [&] { label->SetMarkup("A<color=#ff0000>c</color>"); }},
      {"the whole style",
       [&] {
         TextStyle style = label->Style();
         style.size = 12;
         style.align = TextAlign::Left;
         label->SetStyle(style);
       }},
  };
  auto before = Draw().Pixels();
  for (const Change& change : changes) {
    const int laidOut = counters.textLayouts;
    change.apply();
    const auto after = Draw().Pixels();
    EXPECT_GT(counters.textLayouts, laidOut) << change.name;
    EXPECT_NE(after, before) << change.name << " shows";
    // The same again, and a frame with nothing changed: the layout kept.
    const int kept = counters.textLayouts;
    change.apply();
    EXPECT_EQ(Draw().Pixels(), after) << change.name;
    EXPECT_EQ(counters.textLayouts, kept) << change.name << " given again";
    before = after;
  }
}

// A rich text's colour is that of its untagged words: a tagged word keeps its own colour in a tinted label, and a new
// colour lays the text out again.
TEST_F(UiDrawTest, ATaggedWordShowsItsOwnColourInATintedText) {
  auto label = Box(root, "label", {10, 80, 180, 40})->AddComponent<Text>();
  label->SetMarkup("HHHH<color=#00ff00>HHHH</color>");
  label->SetFontSize(24);
  label->SetWrap(false);
  // The pixels of each pure colour drawn: a channel near full, the other two near none.
  const auto count = [](const engine::Image& image) {
    std::array<int, 3> counts{};
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const Color c = image.ColorAt(x, y);
        const float channels[] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
          if (channels[i] > 0.8f && channels[(i + 1) % 3] < 0.1f && channels[(i + 2) % 3] < 0.1f) ++counts[i];
      }
    }
    return counts;
  };
  label->SetColor(Color{1, 0, 0, 1});
  auto drawn = count(Draw());
  EXPECT_GT(drawn[0], 50) << "the untagged words in the label's red";
  EXPECT_GT(drawn[1], 50) << "the tagged word in its own green";
  label->SetColor(Color{0, 0, 1, 1});
  drawn = count(Draw());
  EXPECT_EQ(drawn[0], 0) << "no red left";
  EXPECT_GT(drawn[1], 50);
  EXPECT_GT(drawn[2], 50) << "the untagged words in the new blue";
  // A plain text is tinted as a whole, its tags shown as written.
  label->SetText("HHHH");
  label->SetColor(Color{0, 1, 0, 1});
  drawn = count(Draw());
  EXPECT_GT(drawn[1], 50);
  EXPECT_EQ(drawn[2], 0);
}

// A graphic whose drawing reads a colour that nothing marks as changed.
class Unmarked : public Graphic {
 public:
  Color shown = kRed;
  void Draw(const GraphicDrawContext& context) override {
    DrawStyle style = StyleFor(context);
    style.tint = shown;
    context.batcher.DrawRect(DrawRect(context), style);
  }
};

// Every sampled pixel of two pictures alike.
void ExpectSamePicture(const engine::Image& actual, const engine::Image& expected, const std::string& where) {
  for (int y = 0; y < actual.Height(); y += 5)
    for (int x = 0; x < actual.Width(); x += 5)
      ExpectColor(actual.ColorAt(x, y), expected.ColorAt(x, y), where.c_str());
}

// The parts of a canvas whose drawing read nothing changed are handed over from the frame before, and show and hit
// as the same frame drawn afresh: under the canvas's own group and mask, with clips, masks, texts, an inline canvas,
// a turned element and what lies off the canvas among them.
TEST_F(UiDrawTest, UnchangedPartsAreHandedOverAndShowWhatTheyShowDrawnAfresh) {
  root->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
  root->AddComponent<Mask>()->SetShowMaskGraphic(false);
  root->AddComponent<Image>();
  Panel(root, "back", {0, 0, 200, 200}, Color{0.2f, 0.2f, 0.2f, 1});
  auto clip = Box(root, "clip", {0, 0, 50, 50});
  clip->AddComponent<RectClip>();
  Panel(clip, "clipped", {0, 0, 100, 100}, kRed);
  auto inner = Panel(root, "innerMask", {100, 0, 50, 50}, kGreen);
  inner->Object().AddComponent<Mask>();
  Panel(inner->ObjectHandle(), "inMask", {10, 10, 100, 100}, kBlue);
  auto label = Box(root, "label", {10, 150, 180, 40})->AddComponent<Text>();
  label->SetText("Kept");
  label->SetFontSize(20);
  auto nested = Box(root, "nested", {60, 60, 30, 30});
  nested->AddComponent<Canvas>();
  Panel(nested, "inNested", {0, 0, 30, 30}, kGreen);
  auto turned = Panel(root, "turned", {140, 80, 30, 30}, kRed);
  turned->Object().Transform().SetLocalRotation(Quaternion::AngleAxis(30, {0, 0, 1}));
  Panel(root, "off", {300, 300, 20, 20}, kBlue);
  const std::vector<Vector2> hits{{25, 25}, {75, 75}, {125, 25}, {155, 95}, {190, 190}};
  auto hitsNow = [&] {
    std::vector<std::string> found;
    for (Vector2 p : hits) found.push_back(HitAt(p));
    return found;
  };

  pass.keepParts = false;
  const engine::Image fresh = Draw();
  const auto freshHits = hitsNow();
  pass.keepParts = true;
  Draw();
  Draw();
  EXPECT_EQ(pass.LastCounts().kept, 7u) << "each part kept once it drew the same two frames running";
  const engine::Image handed = Draw();
  EXPECT_EQ(pass.LastCounts().handedOver, 7u);
  EXPECT_EQ(pass.LastCounts().drawn, 0u);
  ExpectSamePicture(handed, fresh, "handed over");
  EXPECT_EQ(hitsNow(), freshHits);

  // A part moved is drawn afresh, the others are handed over; the canvas's group faded hands over none. Each frame
  // shows what the same frame drawn wholly afresh shows.
  auto afresh = [&] {
    pass.keepParts = false;
    engine::Image image = Draw();
    pass.keepParts = true;
    return image;
  };
  inner->Object().Transform().SetAnchoredPosition({100, 20});
  Draw();
  Draw();
  const engine::Image moved = Draw();
  EXPECT_EQ(pass.LastCounts().handedOver, 7u);
  ExpectSamePicture(moved, afresh(), "moved");
  EXPECT_EQ(HitAt({125, 25}), "innerMask");
  Draw();
  Draw();
  inner->Object().Transform().SetAnchoredPosition({100, 0});
  ExpectSamePicture(Draw(), afresh(), "moved back");
  Draw();
  Draw();
  Draw();
  inner->Object().Transform().SetAnchoredPosition({100, 20});
  Draw();
  EXPECT_EQ(pass.LastCounts().handedOver, 6u) << "all but the part moved";
  EXPECT_EQ(pass.LastCounts().drawn, 1u);
  root->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
  const engine::Image faded = Draw();
  EXPECT_EQ(pass.LastCounts().handedOver, 0u);
  ExpectSamePicture(faded, afresh(), "faded");
}

// Where the canvas's object wraps its content in a single child, and that one in another, the parts are the children
// of the first object that holds more: one that changes in every frame is drawn afresh alone. Each frame shows what
// it shows drawn afresh, also while an object on the way moves, fades or hides all of it.
TEST_F(UiDrawTest, ContentWrappedInSingleChildrenIsKeptPartByPart) {
  auto wrapper = Box(root, "wrapper", {10, 10, 180, 180});
  auto inner = Box(wrapper, "inner", {0, 0, 180, 180});
  auto group = inner->AddComponent<CanvasGroup>();
  Panel(inner, "left", {0, 0, 50, 50}, kRed);
  auto middle = Panel(inner, "middle", {60, 0, 50, 50}, kGreen);
  Panel(inner, "right", {120, 0, 50, 50}, kBlue);
  auto afresh = [&] {
    pass.keepParts = false;
    engine::Image image = Draw();
    pass.keepParts = true;
    return image;
  };
  // Each object on the way is taken into it once it stood still for a frame; its parts are kept after two more.
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(pass.LastCounts().handedOver, 3u) << "each child of the inner object a part";
  engine::Image changing;
  for (const Color color : {kBlue, kRed, kGreen}) {
    middle->SetColor(color);
    changing = Draw();
    EXPECT_EQ(pass.LastCounts().drawn, 1u) << "the part that changed alone";
    EXPECT_EQ(pass.LastCounts().handedOver, 2u);
  }
  ExpectSamePicture(changing, afresh(), "a part changing in every frame");

  struct Step {
    const char* name;
    std::function<void()> act;
    Vector2 at;
    Color shows;
  };
  const std::vector<Step> steps = {
      {"the wrapper moved",
       [&] {
         wrapper->Transform().SetAnchoredPosition({30, 40});
       },
       {55, 65},
       kRed},
      {"the inner object moved",
       [&] {
         inner->Transform().SetAnchoredPosition({0, -20});
       },
       {55, 45},
       kRed},
      {"faded", [&] { group->SetAlpha(0.5f); }, {}, {}},
      {"hidden", [&] { group->SetAlpha(0); }, {55, 45}, kBlack},
      {"shown again", [&] { group->SetAlpha(1); }, {55, 45}, kRed},
  };
  for (const Step& step : steps) {
    for (int i = 0; i < 5; ++i) Draw();
    step.act();
    const engine::Image image = Draw();
    ExpectSamePicture(image, afresh(), step.name);
    if (step.at != Vector2{}) ExpectColor(At(image, step.at.x, step.at.y), step.shows, step.name);
  }
  // Sliding in every frame, the wrapper is the part, handed over moved as it goes.
  for (int i = 1; i <= 4; ++i) {
    wrapper->Transform().SetAnchoredPosition({30.0f + 2.0f * static_cast<float>(i), 40});
    changing = Draw();
  }
  EXPECT_EQ(pass.LastCounts().moved, 1u) << "the wrapper sliding";
  ExpectSamePicture(changing, afresh(), "sliding");
}

// A part whose drawing changed without a mark is found by the check of what is handed over, which stops the
// program with the canvas and the part named.
TEST_F(UiDrawTest, APartChangedWithoutAMarkFailsTheCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto part = Box(root, "part", {0, 0, 100, 100});
  auto unmarked = Box(part, "unmarked", {0, 0, 50, 50})->AddComponent<Unmarked>();
  Panel(root, "other", {100, 100, 50, 50}, kGreen);
  pass.checkKept = true;
  Draw();
  Draw();
  Draw();
  ASSERT_EQ(pass.LastCounts().handedOver, 2u);
  Draw();
  unmarked->shown = kBlue;
  EXPECT_DEATH(Draw(), "canvas Canvas handed over its part Canvas/part unchanged.*another colour");

  // Unchecked, the part is handed over as it was: that is what the marks are for.
  pass.checkKept = false;
  ExpectColor(At(Draw(), 25, 25), kRed, "handed over unmarked");
  unmarked->Object().MarkDrawChanged();
  ExpectColor(At(Draw(), 25, 25), kBlue, "marked, drawn afresh");
}

// A part whose root alone moves, the root drawing nothing itself, is handed over moved by as much and shows what it
// shows drawn afresh there, its text on whole pixels, also across the canvas's edge; a change below the root, a move
// that brings the text's place to the middle between two pixels, or one that takes a draw of it wholly off the
// canvas draws it afresh.
TEST_F(UiDrawTest, APartWhoseRootAloneMovesIsHandedOverMoved) {
  auto label = Box(root, "label", {20, 20, 80, 40});
  auto plate = Panel(label, "plate", {0, 0, 80, 40}, kGreen);
  auto name = Box(label, "name", {0, 0, 80, 40})->AddComponent<Text>();
  name->SetText("Moved");
  name->SetFontSize(16);
  Panel(root, "still", {150, 150, 30, 30}, kBlue);
  const auto moveBy = [&](Vector2 by) {
    label->Transform().SetAnchoredPosition(label->Transform().AnchoredPosition() + by);
  };
  const auto counts = [&] {
    const auto c = pass.LastCounts();
    return std::tuple{c.handedOver, c.moved, c.drawn, c.kept};
  };
  Draw();
  moveBy({3, 2});
  Draw();
  EXPECT_EQ(counts(), std::tuple(size_t{0}, size_t{0}, size_t{2}, size_t{2}))
      << "only moved since the frame before: kept";
  for (int step = 0; step < 4; ++step) {
    moveBy({4.2f, -1});
    Draw();
    EXPECT_EQ(counts(), std::tuple(size_t{2}, size_t{1}, size_t{0}, size_t{0})) << "step " << step;
  }
  Draw();
  EXPECT_EQ(pass.LastCounts().moved, 1u) << "come to rest where it moved, still handed over moved";
  moveBy({95, 0});
  const engine::Image across = Draw();
  EXPECT_EQ(counts(), std::tuple(size_t{2}, size_t{1}, size_t{0}, size_t{0})) << "across the canvas's right edge";
  pass.keepParts = false;
  ExpectSamePicture(across, Draw(), "across the edge against afresh");
  pass.keepParts = true;
  moveBy({-95, 0});
  Draw();
  Draw();

  struct Case {
    const char* name;
    Vector2 by;
    bool recoloured = false;
  };
  const std::vector<Case> afresh{
      {"to the middle between two pixels under a text", {0.7f, 0}},
      {"its plate's colour changed", {1, 0}, true},
      {"its name wholly off the canvas, its plate still on it", {-108, 0}},
  };
  for (const Case& c : afresh) {
    if (c.recoloured) plate->SetColor(kRed);
    moveBy(c.by);
    Draw();
    EXPECT_EQ(pass.LastCounts().moved, 0u) << c.name;
    EXPECT_EQ(pass.LastCounts().drawn, 1u) << c.name;
    moveBy(Vector2{} - c.by);
    Draw();
    Draw();
  }
  moveBy({2, 1});
  const engine::Image handed = Draw();
  EXPECT_EQ(pass.LastCounts().moved, 1u) << "moved by whole pixels again";
  pass.keepParts = false;
  ExpectSamePicture(handed, Draw(), "moved against afresh");
}

// A part that left out what lay wholly off the canvas (a label beside the view, or one half on it) is handed over
// moved while what it left out still lies off the canvas, moved, and shows what it shows drawn afresh; moved so that
// what it left out comes onto the canvas, it is drawn afresh and shows that too.
TEST_F(UiDrawTest, APartBesideTheCanvasIsHandedOverMovedWhileWhatItLeftOutStaysOff) {
  auto half = Box(root, "half", {150, 20, 40, 40});  // its plate on the canvas, its name beyond the right edge
  Panel(half, "plate", {0, 0, 40, 40}, kGreen);
  auto name = Box(half, "name", {80, 0, 80, 40})->AddComponent<Text>();
  name->SetText("HHHH");
  name->SetFontSize(16);
  name->SetWrap(false);
  auto away = Box(root, "away", {-120, 100, 80, 40});  // wholly beyond the left edge
  Panel(away, "badge", {0, 0, 80, 40}, kBlue);
  const auto moveBy = [&](Vector2 by) {
    for (const auto& label : {half, away}) {
      label->Transform().SetAnchoredPosition(label->Transform().AnchoredPosition() + by);
    }
  };
  Draw();
  moveBy({-2, 1});
  Draw();
  ASSERT_EQ(pass.LastCounts().kept, 2u) << "only moved since the frame before: kept";
  engine::Image handed;
  for (int step = 0; step < 4; ++step) {
    moveBy({-2, 1});
    handed = Draw();
    const auto counts = pass.LastCounts();
    EXPECT_EQ(counts.moved, 2u) << "step " << step;
    EXPECT_EQ(counts.drawn, 0u) << "step " << step;
  }
  // The name, at 222 on the canvas, comes onto it.
  moveBy({-40, 0});
  const engine::Image image = Draw();
  EXPECT_EQ(pass.LastCounts().moved, 1u) << "the badge beyond the left edge, still off it";
  EXPECT_EQ(pass.LastCounts().drawn, 1u) << "the label whose name comes onto the canvas";
  EXPECT_GT(LitInAndOut(image, {182, 24, 18, 40}).first, 10) << "the name's start on the canvas";
  moveBy({40, 0});
  pass.keepParts = false;
  ExpectSamePicture(handed, Draw(), "handed over moved against afresh");
}

// Parts held by the canvas's runs show where their points of the world project through the camera of each frame:
// while nothing below them changes, their runs are handed over moved and their objects stay where they were drawn;
// a changed text or picture, or a point whose text would land between two pixels, draws them afresh. Each frame
// shows what the same frame shows with every part placed and drawn afresh, they take no hits (what lies below them
// does), and a part let go stays where it showed.
TEST_F(UiDrawTest, PartsHeldByTheRunsShowWhereTheirPointsProjectWithoutBeingPlaced) {
  pass.checkKept = false;
  auto label = Box(root, "label", {0, 0, 0, 0});
  label->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto badge = Panel(label, "badge", {0, 0, 40, 24}, kGreen);
  badge->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto level = Box(badge->ObjectHandle(), "level", {0, 0, 40, 24})->AddComponent<Text>();
  level->SetText("12");
  level->SetFontSize(16);
  auto plate = Panel(label, "plate", {0, 0, 60, 20}, kBlue);
  plate->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto bar = Panel(root, "bar", {0, 0, 30, 8}, kRed);
  bar->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The world seen one pixel a unit, the canvas's centre over (100, 100).
  Camera camera = Camera::Canvas({200, 200}, {200, 200});
  CanvasRuns& runs = canvas->Runs();
  runs.SeeThrough([&] { return std::optional<Camera>(camera); });
  const CanvasRuns::Piece pieces[] = {{&badge->Object(), {60, 120, 0}, {}}, {&plate->Object(), {70, 90, 0}, {}}};
  const CanvasRuns::Slot labelSlot = runs.Hold(*label, pieces);
  const CanvasRuns::Piece barPiece{&bar->Object(), {130, 60, 0}, {0, 12}};
  const CanvasRuns::Slot barSlot = runs.Hold(bar->Object(), {&barPiece, 1});
  const auto counts = [&] {
    const auto c = pass.LastCounts();
    return std::tuple{c.handedOver, c.moved, c.drawn};
  };
  // Every part placed where it shows and drawn afresh.
  const auto afresh = [&] {
    pass.keepParts = false;
    engine::Image image = Draw();
    pass.keepParts = true;
    return image;
  };
  const auto moveBy = [&](Vector3 by) {
    runs.MoveTo(labelSlot, 0, pieces[0].world + by);
    runs.MoveTo(labelSlot, 1, pieces[1].world + by);
    runs.MoveTo(barSlot, 0, barPiece.world + by);
  };

  Draw();
  EXPECT_EQ(counts(), std::tuple(size_t{0}, size_t{0}, size_t{3})) << "three pieces, drawn afresh";
  const auto near = [](std::optional<Vector2> a, Vector2 b) {
    return a && std::abs(a->x - b.x) < 1e-3f && std::abs(a->y - b.y) < 1e-3f;
  };
  EXPECT_TRUE(near(badge->Object().Transform().AnchoredPosition(), {-40, 20}));
  EXPECT_TRUE(near(runs.ShownAt(barSlot, 0, {200, 200}), {30, -28})) << "the bar's offset above its point";
  for (const Vector3 by : {Vector3{3, 2, 0}, Vector3{7.2f, 1, 0}, Vector3{11.2f, -3, 0}}) {
    Draw();
    const Vector2 drawnAt = badge->Object().Transform().AnchoredPosition();
    moveBy(by);
    const engine::Image handed = Draw();
    EXPECT_EQ(counts(), std::tuple(size_t{3}, size_t{3}, size_t{0})) << by.x;
    EXPECT_EQ(badge->Object().Transform().AnchoredPosition(), drawnAt) << "not placed";
    ExpectSamePicture(handed, afresh(), "moved by its points");
  }
  Draw();
  EXPECT_EQ(HitAt({80, 125}), "(none)") << "the badge shows there and takes no hit";
  // Moved off the canvas they draw nothing, and while they stay off they are handed over as they drew.
  moveBy({-300, 0, 0});
  Draw();
  moveBy({-310, 0, 0});
  const engine::Image away = Draw();
  EXPECT_EQ(counts(), std::tuple(size_t{3}, size_t{3}, size_t{0})) << "off the canvas";
  ExpectSamePicture(away, afresh(), "off the canvas");
  moveBy({11.2f, -3, 0});
  Draw();

  struct Case {
    const char* name;
    std::function<void()> change;
    size_t drawn;
  };
  const std::vector<Case> cases{
      {"a text changed", [&] { level->SetText("13"); }, 2},
      {"a text's place between two pixels, its texts placed afresh",
       [&] {
         moveBy({11.5f, -3, 0});
       },
       0},
      {"the plate's colour changed", [&] { plate->SetColor(kRed); }, 2},
  };
  for (const Case& c : cases) {
    Draw();
    c.change();
    const engine::Image image = Draw();
    EXPECT_EQ(std::get<2>(counts()), c.drawn) << c.name;
    // What was drawn afresh among the runs handed over is kept with its part, and handed over with the others next.
    Draw();
    EXPECT_EQ(std::get<0>(counts()), 3u) << c.name << ", the frame after";
    EXPECT_EQ(std::get<2>(counts()), 0u) << c.name << ", the frame after";
    ExpectSamePicture(image, afresh(), c.name);
  }
  // Seen from twice as far, the pieces keep their size and move together, checked against themselves drawn afresh.
  Draw();
  camera = Camera::Canvas({400, 400}, {200, 200});
  pass.checkKept = true;
  const engine::Image zoomed = Draw();
  EXPECT_GT(pass.LastCounts().moved, 0u);
  pass.checkKept = false;
  ExpectSamePicture(zoomed, afresh(), "seen from further");

  moveBy({2, 4, 0});
  const engine::Image shown = Draw();
  const std::optional<Vector2> plateAt = runs.ShownAt(labelSlot, 1, {200, 200});
  runs.LetGo(labelSlot);
  EXPECT_EQ(plate->Object().Transform().AnchoredPosition(), plateAt);
  EXPECT_FALSE(runs.Holds(*label));
  ExpectSamePicture(Draw(), shown, "let go where it showed");
  // A part drawn before one still held takes hits.
  auto ground = Panel(root, "ground", {0, 0, kSize, kSize}, kBlack);
  ground->Object().SetSiblingIndex(0);
  Draw();
  EXPECT_EQ(HitAt({5, 5}), "ground");
}

// A held text whose place, moved, comes near the middle between two pixels is handed over placed where a fresh draw
// would round it, found without drawing its piece: dragged by quarter pixels and by hairs beside the middle, the label
// is drawn afresh only once, and every frame shows it as drawn afresh (each hand-over also compared with itself drawn
// afresh, which stops the program on a difference).
TEST_F(UiDrawTest, HeldTextsNearTheMiddleOfAPixelAreHandedOverWhereAFreshDrawRoundsThem) {
  pass.checkKept = true;
  CanvasRuns& runs = canvas->Runs();
  Camera camera = Camera::Canvas({200, 200}, {200, 200});
  runs.SeeThrough([&] { return std::optional<Camera>(camera); });
  auto label = Box(root, "label", {0, 0, 0, 0});
  label->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto plate = Panel(label, "plate", {0, 0, 60, 20}, kGreen);
  plate->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto name = Box(plate->ObjectHandle(), "name", {3, 0, 50, 20})->AddComponent<Text>();
  name->SetText("Hm");
  name->SetFontSize(16);
  auto level = Box(plate->ObjectHandle(), "level", {-20, 2, 16, 16})->AddComponent<Text>();
  level->SetText("7");
  level->SetFontSize(12);
  const CanvasRuns::Piece piece{&plate->Object(), {100, 100, 0}, {}};
  const CanvasRuns::Slot slot = runs.Hold(*label, {&piece, 1});
  // Dragged once compared with itself drawn afresh at each hand-over, then as a frame hands over with no check.
  std::vector<std::pair<Vector2, engine::Image>> shown;
  for (const bool check : {true, false}) {
    pass.checkKept = check;
    runs.MoveTo(slot, 0, piece.world);
    Draw();
    Draw();
    size_t drawn = 0, placed = 0;
    for (int step = 1; step <= 24; ++step) {
      const float hair = step % 3 == 0 ? 0.004f : step % 3 == 1 ? -0.004f : 0;
      const Vector2 by{static_cast<float>(step) * 0.25f + hair, static_cast<float>(step) * 0.5f - hair};
      runs.MoveTo(slot, 0, piece.world + Vector3{by.x, by.y, 0});
      const engine::Image image = Draw();
      if (!check) shown.emplace_back(by, image);
      drawn += pass.LastCounts().drawn;
      placed += pass.LastCounts().placed;
    }
    EXPECT_EQ(drawn, 0u) << (check ? "checked" : "unchecked");
    EXPECT_GE(placed, 8u) << "the moves that bring a text to the middle between two pixels";
  }
  for (const auto& [by, image] : shown) {
    runs.MoveTo(slot, 0, piece.world + Vector3{by.x, by.y, 0});
    pass.keepParts = false;
    ExpectSamePicture(image, Draw(), "moved by " + std::to_string(by.x) + ", " + std::to_string(by.y));
    pass.keepParts = true;
  }
}

// A part held by the runs that lies across the canvas's edge is drawn whole, what lies off the canvas with the
// rest, so that dragged on across the edge, out and back in, it is handed over moved in every frame and shows what
// it shows drawn afresh; one drawn while wholly off the canvas is drawn afresh once, as it comes onto the canvas.
TEST_F(UiDrawTest, PartsHeldByTheRunsCrossTheCanvasEdgeHandedOverMoved) {
  CanvasRuns& runs = canvas->Runs();
  Camera camera = Camera::Canvas({200, 200}, {200, 200});
  runs.SeeThrough([&] { return std::optional<Camera>(camera); });
  struct Label {
    Handle<SceneObject> root;
    CanvasRuns::Piece piece;
    CanvasRuns::Slot slot = CanvasRuns::kNone;
  };
  std::vector<Label> labels;
  for (const float x : {100.0f, -100.0f}) {  // on the canvas, and wholly beyond its left edge
    Label& label = labels.emplace_back();
    label.root = Box(root, "label", {0, 0, 0, 0});
    label.root->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto plate = Panel(label.root, "plate", {0, 0, 60, 20}, kGreen);
    plate->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto name = Box(plate->ObjectHandle(), "name", {0, 0, 60, 20})->AddComponent<Text>();
    name->SetText("HHHH");
    name->SetFontSize(16);
    name->SetWrap(false);
    label.piece = {&plate->Object(), {x, 110, 0}, {}};
    label.slot = runs.Hold(*label.root, {&label.piece, 1});
  }
  float moved = 0;
  const auto moveTo = [&](float by) {
    moved = by;
    for (const Label& label : labels) runs.MoveTo(label.slot, 0, label.piece.world + Vector3{by, 0, 0});
  };
  Draw();
  EXPECT_EQ(pass.LastCounts().drawn, 2u);
  // Right by 9 units a frame until the first lies wholly beyond the right edge (the second crossing the left edge
  // on the way), then back.
  std::vector<std::pair<float, engine::Image>> shown;
  size_t drawn = 0;
  for (int step = 1; step <= 30; ++step) {
    moveTo(static_cast<float>(step <= 15 ? step : 30 - step) * 9);
    shown.emplace_back(moved, Draw());
    EXPECT_EQ(pass.LastCounts().handedOver + pass.LastCounts().drawn, 2u) << "step " << step;
    drawn += pass.LastCounts().drawn;
  }
  EXPECT_EQ(drawn, 1u) << "only the label drawn wholly off the canvas, as it came onto it";
  for (const auto& [by, image] : shown) {
    moveTo(by);
    pass.keepParts = false;
    ExpectSamePicture(image, Draw(), "moved by " + std::to_string(by) + " against afresh");
    pass.keepParts = true;
  }
}

// A part held by the runs keeps clear of the covers over the world: reaching into one while its middle lies beside
// it, the part moves to the cover's edge as one, along the axis that moves it least; with its middle under the
// cover, or clear of it, it stays where its points project.
TEST_F(UiDrawTest, PartsHeldByTheRunsMoveAsideOffTheCoversBesideThem) {
  pass.checkKept = false;
  auto label = Box(root, "label", {0, 0, 0, 0});
  label->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto badge = Panel(label, "badge", {0, 0, 40, 24}, kGreen);
  badge->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  auto plate = Panel(label, "plate", {0, 0, 60, 20}, kBlue);
  plate->Object().Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Camera camera = Camera::Canvas({200, 200}, {200, 200});
  CanvasRuns& runs = canvas->Runs();
  runs.SeeThrough([&] { return std::optional<Camera>(camera); });
  // On the canvas the badge spans x 60 to 100 and y 120 to 144, the plate x 70 to 130 and y 90 to 110: the part's
  // middle is (95, 117).
  const CanvasRuns::Piece pieces[] = {{&badge->Object(), {60, 120, 0}, {}}, {&plate->Object(), {70, 90, 0}, {}}};
  const CanvasRuns::Slot slot = runs.Hold(*label, pieces);
  Rect cover;
  runs.KeepClearOf([&](std::vector<Rect>& covers) { covers.push_back(cover); });

  struct Case {
    const char* name;
    Rect cover;
    Vector2 aside;
  };
  const Case cases[] = {
      {"a column to its right", {110, 0, 90, 200}, {-20, 0}},
      {"a column to its left", {0, 0, 65, 200}, {5, 0}},
      {"a bar above it", {0, 130, 200, 70}, {0, -14}},
      {"a corner, nearer by its side", {125, 135, 75, 65}, {-5, 0}},
      {"a column over its middle", {80, 0, 120, 200}, {0, 0}},
      {"a column clear of it", {150, 0, 50, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    cover = c.cover;
    Draw();
    const engine::Image shown = Draw();
    const auto plateAt = runs.ShownAt(slot, 1, {200, 200});
    ASSERT_TRUE(plateAt) << c.name;
    EXPECT_NEAR(plateAt->x, -30 + c.aside.x, 1e-3f) << c.name;
    EXPECT_NEAR(plateAt->y, -10 + c.aside.y, 1e-3f) << c.name;
    const auto badgeAt = runs.ShownAt(slot, 0, {200, 200});
    ASSERT_TRUE(badgeAt) << c.name;
    EXPECT_NEAR(badgeAt->x - plateAt->x, -10, 1e-3f) << c.name << ": the pieces move as one";
    pass.keepParts = false;
    ExpectSamePicture(shown, Draw(), c.name);
    pass.keepParts = true;
  }
}

// A part moved whose drawing changed without a mark is found by the same check, which names the move.
TEST_F(UiDrawTest, APartMovedAndChangedWithoutAMarkFailsTheCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto part = Box(root, "part", {10, 10, 100, 100});
  auto unmarked = Box(part, "unmarked", {0, 0, 50, 50})->AddComponent<Unmarked>();
  pass.checkKept = true;
  Draw();
  part->Transform().SetAnchoredPosition({12, 10});
  Draw();
  part->Transform().SetAnchoredPosition({14, 10});
  Draw();
  ASSERT_EQ(pass.LastCounts().moved, 1u);
  part->Transform().SetAnchoredPosition({16, 10});
  unmarked->shown = kBlue;
  EXPECT_DEATH(Draw(), "canvas Canvas handed over its part Canvas/part moved.*another colour");
}

// Words drawn at one size take the size that the rectangles of the frame being drawn allow, whatever changed after
// the frame's late updates (a binding's new words, a row given more room): a size taken before had both words drawn
// tiny until some later frame, which a still screen does not step.
TEST_F(UiDrawTest, WordsAtOneSizeFollowTheRectanglesTheyAreDrawnIn) {
  struct Case {
    const char* what;
    const char* first;  // the first word before the change
    float width;        // the row's width before the change
    std::function<void(SceneObject& row, Text& first)> change;
  } cases[] = {
      {"the first word made short", "Everything at once", 120, [](SceneObject&, Text& first) { first.SetText("Go"); }},
      {"the row given room", "Upgrade", 60,
       [](SceneObject& row, Text&) {
         row.Transform().SetSizeDelta({200, 40});
       }},
  };
  // The size a text shrinks to alone in its rectangle.
  auto fits = [this](Text& text) {
    return UiContext::Of(stage).Text().Layout(text.GetText(), text.Style(), text.Transform().Size(), 1)->FontSize();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = Box(root, "Row", {0, 0, c.width, 40});
    row->AddComponent<OneTextSize>();
    Text* words[2];
    for (int i = 0; i < 2; ++i) {
      auto box = Box(row, "Word", {0, 0, 0, 0});
      box->Transform().SetAnchors({0.5f * i, 0}, {0.5f * (i + 1), 1});
      words[i] = box->AddComponent<Text>().Get();
      TextStyle style = words[i]->Style();
      style.size = 20;
      style.minSize = 4;
      style.overflow = TextOverflow::Shrink;
      words[i]->SetStyle(style);
      words[i]->SetText(i == 0 ? c.first : "Go");
    }
    Draw();
    Draw();
    const float shrunk = fits(*words[0]);
    ASSERT_LT(shrunk, 20);
    for (Text* text : words) EXPECT_EQ(text->CurrentLayout()->FontSize(), shrunk) << text->GetText();

    // The change comes after the late updates, as a binding's does, and no frame follows the one that draws it.
    LifetimeDefinition once = Lifetimes::Define(Lifetime::Eternal(), "once");
    stage.AddFrameHook(FrameHook::AfterLateUpdate, once.Lifetime(), [&] {
      c.change(*row, *words[0]);
      once.Terminate();
    });
    Draw();
    const float now = std::min(fits(*words[0]), fits(*words[1]));
    EXPECT_GT(now, shrunk);
    for (Text* text : words) EXPECT_EQ(text->CurrentLayout()->FontSize(), now) << text->GetText();
    row->Destroy();
    Draw();
  }
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
