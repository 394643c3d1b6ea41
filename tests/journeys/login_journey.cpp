// The login screen against the sandbox: what a first start shows on its way into the city, the user agreement, and
// every way a login can go wrong, each shown to the player with a way on.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client_loop.h"
#include "app/game_scenes.h"
#include "app/game_setup.h"
#include "assets/bundles/bundle_manager.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_services.h"
#include "city/life/skeletal_animation_controller.h"
#include "engine/input/accelerometer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "journeys/support/journey.h"
#include "protocol/bool_acks.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "state/player_state.h"
#include "state/state_ui.h"
#include "ui/links.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

class LoginJourney : public Journey {
 protected:
  // The sandbox's login, changed by `change` while it returns true; then the plain one again.
  void ChangeLogin(const std::function<bool(LoginResponse&)>& change) {
    auto active = std::make_shared<bool>(true);
    Server().AddHandlers([change, active](sandbox::HandlerTable& table) {
      table.On<sandbox::rpc::Login>([change, active](sandbox::CallContext& call, const LoginRequest& request) {
        LoginResponse reply;
        const auto account = call.World().Accounts().FindByToken(request.Token);
        reply.LoginResult = BoolAcks::False(ErrorMessageId::InvalidLoginToken);
        if (!account) return reply;
        call.SignIn(*account);
        reply.LoginResult = BoolAcks::Of(true);
        reply.MyUserId = MakeRef<UserId>();
        reply.MyUserId->Id = account->Id;
        reply.ServerVersion = MakeRef<ServerVersion>();
        reply.ServerVersion->GDVersion = call.World().GameData().Version();
        reply.ServerVersion->GDPath = call.World().GameDataUrl();
        reply.UserInfo = MakeRef<UserInfo>();
        reply.UserInfo->GDVersion = call.World().GameData().Version();
        reply.UserInfo->KingdomLevel = call.World().GameData().Level();
        if (*active) *active = change(reply);
        return reply;
      });
    });
  }

  bool Logged(std::string_view message) {
    const auto messages = log.Messages();
    return std::ranges::find(messages, message) != messages.end();
  }
  bool LoggedStarting(std::string_view start) {
    const auto messages = log.Messages();
    return std::ranges::any_of(messages, [start](const std::string& message) { return message.starts_with(start); });
  }

  // Frames until the screen shows `text`, at most `limit`, and then two more for the layout to settle.
  static bool FramesUntilSeen(Player& player, std::string_view text, int limit = 300) {
    for (int i = 0; i < limit && !player.Sees(text); ++i) player.Frame();
    player.Frames(2);
    return player.Sees(text);
  }

  long Failures() const {
    return std::ranges::count(log.Warnings(), std::string("Connection failed: ServerIsUnreachable"));
  }
};

TEST_P(LoginJourney, AFirstStartShowsItsProgressAcceptsTheAgreementAndEntersTheCity) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetAgreementVersion(1); });
  Player player = Launch(GetParam());
  // The loading screen's bundle is looked for among the built-in resources, then below the bundle root, a frame
  // each: the title shows within the first few frames.
  EXPECT_TRUE(FramesUntilSeen(player, "Orbisk", 6));
  ASSERT_TRUE(FramesUntilSeen(player, "Accept"));
  player.Picture("LicenseConsent");
  EXPECT_TRUE(player.Sees("Our user agreement"));
  player.Tap("Accept");
  player.FinishSignIn();
  ASSERT_TRUE(player.SignedIn());
  EXPECT_EQ(player.CallsOf("Register"), 1);
  EXPECT_EQ(player.CallsOf("ApproveLicenseAgreement"), 1);
  EXPECT_EQ(player.CallsOf("GetFullState"), 1);
  // The login screen is gone with its scene; the city is drawn under the interface.
  EXPECT_FALSE(player.Sees("Orbisk"));
  EXPECT_FALSE(engine::Stage::Current().FindScene("Scene_Login"));
  player.Wait(1s);
  player.Picture("City");
  // The start-up loaded its bundles before the login scene, the preloader plays the frames of its sheet, and a
  // first start took the game data built into the client, the server's own; every record went through the console
  // first.
  for (const char* bundle : {"preloader", "music", "scene_login"}) {
    EXPECT_TRUE(LoggedStarting(std::string("[BundleManager] - Loading Bundle: ") + bundle + " from: ")) << bundle;
    EXPECT_TRUE(player.Loop().Game()->Scenes().Bundles().IsReady(bundle)) << bundle;
  }
  EXPECT_FALSE(Logged("No game data are stored yet and none are built in; the login downloads them"));
  EXPECT_TRUE(Game::ExternalDataLoader().GetGdVersion() == Game::CurrentGDVersionFull());
  auto* resources = assets::ResourceServices::Of(engine::Stage::Current()).provider;
  ASSERT_TRUE(resources);
  EXPECT_TRUE(resources->PreloaderData().HasData());
  EXPECT_EQ(resources->PreloaderData().Sprites.size(), 12u);
  EXPECT_GT(player.Loop().Console().Count(), 0u);

  // A second start only logs in: the agreement was accepted once and for all.
  player.Stop();
  Player again = Launch(GetParam());
  again.FinishSignIn();
  EXPECT_EQ(again.CallsOf("Register"), 0);
  EXPECT_EQ(again.CallsOf("ApproveLicenseAgreement"), 0);
  EXPECT_EQ(again.CallsOf("Login"), 1);
}

