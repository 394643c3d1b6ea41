// The campaign's tutorial as a new player meets it: after the intro the big popup greets the player, and from then
// on the player taps whatever the arrow points at (a control, a place of the city, the deposit on the map), the
// popups' buttons, the claim window's close and a window's close where nothing is shown: the first five acts (two
// buildings, a Farm's quest, a research, the Barracks) are done, claimed into their windows and stored as the
// progress.
#include <gtest/gtest.h>

#include <string>

#include "city/scene/place_component.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "game/game.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "map/controllers/map_art_components.h"
#include "map/view/map_view_manager.h"
#include "sandbox/account_store.h"
#include "sandbox/campaign_book.h"
#include "sandbox/sandbox_world.h"
#include "state/campaign_manager.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "ui/screen_ids.h"
#include "ui/top_window.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

class CampaignTutorialJourney : public Journey {
 protected:
  // A new account at the tutorial's start, through the intro (skipped) into its city.
  Player NewPlayer() {
    Server().Run([](sandbox::SandboxWorld& world) { world.SetNewAccountsInTutorial(true); });
    Player player = Launch(GetParam());
    for (int i = 0; i < 900 && !player.Sees("Skip"); ++i) player.Frame();
    player.Wait(std::chrono::seconds(1));
    player.Tap("Skip");
    player.FinishSignIn();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(30);
    return player;
  }

  std::string CurrentAct() {
    std::string id;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      const auto& chapter = owner ? sandbox::CampaignBook::Of(*owner)->CurrentChapter : nullptr;
      if (chapter && chapter->CurrentAct && chapter->CurrentAct->ActId) id = chapter->CurrentAct->ActId->Id.Value();
    });
    return id;
  }

  int Progress() {
    int progress = -1;
    Server().Run([&](sandbox::SandboxWorld& world) {
      if (auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId))
        progress = owner->State->TutorialProgress->Progress;
    });
    return progress;
  }

  // The act the client holds.
  static std::string CurrentActOf(Player&) {
    const auto& act = Game::State().Campaign().CurrentAct();
    return act && act->ActId ? act->ActId->Id.Value() : std::string();
  }

  // One move of a player who does what the tutorial shows: the big popup's button, the arrow's target, the claim
  // window's close; otherwise a second passes. False when nothing was there to tap.
  static bool FollowTheTutorial(Player& player) {
    auto& stage = player.Stage();
    if (const auto big = stage.FindObjectOfType<TutorialBigPopup>(); big && big->IsVisible()) {
      player.Wait(std::chrono::seconds(2));  // the message types itself out
      for (const auto& button : big->buttonsContainer->Children()) {
        if (!button->ActiveSelf()) continue;
        player.TapControl(button);
        player.Frames(10);
        return true;
      }
    }
    // The claim window, once its close button has come in.
    if (std::string why; ScreenReader(stage).Find("CloseActClaim", why)) {
      player.Picture("CampaignTutorialClaim" + CurrentActOf(player));
      player.Tap("CloseActClaim");
      player.Frames(10);
      return true;
    }
    const auto arrow = stage.FindObjectOfType<TutorialArrow>();
    if (arrow && arrow->IsVisible() && arrow->Target()) {
      auto target = arrow->Target();
      // An anchor written inside its button marks the button.
      if (const auto anchor = target->GetComponent<TutorialAnchor>(); anchor && anchor->button)
        target = anchor->button->ObjectHandle();
      if (const auto place = target->GetComponent<PlaceComponent>()) {
        TapPlace(player, place->PlaceID);
      } else if (!target->IsRect()) {
        // A mark on the kingdom map: tapped where the map's camera shows it.
        MapViewManager* view = MapViewFollower::View();
        const auto camera = view ? view->Camera() : std::nullopt;
        const auto point = camera ? camera->WorldToScreen(target->Transform().WorldPosition()) : std::nullopt;
        if (!point) return false;
        engine::InputInjector(stage).Tap({point->x, point->y});
        player.Frame();
      } else {
        // A row is chosen by its button; a control that does not take taps yet (fading in) is tried again later.
        if (!target->GetComponent<engine::ui::Selectable>()) {
          const auto buttons = target->GetComponentsInChildren<engine::ui::Selectable>();
          if (!buttons.empty()) target = buttons.front()->ObjectHandle();
        }
        std::string why;
        if (!ScreenReader(stage).Locate(target, why)) {
          player.Wait(std::chrono::seconds(1));
          return true;
        }
        player.TapControl(target);
      }
      player.Wait(std::chrono::seconds(1));
      return true;
    }
    // Nothing to follow while a window stays open: the player closes it, as after a claim.
    if (player.Screens()->HasActiveController()) {
      std::string why;
      for (const auto& anchor : stage.FindObjectsOfType<TutorialAnchor>()) {
        if (anchor->anchorKind != TutorialAnchorKind::ButtonWndExit || !anchor->button) continue;
        const ScreenReader reader(stage);
        const auto close = reader.Locate(anchor->button->ObjectHandle(), why);
        // Not while the claim window, coming in, lies over it.
        if (!close) continue;
        const auto top = reader.TopAt(close->point);
        if (!top || !(top == close->control || top->IsChildOf(*close->control))) continue;
        player.TapControl(anchor->button->ObjectHandle());
        player.Frames(10);
        return true;
      }
      player.Press(27);
      player.Frames(10);
      return true;
    }
    player.Wait(std::chrono::seconds(1));
    return false;
  }

  // Follows the tutorial until the server's act is `act` or the moves run out.
  bool PlayUntilAct(Player& player, const std::string& act, int moves = 200) {
    for (int move = 0; move < moves && CurrentAct() != act && !HasFailure(); ++move) FollowTheTutorial(player);
    return CurrentAct() == act;
  }
};

TEST_P(CampaignTutorialJourney, ANewPlayerIsLedByTheArrowFromTheGreetingThroughTheFirstActs) {
  Player player = NewPlayer();
  EXPECT_EQ(CurrentAct(), "1");
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        const auto big = player.Stage().FindObjectOfType<TutorialBigPopup>();
        return big && big->IsVisible();
      },
      std::chrono::seconds(10)));
  player.Wait(std::chrono::seconds(3));
  player.Picture("CampaignTutorialGreeting");
  ASSERT_TRUE(PlayUntilAct(player, "2")) << "the first act is built, sped up and claimed";
  EXPECT_EQ(Progress(), 1);
  player.Wait(std::chrono::seconds(3));
  player.Picture("CampaignTutorialAct2");
  ASSERT_TRUE(PlayUntilAct(player, "3")) << "the Academy is built on its place and claimed";
  EXPECT_EQ(Progress(), 2);
  ASSERT_TRUE(PlayUntilAct(player, "4")) << "the Farm's quest is followed to its upgrade and the act claimed";
  EXPECT_EQ(Progress(), 3);
  ASSERT_TRUE(PlayUntilAct(player, "5")) << "the research is started from the Academy's Economy tree";
  EXPECT_EQ(Progress(), 4);
  ASSERT_TRUE(PlayUntilAct(player, "6")) << "the Barracks are built";
  EXPECT_EQ(Progress(), 5);
  player.Picture("CampaignTutorialAct6");
}

ORBISK_JOURNEY_KINDS(CampaignTutorialJourney);

}  // namespace
}  // namespace orbisk::journeys
