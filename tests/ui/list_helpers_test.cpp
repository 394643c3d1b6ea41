/*
 * Exercises the helpers that surround the recycling list: gliding a strip to a chosen entry,
 * hiding an image during a drag, setting list fields from template attributes, and putting sprites
 * on a cell. The tests share the PC canvas that ListTest builds, but only the drag test calls Make
 * for a working list; the others create just the objects they need. Components are wired by hand
 * or by a template, then driven by frames, input or a raised property change.
 */
#include <gtest/gtest.h>

#include "assets/atlas/engine_texture_atlas.h"
#include "assets/resources/async_image_utils.h"
#include "engine/platform/window.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "list_fixture.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/disable_object_on_scroll_drag.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/lists/infinite_scroll_filler.h"
#include "ui/lists/infinity_scroll_content.h"
#include "ui/lists/scroll_view_focus_helper.h"

namespace orbisk::ui_test {

// The model the focus helper watches. Describe publishes the field as "Selected", the name that
// the helper's member and RaisePropertyChanged must both use; writing the field alone announces
// nothing.
struct StripModel : BindableBehaviour {
  static void Describe(engine::Members<StripModel>& members) { members.Property("Selected", &StripModel::selected); }
  int selected = 1;
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::StripModel)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct ListHelpers : ::testing::Test, ListTest {
  ListHelpers() : ListTest(Layout::Pc) {}
};

// Entries count from 1 and are centred at 50, 150 and so on up to 950. Centring one in the frame
// of 300 needs x = 150 - centre, so entry 5 gives 150 - 450 = -300. The strip is 1000 wide, which
// limits x to the range from 300 - 1000 = -700 up to 0.
TEST_F(ListHelpers, TheFocusHelperGlidesTheChosenEntryToTheMiddleWithinTheStripsEnds) {
  auto frame = SceneObject::CreateRect("Frame", root);
  frame->Transform().SetSizeDelta({300, 100});
  auto strip = SceneObject::CreateRect("Strip", frame);
  strip->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
  strip->Transform().SetPivot({0, 0.5f});
  strip->Transform().SetSizeDelta({1000, 100});
  for (int i = 0; i < 10; ++i) {
    auto entry = SceneObject::CreateRect("Entry", strip);
    entry->Transform().SetAnchors({0, 0.5f}, {0, 0.5f});
    entry->Transform().SetAnchoredPosition({50.0f + 100.0f * static_cast<float>(i), 0});
  }
  auto holder = SceneObject::CreateRect("Focus", frame);
  // Kept inactive until the target, member, strip and parent are set, so that the helper first
  // runs with all of them in place.
  holder->SetActive(false);
  auto model = holder->AddComponent<StripModel>();
  auto helper = holder->AddComponent<ScrollViewFocusHelper>();
  helper->target = model;
  helper->member = "Selected";
  helper->strip = strip;
  helper->parent = frame;
  model->selected = 5;
  holder->SetActive(true);
  // The bound of 120 frames, four seconds of stage time, turns a glide that never ends into a
  // failed check instead of a hang.
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, -300) << "entry 5 in the middle of 300";
  // Entry 10 would need 150 - 950 = -800 and stops at -700; entry 1 further down would need 100
  // and stops at 0.
  model->selected = 10;
  model->RaisePropertyChanged("Selected");
  EXPECT_TRUE(helper->IsMoving());
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, -700) << "no further than the strip's end";
  model->selected = 1;
  model->RaisePropertyChanged("Selected");
  for (int i = 0; i < 120 && helper->IsMoving(); ++i) Frame();
  EXPECT_FLOAT_EQ(strip->Transform().AnchoredPosition().x, 0);
}

TEST_F(ListHelpers, AnImageHidesWhileTheListIsDragged) {
  Make(100);
  Frame();
  auto shade = SceneObject::CreateRect("Shade", root)->AddComponent<engine::ui::Image>();
  // The shade lies under the same root as the list, so it must not take the pointer, or the press
  // could miss the list.
  shade->raycastTarget = false;
  auto hide = viewport->AddComponent<DisableObjectOnScrollDrag>();
  hide->_hideContent = shade;
  Vector2 at = input.ToScreen(*canvas, Centre());
  input.Down(at);
  // The PC canvas shows 1800 units on 900 pixels, so these 40 pixels drag the list by 80 units.
  input.Move({at.x, at.y + 40});
  EXPECT_FLOAT_EQ(shade->GetColor().a, 0);
  EXPECT_FLOAT_EQ(shade->GetColor().r, 1) << "only the alpha changes";
  input.Up({at.x, at.y + 40});
  EXPECT_FLOAT_EQ(shade->GetColor().a, 1);
}

