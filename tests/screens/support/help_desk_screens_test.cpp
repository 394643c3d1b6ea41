/*
 * Runs the support tabs against a real HTTP server on the loopback address, so a message travels
 * from the text field through the client to the server and back into the list. The server answers
 * on its own threads; the replies reach the tabs only when the test pumps the dispatcher, which
 * the fixture does between frames. The tabs get the client, clock, time zone and chat ban from one
 * global host that the fixture installs and resets. Data the server's threads write is shared with
 * the tests under a mutex.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/frame_dispatcher.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/http/http_client.h"
#include "engine/prefs/preference_store.h"
#include "engine/templates/template_library.h"
#include "screens/support/support_host.h"
#include "screens/support/zendesk_tab.h"
#include "screens/support/zendesk_ticket_tab.h"
#include "services/support/help_desk_client.h"
#include "ui/generic_window.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"

namespace orbisk::ui_test {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;
using engine::Handle;

// Tickets and comments of user 1000 in memory; `fail` makes every request answer 500.
class LocalDesk {
 public:
  // The routes are registered before the listener thread starts, and the constructor returns only
  // once the server runs, so a test's first request cannot come too early.
  LocalDesk() {
    server.Get(R"(/api/v2/users/1000/tickets/requested.json)", [this](const auto&, auto& res) {
      std::lock_guard lock(mutex);
      if (Failing(res)) return;
      res.set_content(Json{{"tickets", tickets}}.dump(), "application/json");
    });
    server.Post("/api/v2/tickets.json", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      if (Failing(res)) return;
      const auto body = Json::parse(req.body)["ticket"];
      // Tickets are never removed, so the ids count up from 500 without repeats.
      const int64_t id = 500 + static_cast<int64_t>(tickets.size());
      subjects.push_back(body["subject"]);
      tickets.push_back({{"id", id},
                         {"description", body["comment"]["body"]},
                         {"created_at", "2026-12-28T17:00:00Z"},
                         {"requester_id", 1000}});
      // The description is also stored as the first comment, because a reopened conversation is
      // read from the comments. Pushing onto the null value of a new map entry turns it into an
      // array.
      comments[id].push_back({{"id", 1}, {"body", body["comment"]["body"]}, {"created_at", "2026-12-28T17:00:00Z"}});
      res.set_content(Json{{"ticket", tickets.back()}}.dump(), "application/json");
    });
    server.Put(R"(/api/v2/tickets/(\d+).json)", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      if (Failing(res)) return;
      // A reply is stored without created_at, so it has no time once the conversation is loaded
      // again.
      comments[std::stoll(req.matches[1].str())].push_back(
          {{"id", 9}, {"body", Json::parse(req.body)["ticket"]["comment"]["body"]}});
      res.set_content("{\"ticket\":{}}", "application/json");
    });
    server.Get(R"(/api/v2/tickets/(\d+)/comments.json)", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      if (Failing(res)) return;
      // An id without comments gets a new null entry here, and the answer is then
      // {"comments":null}.
      res.set_content(Json{{"comments", comments[std::stoll(req.matches[1].str())]}}.dump(), "application/json");
    });
    // Each connection closes after one request, so no idle connection keeps a server thread busy
    // when the server is stopped.
    server.set_keep_alive_max_count(1);
    // The system picks a free port, so test processes running side by side do not collide.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~LocalDesk() {
    // Stopping makes the listener return, and the join must follow before the members go: the
    // thread uses them, and destroying a joinable thread ends the program.
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/v2/"; }

  // Guards tickets, subjects and comments. Tests must hold it to read them, since the handlers
  // write from the server's threads.
  std::mutex mutex;
  // Atomic because tests set it without taking the mutex.
  std::atomic<bool> fail = false;
  Json tickets = Json::array();
  std::vector<std::string> subjects;
  std::map<int64_t, Json> comments;

 private:
  // Handlers call this before touching any data, so a failed request leaves nothing stored.
  bool Failing(httplib::Response& res) {
    if (fail) res.status = 500;
    return fail;
  }
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// The order of the members matters: the HTTP client needs the dispatcher, the preferences need the
// folder, and the help desk client, declared after those and the server, is destroyed before them.
struct HelpDeskScreens : UiTest {
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal());
  FrameDispatcher dispatcher;
  engine::HttpClient http{dispatcher};
  // The process id keeps parallel runs apart. Tests within one process share the path, so the
  // destructor removes the folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("deskscreens_" + std::to_string(getpid()));
  engine::PreferenceStore prefs{folder};
  LocalDesk desk;
  std::unique_ptr<HelpDeskClient> client;
  // 18:30 in a zone two hours east is 20:30 local time, which the follow-up message is expected to
  // carry.
  ManualWallClock clock{DateTime(2026, 12, 28, 18, 30, 0)};
  FixedTimeZone zone{TimeSpan::FromHours(2)};
  bool banned = false;
  engine::TemplateLibrary library{"/nonexistent"};
  Handle<UIManager> manager;

  HelpDeskScreens() {
    // Ties the dispatcher to the test's thread, the one on which Until pumps it.
    dispatcher.BindToCurrentThread();
    client = std::make_unique<HelpDeskClient>(http, prefs, dispatcher,
                                              HelpDeskSettings{desk.Url(), "agent@example.org/token", "t0k3n"},
                                              [] { return std::optional<int64_t>(42); });
    // The server has a ticket list route for user 1000 only; with another id the list request
    // would find nothing.
    client->SetCurrentUserId(1000);
    // The host holds plain pointers to members of this fixture. The ban is a callback, so a test
    // can change the flag after the tabs exist.
    SupportHost::Install(
        {.helpDesk = client.get(), .chatBanned = [this] { return banned; }, .clock = &clock, .timeZone = &zone});
    const char* row = R"(<GenericBindableWidget id="row"/>)";
    // Bare templates with just what the tabs bind to: a list container, a row to copy and the name
    // of the setup method. The ids after # must match objects in the same template.
    library.AddSource("Windows/Zendesk", R"(<GenericWindow/>)");
    library.AddSource("Tabs/Zendesk/ZendeskTab",
                      std::string(R"(<SceneObject model="ZendeskTab"><SceneObject id="list">)") + row +
                          R"(</SceneObject><CollectionBinder member="Tickets" )"
                          R"(container="#list" row="#row" setup="SetupTicket"/>)"
                          R"(</SceneObject>)");
    library.AddSource("Tabs/Zendesk/ZendeskTicketTab",
                      std::string(R"(<SceneObject model="ZendeskTicketTab" bottomPanel="#panel">)") +
                          R"(<SceneObject id="panel"/><SceneObject id="list">)" + row +
                          R"(</SceneObject><CollectionBinder member="Messages" )"
                          R"(container="#list" row="#row" setup="SetupMessage"/>)"
                          R"(</SceneObject>)");
    // Comes after the templates and the host, so whatever the manager builds finds both.
    manager = engine::SceneObject::CreateRect("UI")->AddComponent<UIManager>(
        ScreenCatalogue(BuildKind::Phone, UnbuiltScreens{}), library);
    Frame();
  }
  // The host must be reset before the members are destroyed, or it would keep pointers to a dead
  // client, clock and zone.
  ~HelpDeskScreens() override {
    test.Terminate();
    SupportHost::Reset();
    std::filesystem::remove_all(folder);
  }

  template <class T>
  Handle<T> Tab(size_t index) {
    // Index 0 is the ticket list and index 1 the conversation.
    return engine::HandleCast<T>(manager->GetTab(WindowId::ZendeskHelp, index));
  }
  // Frames until `done` holds, with the help desk's replies delivered between them.
  template <class F>
  bool Until(F done) {
    // The limit uses the steady clock, since the fixture's own clock stands still. At least one
    // pump and one frame run before the condition is tested, and false means five seconds passed
    // without it.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
      dispatcher.PumpActionQueue();
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // Runs frames without pumping the dispatcher here, so it suits closing a window rather than
  // waiting for a reply.
  void Settle() { Frames(6); }
};

TEST_F(HelpDeskScreens, TheFirstMessageOpensATicketThatTheListThenShowsAndOpens) {
  auto list = Tab<ZendeskTab>(0);
  auto conversation = Tab<ZendeskTicketTab>(1);
  ASSERT_TRUE(list && conversation);
  list->Open();
  ASSERT_TRUE(Until([&] { return list->IsActive() && !list->IsLoading(); }));
  EXPECT_TRUE(list->Tickets().empty());

  list->NewTicketWindow();
  ASSERT_TRUE(Until([&] { return conversation->IsActive(); }));
  EXPECT_TRUE(conversation->Messages().empty());
  EXPECT_EQ(conversation->Property().Type(), TicketType::Help);
  // Sent as the chat sends: trimmed, without NUL characters.
  conversation->SetMessageText(std::string(" My farm\0 vanished\r\n", 20));
  conversation->SendMessage();
  // The field is emptied at once, before the server has answered.
  EXPECT_EQ(conversation->MessageText(), "");
  ASSERT_TRUE(Until([&] { return conversation->Messages().size() == 1; }));
  EXPECT_EQ(conversation->Messages()[0].text, "My farm vanished");
  EXPECT_EQ(conversation->Messages()[0].time, DateTime(2026, 12, 28, 19, 0, 0));  // two hours east
  EXPECT_EQ(client->CurrentTicketId(), 500);

  // A follow-up goes to the same ticket, timed by the device's clock.
  conversation->SetMessageText("Still gone");
  conversation->SendMessage();
  ASSERT_TRUE(Until([&] { return conversation->Messages().size() == 2; }));
  EXPECT_EQ(conversation->Messages()[1].text, "Still gone");
  EXPECT_EQ(conversation->Messages()[1].time, DateTime(2026, 12, 28, 20, 30, 0));

  // Closing and reopening the list makes it ask for the tickets again, now with the one just
  // created.
  manager->Back();
  Settle();
  list->Open();
  ASSERT_TRUE(Until([&] { return list->Tickets().size() == 1; }));
  EXPECT_EQ(list->Tickets()[0].ticketId, 500);
  // Clearing the current ticket first means the 500 checked below can only come from choosing it
  // in the list.
  client->SetCurrentTicketId(-1);
  list->ChooseTicket(500);
  ASSERT_TRUE(Until([&] { return conversation->IsActive() && conversation->Messages().size() == 2; }));
  EXPECT_EQ(client->CurrentTicketId(), 500);
  EXPECT_EQ(conversation->Messages()[1].text, "Still gone");
  EXPECT_EQ(conversation->Messages()[1].time, std::nullopt);  // the help desk gave it no time
}

TEST_F(HelpDeskScreens, ARatingStartsANewTicketWithTheRatingTextEvenWhenAnotherIsCurrent) {
  // Ticket 77 is current beforehand; opening with a rating has to drop it to -1, or the text would
  // go to 77 as a follow-up.
  client->SetCurrentTicketId(77);
  auto conversation = Tab<ZendeskTicketTab>(1);
  conversation->Open(RateTicketProperty(2, "I give {0} stars because"));
  ASSERT_TRUE(Until([&] { return conversation->IsActive(); }));
  EXPECT_EQ(client->CurrentTicketId(), -1);
  EXPECT_EQ(conversation->MessageText(), "I give 2 stars because");
  EXPECT_TRUE(conversation->Messages().empty());
  conversation->SendMessage();
  ASSERT_TRUE(Until([&] { return conversation->Messages().size() == 1; }));
  // The subject carries the rating itself, so two stars give "RateApp 2".
  std::lock_guard lock(desk.mutex);
  EXPECT_EQ(desk.subjects, (std::vector<std::string>{"RateApp 2"}));
}

TEST_F(HelpDeskScreens, BlankMessagesAreNotSentAndAFailedSendGivesTheTextBack) {
  auto conversation = Tab<ZendeskTicketTab>(1);
  conversation->Open();
  ASSERT_TRUE(Until([&] { return conversation->IsActive(); }));
  // Blanks are spaces, line breaks and NUL characters, as in the chat (a tab is text).
  conversation->SetMessageText(std::string(" \n\r\0 ", 5));
  conversation->SendMessage();
  // A blank text is dropped from the field as well as not sent.
  EXPECT_EQ(conversation->MessageText(), "");

  desk.fail = true;
  conversation->SetMessageText("Please help");
  conversation->SendMessage();
  EXPECT_EQ(conversation->MessageText(), "");
  // The text comes back only when the 500 answer has been delivered, so this needs pumping, while
  // the empty field above is seen right after sending.
  ASSERT_TRUE(Until([&] { return conversation->MessageText() == "Please help"; }));
  EXPECT_TRUE(conversation->Messages().empty());
  EXPECT_FALSE(log.Warnings().empty());
  std::lock_guard lock(desk.mutex);
  EXPECT_TRUE(desk.tickets.empty());
}

TEST_F(HelpDeskScreens, APlayerBannedFromChatCannotWriteToSupport) {
  auto list = Tab<ZendeskTab>(0);
  auto conversation = Tab<ZendeskTicketTab>(1);
  EXPECT_TRUE(list->SendEnable() && conversation->SendEnable());
  // Both tabs follow the flag without being reopened.
  banned = true;
  EXPECT_FALSE(list->SendEnable() || conversation->SendEnable());
  conversation->Open();
  ASSERT_TRUE(Until([&] { return conversation->IsActive(); }));
  conversation->SetMessageText("Let me out");
  conversation->SendMessage();
  // Unlike a blank message, a refused one stays in the field.
  EXPECT_EQ(conversation->MessageText(), "Let me out");
}

TEST(HelpDeskEntryTest, TimesOfTheHelpDeskReadIntoTheLocalZone) {
  const FixedTimeZone zone(TimeSpan::FromHours(-1));
  struct Case {
    const char* text;
    std::optional<DateTime> local;
  };
  // 17:00 at +03:30 is 13:30 UTC and so 12:30 in a zone one hour west. Fractions of a second are
  // dropped. A date that does not exist, a missing T or zone, and text after the zone give no time
  // at all.
  const Case cases[] = {
      {"2026-12-28T17:00:00Z", DateTime(2026, 12, 28, 16, 0, 0)},
      {"2026-12-28T17:00:00.123Z", DateTime(2026, 12, 28, 16, 0, 0)},
      {"2026-12-28T17:00:00+03:30", DateTime(2026, 12, 28, 12, 30, 0)},
      {"2024-02-29T00:10:00Z", DateTime(2024, 2, 28, 23, 10, 0)},
      {"2026-02-29T00:00:00Z", std::nullopt},
      {"2026-12-28 17:00:00Z", std::nullopt},
      {"2026-12-28T17:00:00", std::nullopt},
      {"2026-12-28T17:00:00Zjunk", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HelpDeskEntry::LocalTime(c.text, zone), c.local) << c.text;
}

}  // namespace
}  // namespace orbisk::ui_test
