// The survey from the top panel's button: a single choice, several choices, a rating with its comment apart, and a
// comment alone, one question after another. A second tap on Next while the answers are on their way sends nothing
// more and skips nothing; the last answer closes the popup, grants the reward and takes the button away.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "sandbox/sandbox_server.h"
#include "screens/profile/survey.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

// Whether the shown button that reads `label` takes a tap.
bool Enabled(Player& player, const std::string& label) {
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
    if (button->LabelText() == label) return button->IsInteractable();
  ADD_FAILURE() << "no button reads " << label;
  return false;
}

// Two taps on the control in the same frame, as a quick double tap lands.
void DoubleTap(Player& player, std::string_view textOrId) {
  std::string why;
  const auto target = ScreenReader(player.Stage()).Find(textOrId, why);
  ASSERT_TRUE(target) << why;
  engine::InputInjector(player.Stage()).Tap(target->point);
  engine::InputInjector(player.Stage()).Tap(target->point);
  player.Frame();
}

class SurveyJourney : public Journey {};

TEST_P(SurveyJourney, FourQuestionTypesWithADoubleTapOnNext) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  ASSERT_TRUE(Game::State().HaveSurvey());
  // The button shows a questionnaire, not the check mark of something done.
  {
    std::string why;
    const auto button = ScreenReader(player.Stage()).Find("OpenSurvey", why);
    ASSERT_TRUE(button && button->control) << why;
    std::vector<std::string> pictures;
    for (const auto& image : button->control->GetComponentsInChildren<engine::ui::Image>())
      pictures.push_back(image->SpriteName());
    EXPECT_NE(std::ranges::find(pictures, "icon_survey"), pictures.end());
    EXPECT_EQ(std::ranges::find(pictures, "icon_check"), pictures.end());
  }
  const auto goldBefore = Game::State().Inventory().Get("Gold");
  player.Tap("OpenSurvey");
  player.Frames(kSettle);

  // A single choice: the second choice takes the place of the first.
  EXPECT_TRUE(player.Sees("How did you hear of the game?"));
  EXPECT_TRUE(player.Sees("1 of 4"));
  EXPECT_TRUE(player.Sees("Question 1"));
  EXPECT_TRUE(player.Sees("Reward for answering every question"));
  EXPECT_FALSE(player.Sees("You have")) << "the reward's amounts are not what the player owns";
  // The reward's cards stand side by side as tall as each other, the gold's beside the speed-up's of two lines, and
  // each one's amount stands under its name, from the same left edge. Each says whole what it does, where the
  // gold's read "Buys items and finishe…".
  {
    const auto popups = player.Stage().FindObjectsOfType<SurveyContent>();
    ASSERT_EQ(popups.size(), 1u);
    std::vector<std::pair<float, float>> cards;
    for (const auto& card : popups.front()->Object().GetComponentsInChildren<GenericItemWidget>()) {
      if (!card->Object().ActiveInHierarchy()) continue;
      const auto corners = card->Transform().WorldCorners();
      cards.emplace_back(corners[0].y, corners[1].y);
      float name = -1, amount = -1;
      for (const auto& text : card->Object().GetComponentsInChildren<engine::ui::Text>()) {
        if (!text->Object().ActiveInHierarchy()) continue;
        const float left = text->Transform().WorldCorners()[0].x;
        if (text->GetText() == card->Name()) name = left;
        if (text->GetText() == card->HaveCount()) amount = left;
        const auto layout = text->CurrentLayout();
        EXPECT_FALSE(layout && layout->Truncated()) << text->GetText() << " is cut";
      }
      ASSERT_GE(name, 0) << card->Name();
      ASSERT_GE(amount, 0) << card->HaveCount();
      EXPECT_NEAR(amount, name, 1.0f) << card->HaveCount() << " under " << card->Name();
    }
    ASSERT_EQ(cards.size(), 2u) << "gold and a speed-up";
    EXPECT_NEAR(cards[0].first, cards[1].first, 1.0f) << "the cards' feet";
    EXPECT_NEAR(cards[0].second, cards[1].second, 1.0f) << "the cards' tops";
  }
  player.Picture("Survey");
  player.Tap("From a friend");
  player.Tap("In the store");
  player.Frames(2);
  // The answer that takes a comment holds Next back until the comment has text.
  player.Tap("Elsewhere");
  player.Frames(2);
  EXPECT_FALSE(Enabled(player, "Next")) << "the comment is empty";
  player.Tap("Comment");
  player.Type("A forum");
  player.Frames(2);
  EXPECT_TRUE(Enabled(player, "Next"));

  // Two taps before the reply: one request, and the next question is the second.
  Server().Delay("CreateSubmitedAnswers");
  DoubleTap(player, "Next");
  player.Frames(2);
  EXPECT_EQ(player.CallsOf("CreateSubmitedAnswers"), 1) << "a tap while the reply is awaited sends nothing";
  Server().Release("CreateSubmitedAnswers");
  player.Frames(kSettle);
  Server().ClearFaults();
  EXPECT_TRUE(player.Sees("What do you enjoy most?"));
  EXPECT_TRUE(player.Sees("2 of 4")) << "no question skipped";

  // Several choices: a second tap takes a choice back.
  player.Tap("Battles");
  player.Tap("Events");
  player.Tap("Battles");
  player.Frames(2);
  player.Picture("SurveyCheckBox");
  player.Tap("Next");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CreateSubmitedAnswers"), 2);

  // A rating, its comment typed in the field apart.
  EXPECT_TRUE(player.Sees("How would you rate the game?"));
  player.Tap("Five stars");
  player.Tap("Comment");
  player.Type("Fun");
  player.Frames(2);
  player.Picture("SurveyRate");
  player.Tap("Next");
  player.Frames(kSettle);

  // A comment alone, and the last question sends.
  EXPECT_TRUE(player.Sees("What should we add next?"));
  EXPECT_TRUE(player.Sees("4 of 4"));
  player.Tap("Comment");
  player.Type("Dragons");
  player.Frames(2);
  player.Picture("SurveyComment");
  player.Tap("Send");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CreateSubmitedAnswers"), 4);
  EXPECT_FALSE(player.Sees("What should we add next?")) << "the popup closed after the last answer";
  EXPECT_FALSE(Game::State().HaveSurvey());
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), goldBefore + 100) << "the reward";
}

// On a phone 360 pixels wide the second question's answers read at one size, as the first question's did, whichever
// answer of the first was taken.
TEST_P(SurveyJourney, TheNextQuestionsAnswersReadAtOneSizeInASmallWindow) {
  if (GetParam() == BuildKind::Pc) GTEST_SKIP() << "a PC's smallest window draws the answers several times larger";
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Reshape(360, 740);
  player.Frames(kSettle);
  player.Tap("OpenSurvey");
  player.Frames(kSettle);
  player.Tap("From a friend");
  player.Frames(2);
  player.Tap("Next");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("What do you enjoy most?"));
  std::vector<std::pair<std::string, float>> sizes;
  for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->Object().ActiveInHierarchy()) continue;
    for (const char* answer : {"Building the city", "Battles", "Alliances", "Events"})
      if (text->GetText() == answer) sizes.emplace_back(answer, text->CurrentLayout()->FontSize());
  }
  ASSERT_EQ(sizes.size(), 4u) << "each answer once";
  for (const auto& [answer, size] : sizes) EXPECT_EQ(size, sizes.front().second) << answer;
  player.Picture("SurveySecondQuestionInASmallWindow");
}

ORBISK_JOURNEY_KINDS(SurveyJourney);

}  // namespace
}  // namespace orbisk::journeys
