// The account screens against the sandbox: linking the phone platform's stand-in account when another player owns
// it, choosing which city to keep, restoring that player's city, and a sign-in that fails.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/social_setup.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "screens/account/privacy_tab.h"
#include "screens/account/social_accounts_tab.h"
#include "state/player_state.h"
#include "ui/links.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;
// The stand-in play-games account's social id, as the sandbox names it.
constexpr const char* kStandInId = "gplocal-auth-code";
constexpr std::int32_t kPlayGames = 6;

class AccountJourney : public Journey {
 protected:
  // Another player, with more influence, who owns the stand-in account.
  std::int64_t MakeOwner() {
    std::int64_t id = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      const auto owner = world.Accounts().Register("Marguerite", "English", world.Now().Ticks());
      world.Accounts().LinkSocial(owner.Account.Id, {kPlayGames, kStandInId, world.Now().Ticks()});
      world.PlayerOf(owner.Account).State->UserInfo->Influence = 987654;
      id = owner.Account.Id;
    });
    return id;
  }

  static std::int64_t SignedInId() {
    const auto& user = Game::State().StartUserInfo();
    return user && user->UserId ? user->UserId->Id : 0;
  }

  static void Open(Player& player, WindowId window) {
    player.Screens()->GetTab(window, 0)->Open();
    player.Frames(kSettle);
  }

  // Frames until the client plays the account `id` again after a restart.
  static bool PlaysAs(Player& player, std::int64_t id) {
    player.WaitUntil([id] { return Game::HasState() && Game::State().Initialized() && SignedInId() == id; });
    return Game::HasState() && SignedInId() == id;
  }
};

TEST_P(AccountJourney, LinkingAnAccountThatAnotherPlayerOwnsOffersBothCitiesAndSwitchesToTheLinkedOne) {
  const std::int64_t owner = MakeOwner();
  Player player = SignIn(GetParam());
  const std::int64_t me = SignedInId();
  Open(player, WindowId::AccountLinking);
  EXPECT_TRUE(player.Sees("Google Play"));
  EXPECT_TRUE(player.Sees("Not linked"));
  player.Picture("AccountLinkingTab");

  player.Tap("LinkPlatform");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Account already linked"));
  EXPECT_TRUE(player.Sees("Marguerite"));
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(987654))) << "the linked city's influence";
  EXPECT_EQ(player.CallsOf("LinkGP"), 0) << "nothing is linked before the player chooses";
  // The server tells when each account started, this one too.
  const auto screen = player.Screen();
  EXPECT_EQ(std::ranges::count(screen, std::string("Started")), 2);
  EXPECT_EQ(std::ranges::count(screen, std::string("-")), 1) << "only this city's link is none";
  player.Frames(30);
  player.Picture("SocialLinkConflictChoice");

  player.Tap("ChooseLinked");
  player.Tap("Keep the chosen city");
  ASSERT_TRUE(PlaysAs(player, owner));
  EXPECT_NE(owner, me);
  EXPECT_EQ(player.CallsOf("GetLoginTokenForGPUser"), 1);
}

TEST_P(AccountJourney, KeepingThisCityMovesTheLinkHere) {
  const std::int64_t owner = MakeOwner();
  Player player = SignIn(GetParam());
  const std::int64_t me = SignedInId();
  Open(player, WindowId::AccountLinking);
  player.Tap("LinkPlatform");
  player.Frames(kSettle);
  player.Tap("Keep the chosen city");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Account already linked"));
  EXPECT_TRUE(player.Sees("Linked"));
  EXPECT_EQ(SignedInId(), me);
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto found = world.Accounts().FindBySocial(kStandInId);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Id, me);
    EXPECT_NE(found->Id, owner);
  });
}

TEST_P(AccountJourney, RestoringFromThePlatformAccountRestartsAsItsOwner) {
  const std::int64_t owner = MakeOwner();
  Player player = SignIn(GetParam());
  Open(player, WindowId::AccountRestore);
  EXPECT_TRUE(player.Sees("Restore an account"));
  player.Picture("AccountRestoringTab");
  player.Tap("RestorePlatform");
  ASSERT_TRUE(PlaysAs(player, owner));
}

// A refused sign-in ends the attempt: the indicator comes down and nothing is asked of the server.
TEST_P(AccountJourney, ARefusedSignInBringsTheIndicatorDownAndChecksNothing) {
  Player player = SignIn(GetParam());
  ASSERT_NE(SocialSetup::Current(), nullptr);
  SocialSetup::Current()->PlayGames().Refuse = true;
  Open(player, WindowId::AccountLinking);
  player.Tap("LinkPlatform");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Please wait"));
  EXPECT_EQ(player.CallsOf("CheckGPLinkedAccounts"), 0);
  EXPECT_EQ(player.CallsOf("LinkGP"), 0);
  SocialSetup::Current()->PlayGames().Refuse = false;
}

