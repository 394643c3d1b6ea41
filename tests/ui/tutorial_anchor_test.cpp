/*
 * Checks tutorial anchors, the opener of an unbuilt screen and hover hints against a UIManager
 * made without templates. The fixture subscribes to the manager's tutorial actions and gathers
 * them in a list, which the anchor test then reads by position. Controls are built by hand through
 * one helper, and hints arrive on a separate signal that the last test subscribes to itself.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "engine/templates/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui/behaviours/hints.h"
#include "ui/navigation/heroes_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

struct GoldInfo : engine::Component, IHintInfo {
  std::string GetHintText() const override { return "Gold buys time"; }
};

namespace {

using engine::Handle;
using engine::SceneObject;

struct Anchors : UiTest {
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal());
  engine::TemplateLibrary library{"/nonexistent"};
  Handle<UIManager> manager;
  std::vector<std::any> actions;

  Anchors() {
    UnbuiltScreens unbuilt;
    // Marking this window as unbuilt is what makes OpenEquipmentItemInfo return false below and
    // leave the history empty.
    unbuilt.windows = {WindowId::EquipmentItemInfoWide};
    manager = SceneObject::CreateRect("UI")->AddComponent<UIManager>(
        ScreenCatalogue(BuildKind::Phone, std::move(unbuilt)), library);
    manager->OnTutorialAction().Subscribe(test.Lifetime(),
                                          [this](const std::any& action) { actions.push_back(action); });
    Frame();
  }
  // Ends the subscriptions before the members go, since the action callback writes to the actions
  // list through this.
  ~Anchors() override { test.Terminate(); }

  Handle<TutorialAnchor> Anchor(TutorialAnchorKind kind, bool withToggle) {
    auto object = SceneObject::CreateRect("Control");
    // Kept inactive until the control and the kind are in place, so that the anchor first becomes
    // active with its final kind.
    object->SetActive(false);
    if (withToggle) {
      object->AddComponent<engine::ui::Toggle>();
    } else {
      object->AddComponent<engine::ui::Button>();
    }
    auto anchor = object->AddComponent<TutorialAnchor>();
    anchor->anchorKind = kind;
    object->SetActive(true);
    return anchor;
  }
};

TEST_F(Anchors, AClickOrAHeroToggleChangeIsSentAsATutorialAction) {
  auto build = Anchor(TutorialAnchorKind::ButtonBuild, false);
  build->button->Press();
  auto hero = Anchor(TutorialAnchorKind::ToggleChooseHero, true);
  hero->toggle->SetIsOn(true);
  hero->toggle->SetIsOn(false);
  // Another kind listens to its button only.
  auto other = Anchor(TutorialAnchorKind::ButtonArmy, true);
  other->Object().GetComponent<engine::ui::Toggle>()->SetIsOn(true);
  // One press plus two toggle changes, on and off, make 3; the ButtonArmy toggle adds none. Index
  // 2 is therefore the hero's switch back to off.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(std::any_cast<Handle<TutorialAnchor>>(actions[0]), build);
  EXPECT_EQ(std::any_cast<Handle<TutorialAnchor>>(actions[2]), hero);
}

TEST_F(Anchors, AnOpenerOfAScreenNotBuiltYetOpensNothing) {
  EXPECT_FALSE(OpenEquipmentItemInfo(42));
  EXPECT_EQ(manager->History().size(), 0u);
}

TEST_F(Anchors, AHoverHintShowsTheTextOfItsInfoObjectWhileThePointerIsOver) {
  std::vector<std::string> hints;
  manager->OnHint().Subscribe(test.Lifetime(), [&](const std::string& text) { hints.push_back(text); });
  auto info = SceneObject::Create("Gold");
  info->AddComponent<GoldInfo>();
  auto hint = SceneObject::CreateRect("Icon")->AddComponent<TextHint>();
  hint->hintSource = HintSource::HintInfoObject;
  hint->hintInfoTarget = info;
  engine::PointerEvent event;
  hint->OnPointerEnter(event);
  hint->OnPointerExit(event);
  // Entering sends the info object's text, and leaving sends an empty string to clear it.
  EXPECT_EQ(hints, (std::vector<std::string>{"Gold buys time", ""}));
}

}  // namespace
}  // namespace orbisk::ui_test
