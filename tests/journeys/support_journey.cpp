// The help popup and the question form on the test scene: tapped, gone back from with Escape, and pictured.
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "game/settings_helper.h"
#include "journeys/support/journey.h"
#include "ui/links.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

// Replaces the deployment settings and the link opener for the length of a test, so that opened
// links are recorded in `opened` for the tests to read.
class SupportJourney : public Journey {
 protected:
  SupportJourney() {
    // Starts from the saved settings so that only the support address differs.
    DeploymentSettings deployment = saved;
    deployment.SupportMail = "help@example.org";
    SettingsHelper::SetDeployment(deployment);
    Links::SetOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  ~SupportJourney() override {
    // The opener captures this fixture, so it must be replaced before the fixture is gone.
    Links::SetOpener({});
    SettingsHelper::SetDeployment(saved);
  }

  // Initialised before the constructor's body runs, so it holds the settings from before the
  // change.
  DeploymentSettings saved = SettingsHelper::Deployment();
  std::vector<std::string> opened;
};

TEST_P(SupportJourney, TheHelpPopupMailsSupport) {
  Player player = OpenTestScene(GetParam());
  player.Screens()->OpenPopup(PopupId::HelpPopup);
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Talk to other players"));
  EXPECT_FALSE(player.Sees("Community (VK)"));
  player.Tap("Write an e-mail");
  // Stops the test here when nothing was opened, since the next line reads the first element.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].starts_with("mailto:help@example.org?subject=Orbisk%3A%20a%20question")) << opened[0];

  player.Press(engine::keys::kEscape);
  player.Frames(3);
  EXPECT_TRUE(player.Screens()->History().empty());
}

TEST_P(SupportJourney, TheQuestionFormSendsItsMail) {
  Player player = OpenTestScene(GetParam());
  player.Screens()->OpenPopup(PopupId::AskQuestionPopup);
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Your question"));
  // Type names no field, so each field is tapped before its text is typed.
  player.Tap("QuestionSubject");
  player.Type("Lost farm");
  player.Tap("QuestionBody");
  player.Type("It went");
  player.Tap("Send");
  ASSERT_EQ(opened.size(), 1u);
  // Percent-decoded, the body begins "U:Id: 0, K:0" and a line break.
  EXPECT_NE(opened[0].find("&body=U%3AId%3A%200%2C%20K%3A0%0A"), std::string::npos) << opened[0];
  EXPECT_NE(opened[0].find("Lost%20farm"), std::string::npos) << "what is typed goes into the mail: " << opened[0];
  EXPECT_NE(opened[0].find("It%20went"), std::string::npos) << opened[0];
  player.Press(engine::keys::kEscape);
  player.Frames(3);
  EXPECT_TRUE(player.Screens()->History().empty());
}

ORBISK_JOURNEY_KINDS(SupportJourney);

}  // namespace
}  // namespace orbisk::journeys