// Support goes by mail on a phone, each field of the mail encoded once, and to the group page on the desktop; the
// player's chat messages are erased after a warning.
TEST_P(AccountJourney, ThePrivacyTabMailsSupportAndErasesTheMessagesAfterAWarning) {
  const DeploymentSettings saved = SettingsHelper::Deployment();
  DeploymentSettings deployment = saved;
  deployment.SupportMail = "help@example.org";
  deployment.FacebookCommunityLink = "https://example.org/group";
  deployment.PrivacyPolicyLink = "https://example.org/privacy";
  SettingsHelper::SetDeployment(deployment);
  std::vector<std::string> opened;
  Links::SetOpener([&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  });
  Player player = SignIn(GetParam());
  player.Screens()->GetTab(WindowId::AccountMenu, 1)->Open();
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Privacy policy"));
  player.Picture("PrivacyTab");
  player.Tap("Write");
  ASSERT_EQ(opened.size(), 1u);
  if (GetParam() == BuildKind::Phone) {
    const std::string& mail = opened[0];
    EXPECT_TRUE(mail.starts_with("mailto:help@example.org?subject=")) << mail;
    EXPECT_EQ(std::ranges::count(mail, '&'), 1) << "only the separator of the body: " << mail;
    const std::string body = "&body=U%3A" + std::to_string(SignedInId()) + "%2C%20K%3A";
    EXPECT_NE(mail.find(body), std::string::npos) << mail;
    EXPECT_NE(mail.find("%0D%0A"), std::string::npos) << mail;
  } else {
    EXPECT_EQ(opened[0], "https://example.org/group");
  }

  player.Tap("Erase all");
  player.Frames(30);
  EXPECT_TRUE(player.Sees("Warning"));
  player.Picture("PrivacyEraseWarning");
  player.Tap("Erase");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("RemoveUserMessagesFromAllChats"), 1);

  // Where no browser can be started, the game's message tells the page's address instead.
  Links::SetOpener([](std::string_view) { return false; });
  player.Tap("OpenPrivacyPolicy");
  player.Frames(30);
  EXPECT_TRUE(player.Sees(Links::NotOpenedText(deployment.PrivacyPolicyLink))) << deployment.PrivacyPolicyLink;
  EXPECT_TRUE(player.Sees(deployment.PrivacyPolicyLink));
  player.Picture("PrivacyLinkNotOpened");
  Links::SetOpener({});
  SettingsHelper::SetDeployment(saved);
}

// The accounts tab lists Facebook and the platform's games service to link. Each row acts for its own service: the
// platform's Link links the platform's account and asks nothing of Facebook; once linked the row is the server's,
// offers Unlink, and no second row of that service is added.
TEST_P(AccountJourney, TheAccountsTabLinksAndUnlinksEachServiceFromItsOwnRow) {
  Player player = SignIn(GetParam());
  Open(player, WindowId::AccountMenu);
  auto tab = player.Stage().FindObjectOfType<SocialAccountsTab>();
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Accounts().size(), 2u);
  EXPECT_TRUE(player.Sees("Facebook"));
  EXPECT_TRUE(player.Sees("Google Play"));
  EXPECT_TRUE(player.Sees("Not linked"));
  EXPECT_TRUE(player.Sees("Citadel level"));
  EXPECT_FALSE(player.Sees("Started")) << "the card claims no start that nobody told it";
  EXPECT_EQ(std::ranges::count(player.Screen(), std::string("-")), 0);
  player.Picture("SocialAccountsTab");

  player.Tap("GooglePlayService.Link");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckGPLinkedAccounts"), 1);
  EXPECT_EQ(player.CallsOf("LinkGP"), 1);
  EXPECT_EQ(player.CallsOf("CheckFBLinkedAccounts"), 0) << "the platform's row ran Facebook's link";
  EXPECT_EQ(player.CallsOf("LinkFB"), 0);
  player.Frames(kSettle);
  ASSERT_EQ(tab->Accounts().size(), 2u) << "the linked service is the server's row, and only that";
  EXPECT_FALSE(tab->Accounts().front()->SocialAccountId.Value().empty());
  EXPECT_TRUE(player.Sees("Linked"));
  player.Picture("SocialAccountsLinked");

  player.Tap("GooglePlayService.Unlink");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Without this link"));
  player.Picture("SocialUnlinkWarning");
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("RemoveSocialAccount"), 1);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("CheckFBLinkedAccounts"), 0);
}

// From the game menu, the account window's third tab says why to link the account and opens the linking and the
// restoring windows.
TEST_P(AccountJourney, TheAccountMenuTabOpensLinkingAndRestoring) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowAccount");
  player.Frames(kSettle);
  player.Tap("Keep your city");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Link your game account to Google Play")) << "the hint names the platform's service";
  player.Picture("AccountMenuTab");

  player.Tap("OpenLinkAccountMenu");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Link your account"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("OpenRestoreAccountMenu");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Restore an account"));
}

ORBISK_JOURNEY_KINDS(AccountJourney);

}  // namespace
}  // namespace orbisk::journeys
