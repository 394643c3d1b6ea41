// The outside services that the client installs, signed in to the sandbox: analytics to the log, the push token
// registered with the game server, the avatars' sources, and the help desk from the deployment settings.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_game_life.h"
#include "game/settings_helper.h"
#include "journeys/support/journey.h"
#include "sandbox/help_desk.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"
#include "screens/support/support_host.h"
#include "screens/support/zendesk_ticket_tab.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_context.h"
#include "services/support/help_desk_client.h"
#include "state/player_state.h"
#include "ui/binders/avatar_binders.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

// What the avatar binders draw with now.
struct InstalledAvatars : UserInfoToAvatarBinder {
  static const AvatarSources& Now() { return Sources(); }
};

class ServicesJourney : public Journey {
 protected:
  ~ServicesJourney() override { SettingsHelper::SetDeployment(saved); }

  // Every push registration the sandbox has kept, one per player.
  std::vector<DeviceData> Registrations() {
    std::vector<DeviceData> found;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& account : world.Accounts().Accounts()) {
        if (const auto* player = world.FindPlayer(account.Id); player && player->Device)
          found.push_back(*player->Device);
      }
    });
    return found;
  }

  long Count(const std::vector<std::string>& lines, std::string_view start) {
    return std::ranges::count_if(lines, [&](const std::string& line) { return line.starts_with(start); });
  }

  DeploymentSettings saved = SettingsHelper::Deployment();
};

TEST_P(ServicesJourney, EachLoginStartsAnalyticsAndTheEventsReachTheLog) {
  Player player = SignIn(GetParam());
  player.Frames(2);
  const auto user = AnalyticsContext::ServerTag() + std::to_string(Game::State().StartUserInfo()->UserId->Id);
  const auto id = std::to_string(Game::State().StartUserInfo()->UserId->Id);
  EXPECT_EQ(Count(log.Messages(), "Analytics user " + user), 1);
  EXPECT_EQ(Count(log.Messages(), "Tracker user " + id), 1);
  EXPECT_EQ(Count(log.Messages(), "Tracker event registration"), 1) << "the journey's player registered at sign-in";

  Analytics::LogOpenShop("PurchaseShopItems", "ServicesJourney");
  const auto messages = log.Messages();
  const auto event = std::ranges::find_if(
      messages, [](const std::string& line) { return line.starts_with("Analytics event open_shop:"); });
  ASSERT_NE(event, messages.end());
  EXPECT_NE(event->find("user_id=" + user), std::string::npos) << *event;
  EXPECT_NE(event->find("from_jump=ServicesJourney"), std::string::npos) << *event;

  // A later start of the program installs afresh and starts again at its login.
  player.Restart();
  ASSERT_TRUE(player.SignedIn());
  player.Frames(2);
  EXPECT_EQ(Count(log.Messages(), "Analytics user " + user), 2);
  EXPECT_EQ(Count(log.Messages(), "Tracker event registration"), 1) << "the stored token signs in without registering";
}

// The sandbox's players are past the tutorial: the login starts the push notifications, and the next frame
// registers the machine's stand-in token with the game server, once.
TEST_P(ServicesJourney, APlayerPastTheTutorialRegistersThePushTokenWithTheServer) {
  Player player = SignIn(GetParam());
  player.Frames(3);
  EXPECT_EQ(player.CallsOf("RegisterDeviceData"), 1);
  const auto registered = Registrations();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].DeviceToken.Value().size(), 32u);
  EXPECT_EQ(registered[0].DeviceLanguage, LanguageKind::English);
  EXPECT_EQ(registered[0].DevicePlatform,
            GetParam() == BuildKind::Phone ? DevicePlatform::Android : DevicePlatform::Palv_Launcher);

  player.Restart();
  ASSERT_TRUE(player.SignedIn());
  player.Frames(3);
  EXPECT_EQ(player.CallsOf("RegisterDeviceData"), 2);
}

TEST_P(ServicesJourney, TheAvatarsDrawOverThePeriodsState) {
  Player player = SignIn(GetParam());
  const AvatarSources& sources = InstalledAvatars::Now();
  EXPECT_NE(sources.Icons, nullptr);
  EXPECT_NE(sources.Social, nullptr);
  EXPECT_NE(sources.Named, nullptr);
  const auto* before = sources.Social;
  Game::Root().RestartGame();
  player.FinishSignIn();
  EXPECT_NE(InstalledAvatars::Now().Social, nullptr);
  EXPECT_NE(InstalledAvatars::Now().Social, before);
  player.Stop();
  EXPECT_EQ(InstalledAvatars::Now().Icons, nullptr);
}

TEST_P(ServicesJourney, WithoutSettingsTheHelpDeskIsThereButOff) {
  Player player = SignIn(GetParam());
  ASSERT_NE(SupportHost::HelpDesk(), nullptr);
  EXPECT_FALSE(SupportHost::HelpDesk()->Enabled());
  EXPECT_EQ(Count(log.Messages(), "The help desk is off: "), 1);
}

// A help desk on loopback that knows no tickets, recording the requests it is sent.
class LoopbackHelpDesk {
 public:
  LoopbackHelpDesk() {
    server.Post("/api/v2/users.json", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(R"({"user":{"id":1000,"email":"","name":"id1"}})", "application/json");
    });
    server.Get(R"(/api/v2/users/(\d+)/tickets/requested.json)",
               [this](const httplib::Request& req, httplib::Response& res) {
                 Record(req);
                 res.set_content(R"({"tickets":[],"next_page":null})", "application/json");
               });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackHelpDesk() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/v2/"; }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex);
    return requests;
  }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    requests.push_back(req.method + " " + req.path + " " + req.get_header_value("Authorization").substr(0, 6));
  }
  std::mutex mutex;
  std::vector<std::string> requests;
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