TEST_P(LoginJourney, TheLoginScreenShowsTheConnectionsProgressAndAHint) {
  Server().Delay("GetFullState");
  Player player = Launch(GetParam());
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Orbisk"));
  const auto screen = player.Screen();
  const bool hinted = std::ranges::any_of(screen, [](const std::string& line) { return line.ends_with("."); });
  EXPECT_TRUE(hinted) << "no hint among the texts shown";
  player.Picture("LoginScreen");
  Server().Release("GetFullState");
  player.FinishSignIn();
}

// The citadel behind the login drifts with the device's tilt and stops at its limits; without a sensor it stays.
TEST_P(LoginJourney, TheLoginsCitadelDriftsWithTheTiltWithinItsLimits) {
  Server().Delay("GetFullState");
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "Orbisk", 60));
  auto splash = player.Stage().FindObjectOfType<SplashScreenScript>();
  ASSERT_TRUE(splash);
  ASSERT_TRUE(splash->Camera);
  auto& view = splash->Camera->Transform();
  const Vector3 rest = view.LocalPosition();
  player.Frames(10);
  EXPECT_EQ(view.LocalPosition(), rest);
  struct Untilt {
    ~Untilt() { engine::Accelerometer::Inject(std::nullopt); }
  } untilt;

  struct Tilt {
    Vector3 acceleration;
    float Vector3::*axis;
    float towards;  // the sign of the drift on that axis
  };
  for (const Tilt& tilt : {Tilt{{9.8f, 0, 0}, &Vector3::x, 1}, Tilt{{0, 9.8f, 0}, &Vector3::y, -1},
                           Tilt{{-9.8f, 0, 0}, &Vector3::x, -1}}) {
    const float before = view.LocalPosition().*tilt.axis;
    engine::Accelerometer::Inject(tilt.acceleration);
    player.Frames(3);
    EXPECT_GT((view.LocalPosition().*tilt.axis - before) * tilt.towards, 0) << "no drift";
    player.Wait(2s);  // 48 a second, well past the limit of 24
    const float held = view.LocalPosition().*tilt.axis;
    EXPECT_LE(std::abs(held), 24);
    EXPECT_GT(held * tilt.towards, 22) << "stopped short of the limit";
    player.Frames(5);
    EXPECT_EQ(view.LocalPosition().*tilt.axis, held);
  }
  engine::Accelerometer::Inject(std::nullopt);
  const Vector3 left = view.LocalPosition();
  player.Frames(5);
  EXPECT_EQ(view.LocalPosition(), left);
  Server().Release("GetFullState");
  player.FinishSignIn();
}

// Before its first connection the login loads the header of every bundle of the manifest, the bar following them.
TEST_P(LoginJourney, TheLoginLoadsEveryBundlesHeaderBeforeItsFirstConnection) {
  Server().Delay("Register");
  Player player = Launch(GetParam());
  ASSERT_TRUE(player.WaitUntil([&] { return player.CallsOf("Register") == 1; }));
  const auto messages = log.Messages();
  std::vector<std::string> listed;
  for (const auto& message : messages) {
    constexpr std::string_view listedAs = "[BundleManager] - Manifest has: ";
    if (message.starts_with(listedAs)) listed.push_back(message.substr(listedAs.size()));
  }
  EXPECT_GT(listed.size(), 10u);
  for (const auto& bundle : listed) {
    EXPECT_TRUE(LoggedStarting("[BundleManager] - Loading Bundle: " + bundle + " from: ")) << bundle;
  }
  Server().Release("Register");
  player.FinishSignIn();
  ASSERT_TRUE(player.SignedIn());
}