TEST_F(ListHelpers, TemplatesSetTheListsAndTheStripsSettingsByName) {
  // The sources are added from memory below, so the library's directory need not exist.
  engine::TemplateLibrary library("/nonexistent");
  library.AddSource("List",
                    R"(<InfiniteScroll content="#content" contentFillerInterface="#source" scrollDir="Horizontal"
      horizontalAnchor="Right" paddingLeft="1" paddingRight="2" paddingTop="3" paddingBottom="4" spacing="5"
      isEndless="true" initializeOnStart="false">
    <SceneObject id="content"/>
    <InfiniteScrollFiller id="source"/>
  </InfiniteScroll>)");
  library.AddSource("Strip",
                    R"(<HorizontalInfinityScrollView m_Content="#cells" m_ItemSize="120" m_HorizontalSpacing="8">
    <SceneObject id="cells"/>
  </HorizontalInfinityScrollView>)");
  auto made = engine::TemplateInstantiator::Instantiate(*library.Load("List"), root);
  auto scroll = made.root->GetComponent<InfiniteScroll>();
  ASSERT_TRUE(scroll);
  EXPECT_EQ(scroll->scrollDir, ScrollDirection::Horizontal);
  EXPECT_EQ(scroll->horizontalAnchor, HorizontalAnchor::Right);
  // The four padding attributes land in one array in the order left, right, top, bottom.
  EXPECT_EQ(scroll->padding, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(scroll->spacing, 5);
  EXPECT_TRUE(scroll->isEndless);
  EXPECT_TRUE(scroll->content);
  EXPECT_TRUE(scroll->contentFillerInterface->GetComponent<InfiniteScrollFiller>());
  auto strip = engine::TemplateInstantiator::Instantiate(*library.Load("Strip"), root)
                   .root->GetComponent<HorizontalInfinityScrollView>();
  EXPECT_FLOAT_EQ(strip->m_ItemSize.x, 120);
  EXPECT_FLOAT_EQ(strip->m_HorizontalSpacing, 8);
  EXPECT_TRUE(strip->Content());
}

TEST_F(ListHelpers, ASpriteCellPutsItsBundleSpriteOnTheFirstImageAndTheTintedOneOnTheSecond) {
  // Textures need a drawing context.
  static auto* window = new engine::Window(engine::WindowOptions{.title = "tests", .width = 64, .height = 64});
  (void)window;
  // The cells outlive the test's body; so does the atlas of their sprite.
  static auto& atlas = *new assets::EngineTextureAtlas(Lifetime::Eternal());
  // The two pictures have separate textures, which lets the checks below tell which image got
  // which.
  const auto picture = [](int side) {
    return engine::Sprite::Of(engine::Texture::FromImage(engine::Image(side, side, {1, 1, 1, 1})));
  };
  assets::AsyncSprite& farm = atlas.GetSprite("farm", picture(4));
  const auto tinted = picture(5);
  auto cell = SceneObject::CreateRect("Cell")->AddComponent<SpriteContent>();
  cell->image = SceneObject::CreateRect("First")->AddComponent<engine::ui::Image>();
  cell->image2 = SceneObject::CreateRect("Second")->AddComponent<engine::ui::Image>();
  cell->InitContent(MakeRef<SpriteData>(&farm, tinted, engine::Color{1, 0, 0, 1}), {});
  // The first image is tied to the atlas entry itself and already shows its in-memory texture,
  // with no frame run in between.
  EXPECT_EQ(assets::AsyncImageUtils::GetSprite(cell->image), &farm);
  EXPECT_EQ(cell->image->GetSprite().texture, farm.Sprite()->inMemory->texture);
  EXPECT_EQ(cell->image2->GetSprite().texture, tinted.texture);
  EXPECT_EQ(cell->image2->GetColor(), (engine::Color{1, 0, 0, 1}));

  // This cell has no first image set and its data has no second sprite, so InitContent must cope
  // with both being absent.
  auto plain = SceneObject::CreateRect("Plain")->AddComponent<SpriteContent>();
  plain->image2 = SceneObject::CreateRect("Kept")->AddComponent<engine::ui::Image>();
  plain->image2->SetSprite(tinted);
  plain->InitContent(MakeRef<SpriteData>(&farm), {});
  EXPECT_EQ(plain->image2->GetSprite().texture, tinted.texture) << "no second sprite leaves the second image as it was";
}

}  // namespace
}  // namespace orbisk::ui_test
