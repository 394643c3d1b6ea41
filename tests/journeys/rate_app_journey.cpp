// The prompt to rate the game after a large training batch: never on the first connection, once per cool-down, "later"
// inside the prompt's own cool-down leaves the moment for another prompt two days on, fewer than five stars open a
// help-desk ticket that carries them, and five stars open the store's page and end the prompts.
#include <string>
#include <string_view>
#include <vector>

#include "app/rate_app_view.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/army_changes.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "state/player_state.h"
#include "ui/links.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class RateAppJourney : public Journey {
 protected:
  RateAppJourney() {
    Links::SetOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  ~RateAppJourney() override { Links::SetOpener({}); }

  // A hundred troops of the player's first kind finish their training in the sandbox, which tells the client.
  void TrainHundred(Player& player) {
    CityArmyChangedNotification changed;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& account : world.Accounts().Accounts()) {
        auto* owner = world.FindPlayer(account.Id);
        if (!owner) continue;
        auto& army = sandbox::ArmyOf(*owner);
        ASSERT_FALSE(army.CityTroops.empty());
        auto& troop = *army.CityTroops.front();
        troop.Amount += 100;
        changed.Action = UserArmyStateChangeType::Trained;
        changed.Delta = MakeRef<UserArmyDelta>();
        changed.Delta->CityDelta.push_back(sandbox::DeltaOf(*troop.CombatUnitType, 100));
      }
    });
    Server().Push<sandbox::push::CityArmyChanged>(changed);
    player.Frames(kSettle);
  }

  static bool Enabled(Player& player, const std::string& label) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
      if (button->LabelText() == label) return button->IsInteractable();
    ADD_FAILURE() << "no button reads " << label;
    return false;
  }

  void Pass(TimeSpan span) { Clock().Advance(span.Ticks()); }

  std::vector<std::string> opened;
};

constexpr std::string_view kPrompt = "A large army has finished its training.";

TEST_P(RateAppJourney, LaterFewerStarsAndFiveStars) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  TrainHundred(player);
  EXPECT_FALSE(player.Sees(kPrompt)) << "not on the first connection";

  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  TrainHundred(player);
  ASSERT_TRUE(player.Sees(kPrompt));
  EXPECT_FALSE(Enabled(player, "Rate")) << "no star chosen yet";
  player.Picture("RateAppPopup");

  // Later, inside the prompt's own cool-down: nothing for 48 hours, then the same moment prompts again.
  player.Tap("Late");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(kPrompt));
  Pass(TimeSpan::FromHours(47));
  player.Frames(kSettle);
  TrainHundred(player);
  EXPECT_FALSE(player.Sees(kPrompt)) << "inside the 48 hours";
  Pass(TimeSpan::FromHours(2));
  player.Frames(kSettle);
  TrainHundred(player);
  ASSERT_TRUE(player.Sees(kPrompt));

  // Three stars: a help-desk ticket that says so.
  player.Tap("Star3");
  player.Frames(2);
  EXPECT_TRUE(Enabled(player, "Rate"));
  player.Picture("RateAppThreeStars");
  player.Tap("Rate");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(kPrompt));
  EXPECT_TRUE(player.Sees("I rated the game 3 stars out of five.")) << "the ticket carries the stars";
  EXPECT_TRUE(opened.empty());
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // Past the five-minute cool-down, five stars: the store's page, and no prompt ever again.
  Pass(TimeSpan::FromMinutes(6));
  player.Frames(kSettle);
  TrainHundred(player);
  ASSERT_TRUE(player.Sees(kPrompt));
  player.Tap("Star5");
  player.Frames(2);
  player.Tap("Rate");
  player.Frames(kSettle);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "market://details?id=org.orbisk.client");
  Pass(TimeSpan::FromHours(49));
  player.Frames(kSettle);
  TrainHundred(player);
  EXPECT_FALSE(player.Sees(kPrompt)) << "rated: never again";
}

ORBISK_JOURNEY_KINDS(RateAppJourney);

}  // namespace
}  // namespace orbisk::journeys
