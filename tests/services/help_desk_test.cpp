/*
 * Runs HelpDeskClient against a small HTTP server on loopback and checks both the requests it
 * sends and what it makes of the replies. The server answers on its own threads, while the
 * client's requests finish only when the test thread pumps the dispatcher. The client registers
 * the player on first need and keeps the user id and last ticket id in the preferences, where a
 * new client finds them again. For failures, tests switch the server's registration off or give
 * the client settings it refuses.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/prefs/preference_store.h"
#include "services/percent_encode.h"
#include "services/support/help_desk_client.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// A small help desk on loopback: users, tickets and comments in memory, each request recorded.
class LocalHelpDesk {
 public:
  // The routes are set before the listener thread starts. Ids are made from the number of stored
  // records, users from 1000 and tickets from 500, so tests can expect exact numbers.
  LocalHelpDesk() {
    server.Post("/api/v2/users.json", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      // Recorded before the failure switch is looked at, so a refused registration counts as a
      // request too.
      Record(req);
      if (failRegistration) {
        res.status = 500;
        return;
      }
      const auto body = Json::parse(req.body);
      const int64_t id = 1000 + static_cast<int64_t>(users.size());
      users.push_back({{"id", id}, {"email", body["user"]["email"]}, {"name", body["user"]["name"]}});
      res.set_content(Json{{"user", users.back()}}.dump(), "application/json");
    });
    server.Get("/api/v2/users/search.json", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      Record(req);
      const auto query = req.get_param_value("query");
      auto found = Json::array();
      for (const auto& user : users) {
        // The query arrives decoded, so an address with "+" matches only if the client sent the
        // sign as %2B.
        if ("email:" + user["email"].get<std::string>() == query) found.push_back(user);
      }
      res.set_content(Json{{"users", found}, {"count", found.size()}}.dump(), "application/json");
    });
    server.Get(R"(/api/v2/users/(\d+)/tickets/requested.json)", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      Record(req);
      auto list = Json::array();
      for (const auto& ticket : tickets) {
        if (std::to_string(ticket["requester_id"].get<int64_t>()) == req.matches[1].str()) list.push_back(ticket);
      }
      res.set_content(Json{{"tickets", list}, {"next_page", nullptr}}.dump(), "application/json");
    });
    server.Post("/api/v2/tickets.json", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      Record(req);
      const auto body = Json::parse(req.body)["ticket"];
      const int64_t id = 500 + static_cast<int64_t>(tickets.size());
      tickets.push_back({{"id", id},
                         {"url", "https://desk/tickets/" + std::to_string(id)},
                         {"requester_id", body["requester_id"]},
                         {"subject", body["subject"]},
                         {"description", body["comment"]["body"]},
                         {"created_at", "2026-12-28T17:00:00Z"}});
      // The ticket's text is also its first comment, so a new ticket already has one.
      comments[id].push_back(
          {{"id", 1}, {"type", "Comment"}, {"body", body["comment"]["body"]}, {"author_id", body["requester_id"]}});
      res.set_content(Json{{"ticket", tickets.back()}}.dump(), "application/json");
    });
    server.Put(R"(/api/v2/tickets/(\d+).json)", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      Record(req);
      const auto body = Json::parse(req.body)["ticket"];
      auto& list = comments[std::stoll(req.matches[1].str())];
      // The player's comment carries no type, and one PUT adds two comments: the player's and the
      // agent's.
      list.push_back(
          {{"id", list.size() + 1}, {"body", body["comment"]["body"]}, {"author_id", body["comment"]["author_id"]}});
      // The agent answers at once, and leaves out the date.
      list.push_back({{"id", list.size() + 1}, {"type", "Comment"}, {"body", "We are on it."}, {"author_id", 1}});
      res.set_content("{\"ticket\":{}}", "application/json");
    });
    server.Get(R"(/api/v2/tickets/(\d+)/comments.json)", [this](const auto& req, auto& res) {
      std::lock_guard lock(mutex);
      Record(req);
      res.set_content(Json{{"comments", comments[std::stoll(req.matches[1].str())]}}.dump(), "application/json");
    });
    // Each connection serves a single request and is closed, so none is held open when the server
    // stops.
    server.set_keep_alive_max_count(1);
    // Bound on this thread, so the port is known before client settings are made from Url().
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // A stop before the listener runs would be lost, and the join would wait for ever.
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
  }
  // stop() ends the listen loop so that join can return; a thread still joinable at its
  // destruction would end the process.
  ~LocalHelpDesk() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/v2/"; }
  // The key is method and path, such as "PUT /api/v2/tickets/500.json", without the query. An
  // empty body comes back as a null Json value.
  std::vector<Json> Requests(const std::string& path) {
    std::lock_guard lock(mutex);
    std::vector<Json> found;
    for (const auto& [p, body] : requests) {
      if (p == path) found.push_back(body.empty() ? Json() : Json::parse(body));
    }
    return found;
  }
  std::vector<std::string> Auth() {
    std::lock_guard lock(mutex);
    return auth;
  }
  std::vector<std::string> ContentTypes() {
    std::lock_guard lock(mutex);
    return contentTypes;
  }
  // Set on the test thread and read by a handler without a common lock, therefore atomic.
  std::atomic<bool> failRegistration = false;
  std::vector<Json> users, tickets;
  std::map<int64_t, std::vector<Json>> comments;

 private:
  // Handlers run on the server's threads; each holds the mutex throughout.
  void Record(const httplib::Request& req) {
    requests.emplace_back(req.method + " " + req.path, req.body);
    auth.push_back(req.get_header_value("Authorization"));
    contentTypes.push_back(req.get_header_value("Content-Type"));
  }
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> requests;
  std::vector<std::string> auth, contentTypes;
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

class HelpDeskTest : public ::testing::Test {
 protected:
  HelpDeskTest() { dispatcher.BindToCurrentThread(); }
  ~HelpDeskTest() override { std::filesystem::remove_all(folder); }

  // Builds a new client on the same store and server, so calling it again plays a restart of the
  // game. An empty token makes the client refuse to work. The player id is 42 throughout.
  std::unique_ptr<HelpDeskClient> Client(std::string token = "t0k3n") {
    return std::make_unique<HelpDeskClient>(
        http, prefs, dispatcher, HelpDeskSettings{desk.Url(), "agent@example.org/token", std::move(token), "orbisk"},
        [] { return std::optional<int64_t>(42); });
  }
  // Replies reach the task through the dispatcher, so waiting without pumping would not end it.
  // Gives up after five seconds and returns false; true means finished, not succeeded.
  template <class T>
  bool Wait(const std::shared_ptr<IPromiseTask<T>>& task) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!task->Finished() && std::chrono::steady_clock::now() < end) {
      dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(1ms);
    }
    return task->Finished();
  }

  LogCapture log;
  // Declared before http, which is built on it. desk comes last and so is the first to be
  // destroyed.
  FrameDispatcher dispatcher;
  engine::HttpClient http{dispatcher};
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("helpdesk_" + std::to_string(getpid()));
  engine::PreferenceStore prefs{folder};
  LocalHelpDesk desk;
};

TEST_F(HelpDeskTest, ATicketIsWrittenSentAnsweredAndRead) {
  auto client = Client();
  ASSERT_TRUE(client->Enabled());
  // The list first registers the player, then lists that user's tickets: none.
  auto list = client->GetAllTickets(Lifetime::Eternal());
  ASSERT_TRUE(Wait(list));
  EXPECT_TRUE(list->Result().empty());
  const auto registered = desk.Requests("POST /api/v2/users.json");
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], Json::parse(R"({"user":{"id":0,"email":"","name":"id42"}})"));
  EXPECT_EQ(client->CurrentUserId(), 1000);
  EXPECT_EQ(prefs.GetString("ZendeskUserId"), "1000");

  // A three-star rating ticket, with no second registration.
  const RateTicketProperty rating(3, "You gave us {0} stars. What should we improve?");
  EXPECT_EQ(rating.AdditionalDefaultText(), "You gave us 3 stars. What should we improve?");
  auto created = client->CreateTicket(Lifetime::Eternal(), "The map is slow", &rating);
  ASSERT_TRUE(Wait(created));
  EXPECT_EQ(created->Result().Id, 500);
  EXPECT_EQ(prefs.GetString("ZendeskLastTicketId"), "500");
  EXPECT_EQ(desk.Requests("POST /api/v2/users.json").size(), 1u);
  // The rating of 3 appears in the subject and as a tag; both requester and submitter are the
  // registered user, 1000.
  EXPECT_EQ(desk.Requests("POST /api/v2/tickets.json")[0], Json::parse(R"({"ticket":{"subject":"RateApp 3",
      "comment":{"body":"The map is slow"},"tags":["orbisk","mobile_sdk","RateApp 3"],
      "requester_id":1000,"submitter_id":1000}})"));

  // After a restart the next message is a comment of that ticket; the agent's answer is read back.
  client = Client();
  // Comes from ZendeskLastTicketId in the preferences, as this client has created nothing itself.
  EXPECT_EQ(client->CurrentTicketId(), 500);
  auto comment = client->CreateCommentToLastTicket(Lifetime::Eternal(), "Still slow");
  ASSERT_TRUE(Wait(comment));
  EXPECT_EQ(comment->Result(), "Still slow");
  EXPECT_EQ(desk.Requests("PUT /api/v2/tickets/500.json")[0],
            Json::parse(R"({"ticket":{"status":"open","comment":{"body":"Still slow","author_id":1000}}})"));
  auto read = client->GetLastTicketComments(Lifetime::Eternal());
  ASSERT_TRUE(read && Wait(*read));
  const auto comments = (*read)->Result();
  // Three comments: the ticket's own text, the player's addition and the agent's answer.
  ASSERT_EQ(comments.size(), 3u);
  EXPECT_EQ(comments[2].Body, "We are on it.");
  // The server sends the author as the number 1 and the client gives it as text; the date left out
  // becomes an empty string.
  EXPECT_EQ(comments[2].AuthorId, "1");
  EXPECT_EQ(comments[2].CreatedAt, "");

  // Every request carried the account and the JSON type.
  for (const auto& header : desk.Auth())
    EXPECT_EQ(header, "Basic " + HelpDeskClient::Base64("agent@example.org/token:t0k3n"));
  for (const auto& type : desk.ContentTypes()) EXPECT_EQ(type, "application/json");
  // The token goes into the request header but may appear in no log message.
  for (const auto& line : log.Messages()) EXPECT_EQ(line.find("t0k3n"), std::string::npos) << line;
}

TEST_F(HelpDeskTest, AFailedRegistrationFailsTheWaitingTicket) {
  desk.failRegistration = true;
  auto client = Client();
  auto created = client->CreateTicket(Lifetime::Eternal(), "Help");
  ASSERT_TRUE(Wait(created));
  EXPECT_FALSE(created->Succeeded());
  // The server's status 500 surfaces as IoError when the result is asked for, and no ticket
  // request follows.
  EXPECT_THROW(created->Result(), IoError);
  EXPECT_TRUE(desk.Requests("POST /api/v2/tickets.json").empty());
  EXPECT_EQ(client->CurrentUserId(), -1);
  // Two tickets waiting together share one registration.
  desk.failRegistration = false;
  auto a = client->CreateTicket(Lifetime::Eternal(), "a");
  auto b = client->CreateTicket(Lifetime::Eternal(), "b");
  ASSERT_TRUE(Wait(a) && Wait(b));
  // One failed request from before and one shared by a and b make two.
  EXPECT_EQ(desk.Requests("POST /api/v2/users.json").size(), 2u);
  const auto sent = desk.Requests("POST /api/v2/tickets.json");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["ticket"]["subject"], "null");
}

TEST_F(HelpDeskTest, FindingAUserByAddressRegistersOneWhenNoneHasIt) {
  auto client = Client();
  auto first = client->GetUserByEmail(Lifetime::Eternal(), "a+b@example.org");
  ASSERT_TRUE(Wait(first));
  // The search finds nobody, so the address is registered and gets the first id, 1000.
  EXPECT_EQ(first->Result().Id, 1000);
  EXPECT_EQ(prefs.GetString("ZendeskRegistrationByEmail"), "a+b@example.org");
  auto again = client->GetUserByEmail(Lifetime::Eternal(), "a+b@example.org");
  ASSERT_TRUE(Wait(again));
  EXPECT_EQ(again->Result().Email, "a+b@example.org");
  EXPECT_EQ(desk.Requests("POST /api/v2/users.json").size(), 1u);
  // Two users with one address: a failure, nothing registered.
  client->RegisterUser(Lifetime::Eternal(), "a+b@example.org");
  auto twice = client->RegisterUser(Lifetime::Eternal(), "a+b@example.org");
  ASSERT_TRUE(Wait(twice));
  auto ambiguous = client->GetUserByEmail(Lifetime::Eternal(), "a+b@example.org");
  ASSERT_TRUE(Wait(ambiguous));
  // More than one match ends in DataError and not in a silent choice of the first.
  EXPECT_THROW(ambiguous->Result(), DataError);
}

TEST_F(HelpDeskTest, AClientThatGoesDropsItsRequests) {
  auto client = Client();
  auto list = client->GetAllTickets(Lifetime::Eternal());
  // Destroyed with its request under way. The pumping below gives a late reply 300 ms to arrive;
  // the task must then still be unfinished, neither succeeded nor failed.
  client.reset();
  const auto end = std::chrono::steady_clock::now() + 300ms;
  while (std::chrono::steady_clock::now() < end) {
    dispatcher.PumpActionQueue();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(list->Finished());
}

TEST_F(HelpDeskTest, WithoutACurrentTicketNothingIsSent) {
  auto client = Client();
  // No current ticket gives an empty optional here, while adding a comment gives a task that has
  // failed at once, without any pumping.
  EXPECT_FALSE(client->GetLastTicketComments(Lifetime::Eternal()));
  ASSERT_EQ(client->CurrentTicketId(), -1);
  auto comment = client->CreateCommentToLastTicket(Lifetime::Eternal(), "hello");
  ASSERT_TRUE(comment->Finished());
  EXPECT_THROW(comment->Result(), InvalidOperationError);
}

TEST_F(HelpDeskTest, TheServiceIsOffWithoutTokenOrOverPlainRemoteHttp) {
  struct Case {
    std::string url, token;
    bool enabled;
  };
  // Plain http is accepted for loopback hosts alone, and the host must match whole:
  // 127.0.0.1.evil.example only begins like one. An empty token turns the service off even over
  // https.
  for (const auto& [url, token, enabled] : std::vector<Case>{{"https://desk.example/api/v2/", "t", true},
                                                             {"http://127.0.0.1:9/api/v2/", "t", true},
                                                             {"http://localhost/api/v2/", "t", true},
                                                             {"http://[::1]:80/api/v2/", "t", true},
                                                             {"http://desk.example/api/v2/", "t", false},
                                                             {"http://127.0.0.1.evil.example/", "t", false},
                                                             {"https://desk.example/api/v2/", "", false}}) {
    EXPECT_EQ(!HelpDeskClient::Refusal({url, "agent/token", token}).has_value(), enabled) << url;
  }
  auto client = Client("");
  EXPECT_FALSE(client->Enabled());
  auto list = client->GetAllTickets(Lifetime::Eternal());
  // The task has already failed when it is returned, so no wait is needed.
  EXPECT_THROW(list->Result(), InvalidOperationError);
  EXPECT_TRUE(desk.Requests("POST /api/v2/users.json").empty());
}

TEST(HelpDeskJsonTest, RepliesMissingFieldsKeepDefaults) {
  // An unknown field such as extra is skipped and an absent body stays empty, while text that is
  // not JSON throws.
  const auto comments = HelpDeskJson::ReadComments(R"({"comments":[{"id":7,"extra":1}],"count":1})");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments[0].Id, 7);
  EXPECT_EQ(comments[0].Body, "");
  EXPECT_THROW(HelpDeskJson::ReadTickets("not json"), DataError);
  EXPECT_EQ(PercentEncode("a+b@x.org"), "a%2Bb%40x.org");
  // No property at all gives "null", a default TicketProperty gives "Help".
  EXPECT_EQ(HelpDeskJson::SubjectOf(nullptr), "null");
  const TicketProperty help;
  EXPECT_EQ(HelpDeskJson::SubjectOf(&help), "Help");
}

}  // namespace
}  // namespace orbisk
