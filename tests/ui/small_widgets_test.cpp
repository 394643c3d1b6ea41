/*
 * Checks small interface components one at a time: coloured and request buttons, sprite and boost
 * tables, an animator binder, an inverted mask, hints, rarity colours and a fading ray. Many tests
 * build an inactive object, fill in its fields and then activate it, so that the component starts
 * with everything in place, as it would from a template. Afterwards they act on it through its
 * methods, a model or simulated input, and run a frame where the effect is not immediate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "engine/input/input_injector.h"
#include "engine/motion/animator.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "ui/behaviours/button_colored.h"
#include "ui/behaviours/button_request.h"
#include "ui/behaviours/hints.h"
#include "ui/behaviours/image_tables.h"
#include "ui/behaviours/mask_invert.h"
#include "ui/behaviours/small_behaviours.h"
#include "ui/binders/animator_binders.h"
#include "ui/binders/graphic_color_rarity_binder.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/theme/theme.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct RarityModel : BindableBehaviour {
  static void Describe(engine::Members<RarityModel>& members) { members.Property("Rarity", &RarityModel::rarity); }
  ItemRarityKind rarity = ItemRarityKind::None;
};

// Stands in for the game's table behind the IRarityColors interface. Red is the rarity's number
// times 40, with green and blue at 0, so a colour read from it tells which rarity was asked for.
// Products up to 6 × 40 = 240 fit the byte; larger numbers wrap.
struct RarityTable : engine::Component, IRarityColors {
  Color32 RarityColor(ItemRarityKind rarity) const override {
    return {static_cast<uint8_t>(static_cast<int>(rarity) * 40), 0, 0, 255};
  }
};

struct DoorModel : BindableBehaviour {
  static void Describe(engine::Members<DoorModel>& members) { members.Property("Open", &DoorModel::open); }
  bool open = true;
};

}  // namespace orbisk::ui_test

// The two models are registered; RarityTable is added from code by its type alone.
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::DoorModel)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::RarityModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

TEST_F(UiTest, AColouredButtonTakesItsLookFromTheTableAndKeepsItWhileHighlighted) {
  auto object = SceneObject::CreateRect("Button");
  object->SetActive(false);
  auto back = SceneObject::CreateRect("Back", object)->AddComponent<engine::ui::Image>();
  auto label = SceneObject::CreateRect("Label", object)->AddComponent<engine::ui::Text>();
  // The table consists of child objects, one ButtonStateSettings for a colour. Green is the single
  // entry here.
  auto green = SceneObject::Create("Green", object)->AddComponent<ButtonStateSettings>();
  green->buttonColor = EButtonColor::Green;
  green->normalState.textColor = {0, 1, 0, 1};
  green->disabledState.textColor = {0.5f, 0.5f, 0.5f, 1};
  auto button = object->AddComponent<ButtonColored>();
  button->background = back;
  button->buttonText = label;
  object->SetActive(true);
  button->SetButtonColor(EButtonColor::Green);
  EXPECT_EQ(label->GetColor(), (engine::Color{0, 1, 0, 1}));
  button->SetInteractable(false);
  // The disabled look is checked after a frame has passed, whereas the colour set above shows at
  // once.
  Frame();
  EXPECT_EQ(label->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  // No child describes Violet, so asking for it throws and does not fall back to another look.
  EXPECT_THROW(button->SetButtonColor(EButtonColor::Violet), KeyNotFoundError);
}

TEST_F(UiTest, SpriteTablesFindByLowerCasedNameAndVirtualChildrenFollowTheirParent) {
  SpriteAtlasData atlas;
  // The name asked for is lower-cased but the stored names are not: "Gold" becomes "gold" and
  // matches the second entry. With that entry gone, the remaining "Gold" can no longer be found.
  atlas.spriteList = {{"Gold", {}}, {"gold", {}}};
  EXPECT_TRUE(atlas.HasSprite("Gold"));  // found as "gold"
  atlas.spriteList = {{"Gold", {}}};
  EXPECT_FALSE(atlas.HasSprite("Gold"));

  auto real = SceneObject::Create("Real");
  for (int i = 0; i < 6; ++i) SceneObject::Create("Child" + std::to_string(i), real);
  auto holder = SceneObject::Create("Virtual");
  holder->SetActive(false);
  auto parent = holder->AddComponent<ObjectsVirtualParent>();
  parent->realParent = real;
  // Start 2 and count 3 cover the children 2, 3 and 4.
  parent->startIndex = 2;
  parent->count = 3;
  holder->SetActive(true);
  // Shown once and hidden again, the holder takes its three children along, while 0, 1 and 5 keep
  // their state.
  holder->SetActive(false);
  std::vector<bool> shown;
  for (const auto& child : real->Children()) shown.push_back(child->ActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, true}));
}

TEST_F(UiTest, ABoostKindsPictureComesFromTheStagesTableWhileTheTableLasts) {
  EXPECT_EQ(EnumToImageMap::SpriteNameOnStage(BoostKind::MarchSpeedPercent), std::nullopt);
  auto table = SceneObject::Create("Table");
  table->SetActive(false);
  // The entry is a child of the inactive table, ready to be collected when the map starts.
  auto entry = SceneObject::Create("March", table)->AddComponent<EnumImage>();
  // A template names the kind, or gives its number.
  auto kind = engine::TargetOf(*entry);
  kind.Set("kind", std::any(std::string("14")));
  EXPECT_EQ(entry->kind, BoostKind::TrainSpeedPercent);
  kind.Set("kind", std::any(std::string("MarchSpeedPercent")));
  EXPECT_EQ(entry->kind, BoostKind::MarchSpeedPercent);
  // The start of a name is not enough. The failed call leaves the kind as it was, which the lookup
  // of MarchSpeedPercent below relies on.
  EXPECT_THROW(kind.Set("kind", std::any(std::string("MarchSpeed"))), ArgumentError);
  entry->imageName = "boost_march";
  table->AddComponent<EnumToImageMap>();
  table->SetActive(true);
  EXPECT_EQ(EnumToImageMap::SpriteNameOnStage(BoostKind::MarchSpeedPercent), "boost_march");
  // A table on the stage without an entry for the kind gives the same answer as no table at all.
  EXPECT_EQ(EnumToImageMap::SpriteNameOnStage(BoostKind::MiningSpeedPercent), std::nullopt);
  table->Destroy();
  // The lookup is repeated a frame after Destroy, when the table must no longer answer.
  Frame();
  EXPECT_EQ(EnumToImageMap::SpriteNameOnStage(BoostKind::MarchSpeedPercent), std::nullopt);
}

TEST_F(UiTest, AnAnimatorBinderAppliesOnlyTheLastBindOnceTheAnimatorIsReady) {
  auto root = SceneObject::Create("Door");
  root->SetActive(false);
  auto model = root->AddComponent<DoorModel>();
  auto animator = root->AddComponent<engine::Animator>();
  auto binder = root->AddComponent<AnimatorBinder>();
  binder->member = "Open";
  binder->variableName = "IsOpen";
  binder->isBoolean = true;
  // The first bind, with the door open, happens here, before the animator has a controller; the
  // rebind below brings a second value, still too early to apply.
  root->SetActive(true);
  model->open = false;
  model->RebindAll();
  auto controller = std::make_shared<engine::AnimatorController>();
  // The parameter starts as true, so reading false at the end proves that the binder wrote to it
  // and that the later of the two values won.
  controller->parameters = {{"IsOpen", engine::ParameterType::Bool, 1}};
  controller->states = {{"Idle", nullptr, 1}};
  animator->SetController(controller);
  Frames(2);
  ASSERT_TRUE(animator->IsInitialized());
  EXPECT_FALSE(animator->GetBool("IsOpen"));
}

TEST_F(UiTest, AnInvertedMaskOpensItsHoleOnlyWhileTheRectIsEnabled) {
  auto mask = SceneObject::CreateRect("Mask");
  mask->Transform().SetSizeDelta({200, 100});
  auto cover = mask->AddComponent<MaskInvert>();
  auto holeObject = SceneObject::CreateRect("Hole", mask);
  holeObject->Transform().SetSizeDelta({100, 100});
  // The mask runs from -100 to 100 around its centre and the hole from 0 to 100, which is the
  // right half: 0.5 to 1 across and 0 to 1 in height.
  holeObject->Transform().SetAnchoredPosition({50, 0});
  auto hole = holeObject->AddComponent<MaskInvertRect>();
  cover->maskRectTransform = hole;
  Rect whole = cover->CanvasRect();
  // Points are measured from the lower left corner of the mask: 150 of 200 lies in the right half,
  // 50 in the left.
  Vector2 inHole{whole.x + 150, whole.y + 50}, outside{whole.x + 50, whole.y + 50};
  EXPECT_EQ(cover->Hole(), (std::array<float, 4>{0.5f, 0, 1, 1}));
  // The test is inverted: false inside the hole means the cover does not take the pointer there.
  EXPECT_FALSE(cover->IsRaycastLocationValid(inHole));
  EXPECT_TRUE(cover->IsRaycastLocationValid(outside));
  // Hidden and shown again, the hole stays closed until code enables it.
  holeObject->SetActive(false);
  holeObject->SetActive(true);
  // Four zeros stand for a closed hole; the cover then takes the pointer everywhere, the former
  // hole included.
  EXPECT_EQ(cover->Hole(), (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(cover->IsRaycastLocationValid(inHole));
  hole->SetEnabled(true);
  EXPECT_FALSE(cover->IsRaycastLocationValid(inHole));
  // A template names the hole's picture by its sprite.
  engine::Sprite picture;
  picture.size = {32, 32};
  // Resolves one name and answers nullopt for the rest, so the texture set below can come from
  // nowhere else.
  engine::ui::UiContext::Of(stage).SetSprites([&](std::string_view name) -> std::optional<engine::Sprite> {
    if (name == "tutorial_glow") return picture;
    return std::nullopt;
  });
  engine::TargetOf(*hole).Set("Texture", std::any(std::string("tutorial_glow")));
  ASSERT_TRUE(hole->texture);
  EXPECT_EQ(hole->texture->size, picture.size);
  hole->SetTexture("");
  EXPECT_FALSE(hole->texture);
}

TEST_F(UiTest, AHintNearTheRightEdgeStaysInsideAndItsPointerMovesToTheTarget) {
  auto canvas = SceneObject::CreateRect("Content");
  canvas->Transform().SetSizeDelta({1000, 800});
  auto target = SceneObject::CreateRect("Target", canvas);
  target->Transform().SetSizeDelta({40, 40});
  // Centred at 480 in a content that ends at 500, the target has no room for a bubble of 200
  // centred over it.
  target->Transform().SetAnchoredPosition({480, 0});
  auto bubble = SceneObject::CreateRect("Hint", canvas);
  bubble->SetActive(false);
  bubble->Transform().SetSizeDelta({200, 100});
  auto pointer = SceneObject::CreateRect("Pointer", bubble);
  pointer->Transform().SetSizeDelta({20, 20});
  auto hint = bubble->AddComponent<Hint>();
  hint->pointer = pointer;
  hint->screenOffsetX = 10;
  bubble->SetActive(true);
  hint->Init(target, "Gold", canvas);
  Frame();
  EXPECT_EQ(hint->Text(), "Gold");
  Vector2 at = bubble->Transform().AnchoredPosition();
  EXPECT_FLOAT_EQ(at.x, 390);  // 500 - 100 - 10
  // The first 20 is half the target's height and the 50 half the bubble's.
  EXPECT_FLOAT_EQ(at.y, 20 + 50 + 20);
  // The pointer would have to move 480 - 390 = 90 to stand over the target, and half the bubble
  // less half the pointer, 100 - 10, allows just that.
  EXPECT_FLOAT_EQ(pointer->Transform().AnchoredPosition().x, 90);  // as far right as the bubble allows
}

// A rarity table's colour and a 0xRRGGBB value become the engine's colour alike: each channel over 255.
TEST(InterfaceColours, EachChannelIsItsByteOver255) {
  struct Case {
    Color32 table;
    uint32_t rgb;
    engine::Color drawn;
  };
  // In the last row 51 / 255 = 0.2, 102 / 255 = 0.4 and 153 / 255 = 0.6. The 0xRRGGBB value has no
  // alpha, so its colour has to come out opaque.
  for (const auto& [table, rgb, drawn] :
       {Case{{0, 0, 0, 255}, 0x000000, {0, 0, 0, 1}}, Case{{255, 255, 255, 255}, 0xffffff, {1, 1, 1, 1}},
        Case{{51, 102, 153, 255}, 0x336699, {0.2f, 0.4f, 0.6f, 1}}}) {
    for (const engine::Color color : {ToEngineColor(table), RgbColor(rgb)}) {
      EXPECT_FLOAT_EQ(color.r, drawn.r) << rgb;
      EXPECT_FLOAT_EQ(color.g, drawn.g) << rgb;
      EXPECT_FLOAT_EQ(color.b, drawn.b) << rgb;
      EXPECT_FLOAT_EQ(color.a, drawn.a) << rgb;
    }
  }
  // The table's alpha is converted like the other channels and not forced to 1.
  EXPECT_FLOAT_EQ(ToEngineColor({0, 0, 0, 128}).a, 128 / 255.0f);
}

TEST_F(UiTest, ARarityColourComesFromTheRootsTableAndAnUnknownRarityFailsUnlessAllowed) {
  SceneObject::Create("Root")->AddComponent<RarityTable>();
  auto card = SceneObject::CreateRect("Card");
  card->SetActive(false);
  auto model = card->AddComponent<RarityModel>();
  auto frame = card->AddComponent<engine::ui::Image>();
  frame->SetColor({0, 0, 1, 1});
  auto binder = card->AddComponent<GraphicColorRarityBinder>();
  binder->member = "Rarity";
  card->SetActive(true);
  // White cannot come from the table, whose green and blue are 0, so a rarity of None is handled
  // apart from it.
  EXPECT_EQ(frame->GetColor(), engine::Color::White());
  model->rarity = ItemRarityKind::Rare;
  model->RebindAll();
  // Rare has the number 4, and 4 × 40 = 160.
  EXPECT_FLOAT_EQ(frame->GetColor().r, 160 / 255.0f);
  model->rarity = static_cast<ItemRarityKind>(9);
  binder->enumOverflow = true;
  model->RebindAll();
  // The unknown 9 leaves the former colour in place. Had the table been asked, 9 × 40 = 360 would
  // have wrapped to 104.
  EXPECT_FLOAT_EQ(frame->GetColor().r, 160 / 255.0f);
  // The expected error is announced before the rebind that logs it; without enumOverflow the same
  // 9 is reported.
  log.ExpectErrors(1);
  binder->enumOverflow = false;
  model->RebindAll();
}

TEST_F(UiTest, ARequestButtonTakesOneClickUntilItsRequestEndsOrItIsEnabledAgain) {
  auto object = SceneObject::CreateRect("Buy");
  auto button = object->AddComponent<engine::ui::Button>();
  auto request = object->AddComponent<ButtonRequest>();
  int sent = 0;
  std::vector<ButtonRequest::Completion> pending;
  // The completions are stored and not called, so the test decides when a request ends.
  request->AddRequestHandler([&](ButtonRequest::Completion done) {
    ++sent;
    pending.push_back(std::move(done));
  });
  button->onClick.AddListener(Lifetime::Eternal(), [] { FAIL() << "the button's own listeners are replaced"; });
  Frame();
  button->Press();
  // Arrives while the first request is still open and is swallowed, so the count stays at 1.
  button->Press();
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(request->Interactable());
  pending.back()();
  EXPECT_TRUE(request->Interactable());
  button->Press();
  EXPECT_EQ(sent, 2);
  // Enabled again, it takes a click at once, and the late completion of the first request changes nothing.
  request->SetEnabled(false);
  // Switching off and on drops the wait for the second request, so the next press is sent although
  // that request never ended.
  request->SetEnabled(true);
  button->Press();
  EXPECT_EQ(sent, 3);
  // This completion belongs to the second click. The third request is still open, and a late
  // answer to an older one must not unlock the button.
  pending[1]();
  EXPECT_FALSE(request->Interactable());
}

TEST_F(UiTest, AHoverHintSwitchesItselfOffYetHearsThePointer) {
  struct CountingHint : AHint {
    int shown = 0, hidden = 0;
    void ShowHint() override { ++shown; }
    void HideHint() override { ++hidden; }
  };
  engine::ui::UiContext::Of(stage).SetViewport({800, 600});
  engine::ui::CanvasRaycaster::Install(stage);
  auto root = SceneObject::CreateRect("Canvas");
  root->AddComponent<engine::ui::Canvas>()->ApplyScreen();
  auto icon = SceneObject::CreateRect("Icon", root);
  // Stretched over the whole canvas with no margin, the icon covers 800 × 600: (400, 300) is on it
  // and (-10, -10) is outside.
  icon->Transform().SetAnchors({0, 0}, {1, 1});
  icon->Transform().SetSizeDelta({0, 0});
  // Gives the raycaster a graphic to hit; the hint itself draws nothing.
  icon->AddComponent<engine::ui::Image>();
  auto hint = icon->AddComponent<CountingHint>();
  Frame();
  // The component is off by now, and the pointer must reach it all the same: the counts below are
  // one entry and one exit.
  EXPECT_FALSE(hint->Enabled());
  engine::InputInjector input(stage);
  input.Hover({400, 300});
  Frame();
  input.Hover({-10, -10});
  Frame();
  EXPECT_EQ(hint->shown, 1);
  EXPECT_EQ(hint->hidden, 1);
}

TEST_F(UiTest, ARayFadesInWithTheCamerasDistanceOnTheGround) {
  auto ray = SceneObject::Create("Ray")->AddComponent<RayCameraDepend>();
  // Alpha rises evenly from distance 2 to 5, so 3.5 gives (3.5 - 2) / (5 - 2) = 0.5; nearer it
  // stays 0 and farther it stays 1.
  for (auto [distance, alpha] : std::vector<std::pair<float, float>>{{1, 0}, {2, 0}, {3.5f, 0.5f}, {5, 1}, {9, 1}}) {
    EXPECT_FLOAT_EQ(ray->AlphaAt(distance), alpha) << distance;
  }
}

}  // namespace
}  // namespace orbisk::ui_test
