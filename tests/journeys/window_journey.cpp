// Windows on the test scene: a window and its tabs, a second page, popups stacked over it, and Escape back to where
// the player began with every subscription of the screens ended; a player's text shown as it was typed.
#include "engine/input/pointer_event.h"
#include "journeys/support/journey.h"
#include "journeys/support/journey_lists_tab.h"
#include "journeys/support/journey_tab.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ok_content.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/yes_no_content.h"

namespace orbisk::journeys {
namespace {

class WindowJourney : public Journey {
 protected:
  static constexpr int kSettle = 12;

  // The live subscriptions of the windows' tabs, and how many of them a pulse reaches: always the same number.
  static int Live() {
    JourneyTab::Beat();
    EXPECT_EQ(JourneyTab::Heard(), JourneyTab::LiveSubscriptions());
    return JourneyTab::LiveSubscriptions();
  }
};

TEST_P(WindowJourney, EscapeWalksBackThroughPopupsPagesAndTabsToTheStartWithNoSubscriptionLeft) {
  Player player = OpenTestScene(GetParam());
  UIManager& ui = *player.Screens();
  ASSERT_EQ(Live(), 0);

  ui.GetTab(WindowId::Ranking, 0)->Open();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The first tab of the test window"));
  EXPECT_EQ(Live(), 1);

  player.Tap("No");  // the second tab's marker
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The second tab of the test window"));
  EXPECT_FALSE(player.Sees("The first tab of the test window"));
  EXPECT_EQ(Live(), 1);

  ui.GetTab(WindowId::Blacklist, 0)->Open();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The second page"));
  EXPECT_EQ(Live(), 1);

  ui.OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "The first notice"});
  player.Frames(kSettle);
  ui.OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "The second question"});
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The second question"));
  EXPECT_FALSE(player.Sees("The first notice"));
  EXPECT_EQ(Live(), 0);  // a popup ends the lifetime of the tab beneath it
  player.Picture("TwoPopupsOverTwoPages");

  const char* steps[] = {"The first notice", "The second page", "The second tab of the test window"};
  for (const char* expected : steps) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    EXPECT_TRUE(player.Sees(expected)) << expected;
  }
  EXPECT_EQ(Live(), 1);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(ui.History().empty());
  EXPECT_FALSE(player.Sees("The second tab of the test window"));
  EXPECT_EQ(Live(), 0);
}

TEST_P(WindowJourney, APlayersNameFullOfTagsAndBracesIsShownAsTyped) {
  Player player = OpenTestScene(GetParam());
  const std::string name = "<b>{0}</b> [color=red]{Name}[/color] <sprite=\"gold\"> {{x}} %s";
  player.Screens()->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = name});
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(name));
  player.Picture("PlayerNameInADialog");
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(name));
}

TEST_P(WindowJourney, APagedListLoadsPageAfterPageAndTheCarouselTellsItsCentre) {
  Player player = OpenTestScene(GetParam());
  auto tab = engine::HandleCast<JourneyListsTab>(player.Screens()->GetTab(WindowId::ChatModeration, 0));
  ASSERT_TRUE(tab);
  tab->Open();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Entry 1"));
  EXPECT_TRUE(player.Sees("Colour 1"));
  EXPECT_EQ(tab->Items().size(), 21u);  // the first page and its loader row
  EXPECT_FALSE(player.Sees("Entry 21"));
  player.Picture("ListsInAWindow");
  // Each page comes when the one before it has arrived; the last has no loader row after it.
  for (int page = 2; page <= JourneyListsTab::kPages; ++page) {
    tab->_infiniteScroll->GoToListItem(static_cast<int>(tab->Items().size()) - 1);
    player.Frames(kSettle);
    player.Tap("Loading…");
    player.Frames(kSettle);
    EXPECT_EQ(tab->CurrentPage(), page);
  }
  EXPECT_EQ(tab->Items().size(), 60u);
  tab->_infiniteScroll->GoToListItem(59);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Entry 60"));
  EXPECT_FALSE(player.Sees("Loading…"));
}

ORBISK_JOURNEY_KINDS(WindowJourney);

}  // namespace
}  // namespace orbisk::journeys
