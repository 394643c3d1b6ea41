/*
 * Drives a connection manager against a sandbox server, frame by frame, and checks what the
 * watcher, the observer, the token store and the game data loader hold afterwards. A test makes
 * the manager, bends the server's replies where it needs to, connects and pumps frames until an
 * outcome shows. ReplaceLogin changes the login reply, while StoppingWatcher and ReportingProvider
 * take the place of the usual watcher and login step. Tokens, downloaded data and loaded states
 * carry over between two managers made in one test, which the tests of a second start rely on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/game.h"
#include "game/settings_helper.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "login_fixture.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::testing {
namespace {

// A view, so lookups in the token map, whose keys are strings, convert it first.
constexpr std::string_view kToken = SettingsHelper::LoginTokenParamKey;

// The sandbox's login, with the reply changed by `change` before it leaves.
void ReplaceLogin(sandbox::SandboxServer& server, const std::function<void(LoginResponse&)>& change) {
  // `change` is copied into the installer and again into the handler, because the handler runs at
  // the login, after this function has returned. Whatever a caller's lambda captures by reference
  // has to last that long too.
  server.AddHandlers([change](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::Login>([change](sandbox::CallContext& call, const LoginRequest& request) {
      LoginResponse reply;
      auto ack = MakeRef<BoolAck>();
      const auto account = call.World().Accounts().FindByToken(request.Token);
      ack->Result = account.has_value();
      // An unknown token yields a refusal, yet the versions and the user info below are filled in
      // all the same. So `change` can reach through LoginResult, ServerVersion and UserInfo
      // without a null check.
      if (!account) ack->ErrorMessageId = ErrorMessageId::InvalidLoginToken;
      reply.LoginResult = ack;
      // The account is signed in before `change` runs, so a reply turned into a refusal or a
      // redirect still comes from a call that has signed in.
      if (account) call.SignIn(*account);
      reply.ServerVersion = MakeRef<ServerVersion>();
      reply.ServerVersion->GDVersion = call.World().GameData().Version();
      reply.ServerVersion->GDPath = call.World().GameDataUrl();
      reply.UserInfo = MakeRef<UserInfo>();
      reply.UserInfo->GDVersion = call.World().GameData().Version();
      reply.UserInfo->KingdomLevel = call.World().GameData().Level();
      change(reply);
      return reply;
    });
  });
}

TEST_F(LoginTest, AFirstStartRegistersDownloadsAndLoadsTheSnapshotASecondOnlyLogsIn) {
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(watcher->Outcomes(), std::vector<std::string>{"done"});
  // Compared whole, so a report that is missing, out of order or one too many fails the test.
  // "progress 0.6" is the step that a start with the game data in hand leaves out, as the second
  // half checks.
  EXPECT_EQ(watcher->calls,
            (std::vector<std::string>{"status Connection_ReachingServer", "progress 0.1", "status Connection_LoggingIn",
                                      "progress 0.2", "finded", "progress 0.5", "progress 0.55", "progress 0.6",
                                      "progress 0.7", "progress 0.85", "status Connection_EnteringCity", "done"}));
  // at() throws when no token was stored. The copy is compared with the token after the second
  // start.
  const std::string token = tokens.values.at(std::string(kToken));
  EXPECT_FALSE(token.empty());
  EXPECT_TRUE(loader->HasData());
  EXPECT_TRUE(std::filesystem::exists(loader->FilePath()));
  EXPECT_TRUE(Game::HasData());
  ASSERT_EQ(loadedStates.size(), 1u);
  EXPECT_TRUE(Game::HasTimeSource());
  EXPECT_TRUE(manager->Rpc().Connected()) << "the game runs on the connection";

  // A new start: the stored token and game data serve; nothing is registered or downloaded.
  Game::Internal::SetData({});
  // The comparison with a single "done" below needs a record without the first start's calls, and
  // MakeManager provides it. loadedStates is not emptied, so it reaches 2.
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(watcher->Outcomes(), std::vector<std::string>{"done"});
  EXPECT_FALSE(watcher->Has("progress 0.6"));
  EXPECT_EQ(tokens.values.at(std::string(kToken)), token);
  EXPECT_EQ(loadedStates.size(), 2u);
  std::size_t accounts = 0;
  // The count leaves the callback through the captured variable, so Run must have finished the
  // callback when it returns. One account after two starts means that the second start used the
  // account the first had registered.
  server->Run([&](sandbox::SandboxWorld& world) { accounts = world.Accounts().Accounts().size(); });
  EXPECT_EQ(accounts, 1u);
}

TEST_F(LoginTest, TheObserverHearsEachAttemptFromItsStartToItsEnd) {
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  // Unlike the watcher's list, this one holds no progress and no "finded" entries, and a
  // successful attempt closes it with "stop" without the manager being destroyed.
  EXPECT_EQ(observer.calls,
            (std::vector<std::string>{"start", "status Connection_ReachingServer", "status Connection_LoggingIn",
                                      "status Connection_EnteringCity", "stop"}));

  // A failed attempt leaves it listening until the next attempt or the manager's end.
  MakeManager();
  // Cleared after MakeManager, so that whatever replacing the old manager told the observer does
  // not count towards the failed attempt.
  observer.calls.clear();
  // Without a network the attempt still announces that it is reaching the server, but the login
  // status never follows.
  reachability = engine::NetworkReachability::NotReachable;
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"start", "status Connection_ReachingServer"}));
  manager.reset();
  EXPECT_EQ(observer.calls.back(), "stop");
}

TEST_F(LoginTest, TheGameClockIsTheServerTimePlusHalfTheRoundTrip) {
  MakeManager();
  // The delay has to be in place before Connect. The call is then held until Release, and the
  // round trip lasts as long as the test moves the clock.
  server->Delay("GetFullState");
  manager->Connect();
  // Bounded, so that a call that never arrives fails the assertion after the loop instead of
  // hanging the test.
  for (int i = 0; i < 2000 && server->WaitingCalls() == 0; ++i) Frame();
  ASSERT_EQ(server->WaitingCalls(), 1u);
  // The round trip becomes 2 * TicksPerSecond + 1 ticks. Half of that in whole ticks is
  // TicksPerSecond, the odd tick being dropped, so the expected clock is the reply's ServerTime
  // plus exactly one second.
  clock.Advance(2 * TicksPerSecond + 1);
  server->Release("GetFullState");
  ASSERT_TRUE(RunUntilOutcome());
  ASSERT_EQ(loadedStates.size(), 1u);
  EXPECT_EQ(Game::TimeSource().Now().Ticks(), loadedStates[0]->ServerTime + TicksPerSecond);
}

class AgreementTest : public LoginTest {
 protected:
  // Connects to a sandbox whose login asks for agreement version 3 after 2, until the question has come.
  void AskForAgreement() {
    MakeManager();
    ReplaceLogin(*server, [](LoginResponse& reply) {
      reply.LicenseAgreementVersion = MakeRef<LicenseAgreementVersion>();
      reply.LicenseAgreementVersion->Current = 3;
      reply.LicenseAgreementVersion->LastApprovedByUser = 2;
    });
    manager->Connect();
    // Gives up after 2000 frames without asserting anything, so each test checks
    // watcher->agreement itself before it answers.
    for (int i = 0; i < 2000 && !watcher->agreement; ++i) Frame();
  }
};

TEST_F(AgreementTest, ANewUserAgreementWaitsForThePlayersAnswer) {
  AskForAgreement();
  ASSERT_TRUE(watcher->agreement);
  // Twenty more frames give the sequence room to run on by mistake. In a full login 0.55 follows
  // directly on 0.5, so its absence shows that the sequence stands at the question.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(watcher->Has("progress 0.55"));
  watcher->agreement->Resolve(true);
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(watcher->Outcomes(), std::vector<std::string>{"done"});
}

// A declined agreement ends the login even when the watcher lets the sequence run on: no game data, no state.
TEST_F(AgreementTest, ADeclinedAgreementEndsTheLogin) {
  AskForAgreement();
  ASSERT_TRUE(watcher->agreement);
  watcher->agreement->Resolve(false);
  // Frames are counted here because a declined agreement reports no outcome that RunUntilOutcome
  // could stop at.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FALSE(manager->IsConnecting());
  EXPECT_FALSE(manager->Rpc().Connected());
  EXPECT_FALSE(watcher->Has("progress 0.55"));
  EXPECT_TRUE(watcher->Outcomes().empty());
}

// A watcher that stops the sequence from inside one of its calls ends it there, answered or not.
class StoppingWatcher final : public IConnectionWatcher {
 public:
  explicit StoppingWatcher(ConnectionManager& manager) : _manager(manager) {}
  void SetStatus(const std::string&) override {}
  void ConnectionFail(ErrorMessageId) override { calls.push_back("fail"); }
  void ConnectionFinded(bool) override {}
  void LoginFailed(const Ref<LoginResponse>&) override {}
  void Redirect() override {}
  // Recorded as text with six decimals, such as "0.100000". The test only needs an entry that
  // differs from "agreement".
  void SetProgres(float progress) override { calls.push_back(std::to_string(progress)); }
  void ConnectionDone() override { calls.push_back("done"); }
  std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion&) override {
    // The stop comes from inside the manager's own call, and the answer goes back already
    // resolved. "agreement" is noted after both, so anything the manager still reports to this
    // watcher lands behind it and shows in calls.back().
    _manager.StopConnection();
    auto answer = PromiseTask<bool>::Create();
    answer->Resolve(false);
    calls.push_back("agreement");
    return answer;
  }
  std::vector<std::string> calls;

 private:
  // Not owned. The test hands this watcher to the same manager it refers to, so the reference has
  // to hold for as long as that manager makes calls.
  ConnectionManager& _manager;
};

TEST_F(LoginTest, AWatcherThatStopsTheSequenceEndsIt) {
  MakeManager();
  ReplaceLogin(*server, [](LoginResponse& reply) {
    reply.LicenseAgreementVersion = MakeRef<LicenseAgreementVersion>();
    reply.LicenseAgreementVersion->Current = 2;
  });
  auto stopping = std::make_shared<StoppingWatcher>(*manager);
  manager->SetActiveWatcher(stopping);
  manager->Connect();
  // empty() is asked first because back() on an empty vector is undefined. Once "agreement" is the
  // latest entry, thirty more frames give a sequence that had not ended the time to add another.
  for (int i = 0; i < 2000 && (stopping->calls.empty() || stopping->calls.back() != "agreement"); ++i) Frame();
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_FALSE(stopping->calls.empty());
  EXPECT_EQ(stopping->calls.back(), "agreement");
  EXPECT_FALSE(manager->IsConnecting());
  EXPECT_FALSE(manager->Rpc().Connected());
}

// One way for a login to end short of the city. `outcomes` is the complete list the watcher must
// hold, and `errors` is the number of log errors this case adds, zero when left out.
struct Outcome {
  const char* name;
  // Runs before Connect, with the manager made.
  std::function<void(LoginTest&, sandbox::SandboxServer&, MemoryTokens&)> setup;
  std::vector<std::string> outcomes;
  int errors = 0;
};

// Makes the inherited reachability public, so that a setup that is handed a plain LoginTest& can
// set it after a cast to this type.
class LoginOutcomes : public LoginTest {
 public:
  using LoginTest::reachability;
};

TEST_F(LoginOutcomes, EachWayOutReportsOneOutcomeAndEndsTheSequence) {
  const std::string tokenKey(kToken);
  const Outcome cases[] = {
      {"a bad token is cleared and the next attempt registers",
       [&](LoginTest&, sandbox::SandboxServer&, MemoryTokens& tokens) { tokens.values[tokenKey] = "bogus"; },
       {"fail 124"}},
      {"a refused registration sends no login",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) {
         // The id given here reaches the watcher as it is, unlike the cases below that end in the
         // general 124.
         server.Refuse("Register", ErrorMessageId::NotSupportedMethod);
       },
       {"fail " + std::to_string(static_cast<int>(ErrorMessageId::NotSupportedMethod))}},
      {"a login reply without a result is a connection failure",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) {
         server.AddHandlers([](sandbox::HandlerTable& table) {
           table.On<sandbox::rpc::Login>([](sandbox::CallContext&, const LoginRequest&) { return LoginResponse{}; });
         });
       },
       {"fail 124"},
       1},
      {"a lost connection during the login",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) { server.HangUpOn("Login"); },
       {"fail 124"},
       1},
      {"a server that redirects to itself",
       [](LoginTest& test, sandbox::SandboxServer& server, MemoryTokens&) {
         // The reply sends the client back to the same server, and onRedirect in the loop connects
         // again each time, so only a limit on redirects can end this. Three are passed on to the
         // watcher, and then comes "fail 124".
         ReplaceLogin(server, [address = server.Address()](LoginResponse& reply) {
           reply.RedirectHost = address;
           reply.LoginResult->Result = false;
           reply.LoginResult->ErrorMessageId = ErrorMessageId::InvalidLoginToken;
         });
       },
       {"redirect", "redirect", "redirect", "fail 124"}},
      {"a download by a refused scheme without data in hand",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) {
         // This ends the login only because no game data are in hand.
         // ADownloadThatFailsGoesOnWithTheDataInHand shows a refused address being passed over
         // when there are some.
         ReplaceLogin(server, [](LoginResponse& reply) { reply.ServerVersion->GDPath = "file:///etc/passwd"; });
       },
       {"fail 124"},
       1},
      {"no network",
       [](LoginTest& test, sandbox::SandboxServer&, MemoryTokens&) {
         // The cast holds because the loop passes *this, whose class derives from LoginOutcomes.
         static_cast<LoginOutcomes&>(test).reachability = engine::NetworkReachability::NotReachable;
       },
       {"fail 125"}},
      // These two download the game data, which the cases before them must not have in hand.
      {"a refused full state, an empty reply, enters no city",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) {
         server.Refuse("GetFullState", ErrorMessageId::InternalServerError);
       },
       {"fail 124"},
       1},
      {"a full state whose player has no id enters no city",
       [](LoginTest&, sandbox::SandboxServer& server, MemoryTokens&) {
         server.AddHandlers([](sandbox::HandlerTable& table) {
           table.On<sandbox::rpc::GetFullState>([](sandbox::CallContext&, const Void&) {
             UserFullState state;
             // UserInfo is present with its id left unset, so the login stops at the id and not at
             // a null reference.
             state.UserInfo = MakeRef<UserInfoCropped>();
             return state;
           });
         });
       },
       {"fail 124"},
       1},
  };
  // A running total, since the log is not emptied between cases. The cases add 0, 0, 1, 1, 0, 1,
  // 0, 1 and 1, so the last one expects 5.
  size_t errors = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartServer();
    tokens.values.clear();
    reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // This empties only the game's view of the data. What the loader has downloaded survives it
    // and MakeManager, as the second start in the first test shows, so the order of the table
    // matters.
    Game::Internal::SetData({});
    MakeManager();
    c.setup(*this, *server, tokens);
    watcher->onRedirect = [this] { manager->Connect(); };
    errors += c.errors;
    log.ExpectErrors(errors);
    manager->Connect();
    // The wait counts outcomes instead of stopping at the first, because the redirect case has
    // four. The ten seconds end it when they do not come, and the thirty frames afterwards catch
    // an outcome too many.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (watcher->Outcomes().size() < c.outcomes.size() && std::chrono::steady_clock::now() < limit) Frame();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(watcher->Outcomes(), c.outcomes);
    EXPECT_FALSE(manager->IsConnecting());
    EXPECT_FALSE(watcher->Has("done"));
    EXPECT_TRUE(loadedStates.empty());
    // The key stays in the store with an empty value; had it been erased, at() would throw.
    if (std::string_view(c.name).starts_with("a bad token")) EXPECT_EQ(tokens.values.at(tokenKey), "");
    EXPECT_EQ(log.Errors().size(), errors);
    // The manager goes before its server, so none is left connected when the next case starts a
    // new server.
    manager.reset();
    server->Stop();
    server.reset();
  }
}

// A login step that records each report it is asked to make, in the watcher's words, and passes it on.
class ReportingProvider final : public LoginProviderBase {
 public:
  // Both arguments belong to the test and are written through while the provider lives, so they
  // must outlast it.
  explicit ReportingProvider(std::vector<std::string>& heard, IConnection** manager)
      : _heard(heard), _manager(manager) {}
  // Writing the manager out also marks that this step ran: the test finds the pointer still null
  // when the registration was refused.
  ReplyTask Login(const Context& context) override {
    *_manager = ConnectionManager();
    return PlainLogin(context);
  }
  // As in the other overrides, the note is made first and the base then carries the report on.
  // Without the base call the watcher would hear nothing, and the test checks that it does.
  void ReportLoginFailed(const Ref<LoginResponse>& response) const override {
    _heard.push_back("refused " + std::to_string(static_cast<int>(response->LoginResult->ErrorMessageId)));
    LoginProviderBase::ReportLoginFailed(response);
  }
  void ReportConnectionFail(ErrorMessageId reason) const override {
    _heard.push_back("fail " + std::to_string(static_cast<int>(reason)));
    LoginProviderBase::ReportConnectionFail(reason);
  }
  void ReportConnectionFinded(bool fromPing) const override {
    _heard.push_back(fromPing ? "finded reconnect" : "finded");
    LoginProviderBase::ReportConnectionFinded(fromPing);
  }
  void ReportRedirect(const std::string& host) const override {
    _heard.push_back("redirect " + host);
    LoginProviderBase::ReportRedirect(host);
  }

 private:
  std::vector<std::string>& _heard;
  IConnection** _manager;
};

// What the manager learns of the registration and the login reply reaches its watcher through the provider of the
// attempt, which the manager has given its reports.
TEST_F(LoginTest, EachOutcomeOfTheLoginGoesOutThroughTheProvidersReports) {
  struct Case {
    const char* name;
    std::function<void(sandbox::SandboxServer&)> setup;
    std::vector<std::string> heard;  // by the provider, each also told to the watcher
    bool loggedIn = true;            // whether the login step ran
  };
  const std::string redirect = "redirect 127.0.0.1:1";
  const Case cases[] = {
      {"a sign-in", [](sandbox::SandboxServer&) {}, {"finded"}},
      {"a refused registration",
       [](sandbox::SandboxServer& server) { server.Refuse("Register", ErrorMessageId::NotSupportedMethod); },
       {"fail " + std::to_string(static_cast<int>(ErrorMessageId::NotSupportedMethod))},
       false},
      {"a refused login",
       [](sandbox::SandboxServer& server) {
         ReplaceLogin(server, [](LoginResponse& reply) {
           reply.LoginResult->Result = false;
           reply.LoginResult->ErrorMessageId = ErrorMessageId::UserIsBanned;
         });
       },
       {"refused " + std::to_string(static_cast<int>(ErrorMessageId::UserIsBanned))}},
      {"a redirect",
       [](sandbox::SandboxServer& server) {
         ReplaceLogin(server, [](LoginResponse& reply) { reply.RedirectHost = "127.0.0.1:1"; });
       },
       {redirect}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartServer();
    tokens.values.clear();
    Game::Internal::SetData({});
    std::vector<std::string> heard;
    IConnection* seen = nullptr;
    // The factory and the providers it makes refer to this round's locals. That is why the manager
    // is destroyed at the end of the round and the factory is cleared after the loop.
    makeLoginProvider = [&heard, &seen] { return std::make_unique<ReportingProvider>(heard, &seen); };
    MakeManager();
    c.setup(*server);
    manager->Connect();
    ASSERT_TRUE(RunUntilOutcome());
    // RunUntilOutcome returns once there is an outcome; a few more frames let a repeated report
    // show up in `heard`.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(heard, c.heard);
    // The provider notes the host with the redirect, but the watcher has only the word, so that
    // entry is shortened before the lookup. The others read the same on both sides.
    const auto reached = c.heard.front() == redirect ? "redirect" : c.heard.front();
    EXPECT_TRUE(watcher->Has(reached)) << reached;
    // The login step ran only when the registration let it, and knew the manager that ran it.
    EXPECT_EQ(seen, c.loggedIn ? manager.get() : nullptr);
    manager.reset();
    server->Stop();
    server.reset();
  }
  makeLoginProvider = nullptr;
}

TEST_F(LoginTest, ADownloadThatFailsGoesOnWithTheDataInHand) {
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  ASSERT_EQ(watcher->Outcomes(), std::vector<std::string>{"done"});
  const GDVersionFull held = loader->GetGdVersion();

  // The server now announces newer data at an address that is refused.
  ReplaceLogin(*server, [](LoginResponse& reply) {
    // The version one above the sandbox's own is what calls for a download. With equal versions
    // the data in hand would serve and the address would not be tried.
    reply.UserInfo->GDVersion += 1;
    reply.ServerVersion->GDPath = "ftp://127.0.0.1/gd_bundle.bytes";
  });
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(watcher->Outcomes(), std::vector<std::string>{"done"});
  EXPECT_EQ(loader->GetGdVersion(), held);

  // Data that do not read are refused by the loader: the login fails, the data in hand stay.
  server->AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::GetCurrentGD>([](sandbox::CallContext&, const Void&) {
      GDBytes bytes;
      bytes.Bytes = BytesOf("not game data");
      return bytes;
    });
  });
  // Each login reply is built afresh, so the increase does not add up: this is again one above the
  // sandbox's version. It is still newer than the data held, because the first download never took
  // place.
  ReplaceLogin(*server, [](LoginResponse& reply) {
    reply.UserInfo->GDVersion += 1;
    reply.ServerVersion->GDPath = "";
  });
  // Announced only now, since the refused address above ended in "done" and no error is expected
  // for it.
  log.ExpectErrors(1);
  MakeManager();
  manager->Connect();
  ASSERT_TRUE(RunUntilOutcome());
  EXPECT_EQ(watcher->Outcomes(), std::vector<std::string>{"fail 124"});
  EXPECT_EQ(loader->GetGdVersion(), held);
}

}  // namespace
}  // namespace orbisk::testing
