/*
 * Follows a hint from the UI manager to the text of the bottom panel, then checks that a UI action
 * clears it and that a destroyed panel no longer reacts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/templates/template_library.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "ui/screen_catalogue.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/bottom_hint_panel.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct BottomHintTest : WidgetsTest {
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  engine::TemplateLibrary library{"/nonexistent"};
  engine::Handle<UIManager> manager;

  BottomHintTest() {
    // The game's lifetime is published before the manager is created, so it is already there for
    // anything that ties itself to it.
    Game::Internal::SetLifetime(game.Lifetime());
    manager = engine::SceneObject::CreateRect("UI")->AddComponent<UIManager>(
        ScreenCatalogue(BuildKind::Phone, UnbuiltScreens{}), library);
  }
  ~BottomHintTest() override {
    // Ending the lifetime comes first, so what hangs on it is released while Game still holds it.
    game.Terminate();
    Game::Internal::SetLifetime(std::nullopt);
  }
};

TEST_F(BottomHintTest, ShowsHintsClearsThemOnAnyUiActionAndStopsWithThePanel) {
  auto line = engine::SceneObject::Create("Bottom");
  auto text = line->AddComponent<engine::ui::Text>();
  auto panel = line->AddComponent<BottomHintPanel>();
  panel->hintText = text;
  Frame();
  manager->ShowHint("Tap a farm to collect");
  EXPECT_EQ(text->GetText(), "Tap a farm to collect");
  manager->NotifyOnUIAction(UIActionKind::PopupOpened, *manager);
  EXPECT_EQ(text->GetText(), "");

  line->Destroy();
  // Destruction gets a frame before the next hint is sent.
  Frame();
  manager->ShowHint("Nobody listens");  // the panel is gone: nothing runs for it
}

}  // namespace
}  // namespace orbisk::widgets_test