// A refused agreement is shown before the application ends, and the login goes no further.
TEST_P(LoginJourney, AnAgreementTheServerRefusesIsShownThenTheApplicationQuits) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetAgreementVersion(1); });
  Server().Refuse("ApproveLicenseAgreement", ErrorMessageId::InvalidRequest);
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "Accept"));
  player.Tap("Accept");
  ASSERT_TRUE(FramesUntilSeen(player, "Quit")) << ::testing::PrintToString(player.Screen());
  EXPECT_TRUE(player.Sees("Connection problem"));
  player.Picture("LicenseRefused");
  player.Wait(2s);
  EXPECT_EQ(player.CallsOf("GetFullState"), 0);
  player.Tap("Quit");
  EXPECT_TRUE(Logged("The application quits: the user agreement was not accepted"));
}

TEST_P(LoginJourney, ADeclinedAgreementQuitsWithoutLoadingTheGame) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetAgreementVersion(1); });
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "Decline"));
  player.Tap("Decline");
  player.Wait(2s);
  EXPECT_EQ(player.CallsOf("GetFullState"), 0);
  EXPECT_EQ(player.CallsOf("ApproveLicenseAgreement"), 0);
  EXPECT_TRUE(Logged("The application quits: the user agreement was not accepted"));
}

// Where no browser can be started, the agreement's links say so under them, with the page's address to type
// elsewhere; the popup still takes the answer.
TEST_P(LoginJourney, AnAgreementsLinkThatCannotBeOpenedShowsItsAddress) {
  const DeploymentSettings saved = SettingsHelper::Deployment();
  DeploymentSettings deployment = saved;
  deployment.PrivacyPolicyLink = "https://example.org/privacy";
  deployment.TermsOfUseLink = "https://example.org/terms";
  SettingsHelper::SetDeployment(deployment);
  std::vector<std::string> tried;
  Links::SetOpener([&](std::string_view url) {
    tried.emplace_back(url);
    return false;
  });
  Server().Run([](sandbox::SandboxWorld& world) { world.SetAgreementVersion(1); });
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "Accept"));
  EXPECT_FALSE(player.Sees("could not be opened"));
  player.Tap("Privacy policy");
  EXPECT_TRUE(FramesUntilSeen(player, "https://example.org/privacy", 30));
  EXPECT_TRUE(player.Sees(Links::NotOpenedText("https://example.org/privacy")));
  player.Picture("LicenseLinkNotOpened");
  player.Tap("Terms of use");
  EXPECT_TRUE(FramesUntilSeen(player, "https://example.org/terms", 30));
  EXPECT_FALSE(player.Sees("https://example.org/privacy"));
  EXPECT_EQ(tried, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
  player.Tap("Accept");
  player.FinishSignIn();
  EXPECT_TRUE(player.SignedIn());
  Links::SetOpener({});
  SettingsHelper::SetDeployment(saved);
}

struct Refusal {
  const char* name;
  std::function<void()> set;
  const char* shown;
  // Undoes the refusal before the retry.
  std::function<void()> lift;
};

TEST_P(LoginJourney, EachRefusedLoginIsShownAndARetryGetsIn) {
  Player first = SignIn(GetParam());
  first.Stop();
  const DateTime now = Clock().Wall().UtcNow();
  const Refusal refusals[] = {
      {"Banned", [this] { Server().Refuse("Login", ErrorMessageId::UserIsBanned); }, "This account has been banned.",
       [this] { Server().ClearFaults(); }},
      {"Maintenance",
       [this, now] {
         ChangeLogin([now](LoginResponse& reply) {
           reply.LoginResult = BoolAcks::Of(false, ErrorMessageId::ServerMaintenance);
           reply.ServerMaintenanceEndTicksUtc = now.Ticks() + TimeSpan::FromHours(2).Ticks();
           return false;
         });
       },
       "Back in", [] {}},
      {"UpdateSuggested",
       [this] {
         ChangeLogin([](LoginResponse& reply) {
           reply.SuggestUpdateClient = true;
           return true;
         });
       },
       "A new version of the game is out", [] {}},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    refusal.set();
    Player player = Launch(GetParam());
    ASSERT_TRUE(FramesUntilSeen(player, refusal.shown)) << ::testing::PrintToString(player.Screen());
    player.Picture(std::string("Login") + refusal.name);
    refusal.lift();
    player.Tap("Try again");
    player.FinishSignIn();
    EXPECT_TRUE(player.SignedIn());
    player.Stop();
  }
}