TEST_P(ServicesJourney, TheHelpDeskOfTheSettingsListsThePlayersTickets) {
  LoopbackHelpDesk desk;
  DeploymentSettings deployment = saved;
  deployment.HelpDeskUrl = desk.Url();
  deployment.HelpDeskUserName = "agent@example.org/token";
  deployment.HelpDeskToken = "journey-token";
  SettingsHelper::SetDeployment(deployment);
  Player player = SignIn(GetParam());
  HelpDeskClient* helpDesk = SupportHost::HelpDesk();
  ASSERT_NE(helpDesk, nullptr);
  ASSERT_TRUE(helpDesk->Enabled());
  auto tickets = helpDesk->GetAllTickets(Game::Lifetime());
  // The desk answers over real sockets on threads of their own, which a loaded machine can hold back for seconds
  // while the frames run on; the wait counts frames, so it is long.
  ASSERT_TRUE(player.WaitUntil([&] { return tickets->Finished(); }, std::chrono::minutes(2)));
  ASSERT_TRUE(tickets->Succeeded());
  EXPECT_TRUE(tickets->Result().empty());
  EXPECT_EQ(desk.Requests(), (std::vector<std::string>{"POST /api/v2/users.json Basic ",
                                                       "GET /api/v2/users/1000/tickets/requested.json Basic "}));
  for (const auto& line : log.Messages()) EXPECT_EQ(line.find("journey-token"), std::string::npos) << line;
}

// A moment as every screen of the game writes one: "HH:mm dd/MM/yyyy".
bool IsDateAndTime(const std::string& text) {
  constexpr std::string_view kShape = "00:00 00/00/0000";
  if (text.size() != kShape.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const bool digit = text[at] >= '0' && text[at] <= '9';
    if (kShape[at] == '0' ? !digit : text[at] != kShape[at]) return false;
  }
  return true;
}

TEST_P(ServicesJourney, ATicketToTheSandboxsHelpDeskGetsItsAgentsAnswer) {
  DeploymentSettings deployment = saved;
  deployment.HelpDeskUrl = Server().HelpDeskUrl();
  deployment.HelpDeskUserName = std::string(kHelpDeskUser);
  deployment.HelpDeskToken = std::string(kHelpDeskToken);
  SettingsHelper::SetDeployment(deployment);
  Player player = SignIn(GetParam());
  player.Frames(30);
  player.Screens()->OpenPopup(PopupId::HelpPopup);
  player.Frames(12);
  player.Tap("Support tickets");
  // The desk answers on threads of its own; the waits count frames, so they are long.
  ASSERT_TRUE(
      player.WaitUntil([&] { return player.Sees("You have written no ticket yet."); }, std::chrono::minutes(2)));
  player.Picture("HelpDeskNoTickets");
  player.Tap("New ticket");
  player.Frames(6);
  // A new conversation says what to write, where it showed an empty panel over the field.
  EXPECT_TRUE(player.Sees("the support team answers here"));
  player.Picture("HelpDeskNewTicket");
  player.Tap("TicketText");
  player.Type("My farm vanished");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("My farm vanished")) << "the field keeps what is typed";
  player.Tap("Send");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("My farm vanished"); }, std::chrono::minutes(2)));
  EXPECT_FALSE(player.Sees("the support team answers here")) << "the conversation has begun";

  // Back in the list, the ticket is there; opened again, it holds the agent's answer under the player's words.
  player.Press(engine::keys::kEscape);
  player.Frames(6);
  if (!player.Sees("New ticket")) {
    player.Screens()->OpenPopup(PopupId::HelpPopup);
    player.Frames(12);
    player.Tap("Support tickets");
  }
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees("Open"); }, std::chrono::minutes(2)));
  player.Picture("HelpDeskTickets");
  EXPECT_TRUE(std::ranges::any_of(player.Screen(), IsDateAndTime)) << "the ticket's time, in the game's one form";
  player.Tap("Open");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees(sandbox::HelpDesk::kAgentAnswer); }, std::chrono::minutes(2)));
  EXPECT_TRUE(player.Sees("My farm vanished"));
  EXPECT_TRUE(std::ranges::any_of(player.Screen(), IsDateAndTime)) << "each message's time";
  player.Picture("HelpDeskConversation");

  // Enter in the field sends what is written, as the Send button does, and leaves the field empty for the next.
  auto ticket = player.Stage().FindObjectOfType<ZendeskTicketTab>();
  ASSERT_TRUE(ticket);
  player.Tap("TicketText");
  player.Type("It came back by itself");
  player.Press(engine::keys::kReturn);
  EXPECT_TRUE(ticket->MessageText().empty()) << "Enter left the text in the field";
  EXPECT_TRUE(player.WaitUntil(
      [&] {
        return ticket->MessageText().empty() &&
               std::ranges::count(player.Screen(), std::string("It came back by itself")) == 1;
      },
      std::chrono::minutes(2)))
      << "the line is sent and shown once, under the answer";
  for (const auto& line : log.Messages()) EXPECT_EQ(line.find(kHelpDeskToken), std::string::npos) << line;
}

ORBISK_JOURNEY_KINDS(ServicesJourney);

}  // namespace
}  // namespace orbisk::journeys