TEST_P(LoginJourney, ARefusedStoredTokenIsShownAndTheRetryRegistersAnew) {
  Player first = SignIn(GetParam());
  first.Stop();
  Server().Refuse("Login", ErrorMessageId::InvalidLoginToken);
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "The server cannot be reached"));
  Server().ClearFaults();
  player.Tap("Try again");
  player.FinishSignIn();
  EXPECT_EQ(player.CallsOf("Register"), 1);
}

TEST_P(LoginJourney, ARedirectSignsInOnTheOtherHostWithoutAWord) {
  ChangeLogin([address = Server().Address()](LoginResponse& reply) {
    reply.RedirectHost = address;
    return false;
  });
  Player player = SignIn(GetParam());
  EXPECT_EQ(player.CallsOf("Login"), 2);
  EXPECT_FALSE(player.Sees("Try again"));
}

// Without a network the player is told so, and the client gets in by itself once the network is back.
TEST_P(LoginJourney, NoNetworkIsShownAndItsReturnReconnects) {
  SetNetwork(false);
  Player player = Launch(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "There is no internet connection."));
  player.Picture("LoginNoNetwork");
  player.Wait(2s);
  EXPECT_TRUE(player.Sees("There is no internet connection."));
  SetNetwork(true);
  player.FinishSignIn();
  EXPECT_TRUE(player.SignedIn());
}

// With no server at all the player sees the problem, and each retry tries again.
TEST_P(LoginJourney, NoServerAtAllIsShownAndCanBeRetried) {
  log.ExpectErrors(2);  // each attempt logs the refused connection
  Player player = LaunchWithoutServer(GetParam());
  ASSERT_TRUE(FramesUntilSeen(player, "The server cannot be reached"));
  player.Picture("LoginNoServer");
  const long before = Failures();
  player.Tap("Try again");
  ASSERT_TRUE(FramesUntilSeen(player, "The server cannot be reached"));
  EXPECT_EQ(Failures(), before + 1);
  EXPECT_TRUE(player.Sees("Try again"));
}

// A maintenance announced during play opens its popup, counting down to its beginning.
TEST_P(LoginJourney, AComingMaintenanceIsAnnouncedInAPopup) {
  Player player = SignIn(GetParam());
  player.Wait(1s);  // the managers' start-up, whose last step shows a stored announcement, is over
  MaintenanceNotification notice;
  notice.MaintenanceStartTimeTicks = (Clock().Wall().UtcNow() + TimeSpan::FromMinutes(30)).Ticks();
  Server().Push<sandbox::push::AddMaintenanceNotification>(notice);
  ASSERT_TRUE(FramesUntilSeen(player, "Maintenance ahead"));
  EXPECT_TRUE(player.Sees("29m"));
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Maintenance ahead"));
}

// What the managers ask of the screens reaches the game's interface once it is up.
TEST_P(LoginJourney, TheStatesCallsToTheScreensOpenRealPopups) {
  Player player = SignIn(GetParam());
  ASSERT_TRUE(player.Screens());
  Game::State().Ui().ShowOk("The farm is built.");
  Game::State().Ui().ShowError(ErrorMessageId::ServerIsUnreachable);
  ASSERT_TRUE(FramesUntilSeen(player, "The farm is built."));
  player.Frames(12);  // the popup frame's transition
  player.Picture("OkDialogOverTheCity");
  player.Tap("Ok");
  ASSERT_TRUE(FramesUntilSeen(player, "The server cannot be reached"));
  player.Frames(12);
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_FALSE(player.Sees("The server cannot be reached"));
  EXPECT_TRUE(player.Screens()->History().empty());
}

ORBISK_JOURNEY_KINDS(LoginJourney);

}  // namespace
}  // namespace orbisk::journeys
