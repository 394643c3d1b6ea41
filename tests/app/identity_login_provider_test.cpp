/*
 * Checks which login provider For picks from a launcher or a page's network name, and what its
 * Login does with the connection's token. A test sets the token, makes a provider, calls Login
 * with the fixture's Context and then answers the recorded request through the scripted rpc. The
 * token picks the route: the default marker sends the network's own request, a real token sends
 * the plain Login. The last test covers the launch options that carry the launcher's words.
 */
#include "app/identity_login_provider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/launch_options.h"
#include "engine/prefs/preference_store.h"
#include "protocol/messages.h"
#include "services/social/launcher_login.h"
#include "state/scripted_rpc.h"
#include "support/fake_connection.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// The network name is the one value that varies, and SocialId returns it. The others are fixed, so
// that a test can compare them with the fields of the request sent.
class NamedPage final : public IIFrameParameters {
 public:
  explicit NamedPage(std::string network) : _network(std::move(network)) {}
  std::string UserId() const override { return "viewer-7"; }
  std::string AppId() const override { return "app-1"; }
  std::string Language() const override { return "en"; }
  std::string AuthKey() const override { return "auth-key"; }
  std::string ApiVarsJson() const override { return {}; }
  std::string SocialId() const override { return _network; }

 private:
  std::string _network;
};

// A refusal carries UserIsBanned, a success carries Empty. The nested response data is made just
// when a token is given, so Reply(false) has no token to store.
Ref<LoginResponse> Reply(bool success, const std::string& issuedToken = {}) {
  auto reply = MakeRef<LoginResponse>();
  reply->LoginResult = MakeRef<BoolAck>();
  reply->LoginResult->Result = success;
  reply->LoginResult->ErrorMessageId = success ? ErrorMessageId::Empty : ErrorMessageId::UserIsBanned;
  if (!issuedToken.empty()) {
    reply->RespData = MakeRef<SideClientLoginResponseData>();
    reply->RespData->CnLoginResponseData = MakeRef<CnLoginResponseData>();
    reply->RespData->CnLoginResponseData->LoginToken = issuedToken;
  }
  return reply;
}

class IdentityLoginProviderTest : public ::testing::Test {
 protected:
  // The random suffix keeps runs apart that share the temporary directory. The launcher gets both
  // its user id and its token, as For refuses one that has the id alone.
  IdentityLoginProviderTest()
      : folder(std::filesystem::temp_directory_path() / ("orbisk-idlogin-" + std::to_string(std::random_device{}()))),
        prefs(folder),
        launcher({std::string(PalvCTools::kUserId) + "=cn-5", std::string(PalvCTools::kToken) + "=otp"},
                 "192.168.0.1") {}
  ~IdentityLoginProviderTest() override { std::filesystem::remove_all(folder); }

  // One way to log in: the network picks the provider, request is the rpc method it must call, and
  // keepsRefusals tells whether a refused reply is handed on or replaced by null.
  struct Case {
    std::string network;  // empty: the launcher
    std::string request;
    bool keepsRefusals;
  };
  // An empty network stands for the launcher; the page is passed in that case too. The page goes
  // in by address, so the tests keep it alive in the loop body until the answer is judged.
  std::unique_ptr<LoginProviderBase> Make(const Case& c, NamedPage& page) {
    return IdentityLoginProvider::For(c.network.empty() ? &launcher : nullptr, &page, prefs,
                                      [] { return std::string("fb-access"); });
  }
  LoginProviderBase::Context Context() {
    return {.Owner = Lifetime::Eternal(),
            .Rpc = &rpc,
            .Connection = &connection,
            .Dispatcher = nullptr,
            .ClientVersion = MakeRef<ClientVersionRequest>(),
            .Language = "English",
            .ShowError = [this](ErrorMessageId id) { shown.push_back(id); }};
  }

  const std::vector<Case> cases = {{"", "LoginWithCnClient", true},
                                   {"cindral", "LoginWithCnWebGLClient", false},
                                   {"ok", "LoginWithOKWebGLClient", false},
                                   {"vk", "LoginWithVKWebGLClient", false},
                                   {"fb", "LoginWithFBWebGLClient", false}};
  std::filesystem::path folder;
  engine::PreferenceStore prefs;
  PalvCTools launcher;
  ScriptedRpc rpc;
  testing::FakeConnection connection;
  std::vector<ErrorMessageId> shown;
};

TEST_F(IdentityLoginProviderTest, TheMarkerLogsInByIdentityAndStoresTheIssuedToken) {
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    NamedPage page(c.network);
    auto provider = Make(c, page);
    ASSERT_TRUE(provider);
    // Set anew in each round, as the round before left "game-token" in the connection, and a real
    // token would send the plain Login instead.
    connection.token = std::string(LoginProviderBase::DefaultLoginToken);
    Ref<LoginResponse> judged;
    provider->Login(Context())->Then(Lifetime::Eternal(), [&](const Ref<LoginResponse>& r) { judged = r; });
    // The rpc is shared by the five rounds, yet one request is expected: those answered in earlier
    // rounds must be gone from the list.
    ASSERT_EQ(rpc.Sent(), std::vector<std::string>{c.request});
    auto reply = Reply(true, "game-token");
    rpc.Answer(c.request, 0, reply);
    EXPECT_TRUE(Same(judged, reply));
    EXPECT_EQ(connection.token, "game-token");
  }
  NamedPage ok("ok");
  EXPECT_EQ(IdentityLoginProvider::For(nullptr, &ok, prefs, {}) ? 1 : 0, 1);
  auto request = [&] {
    auto provider = IdentityLoginProvider::For(nullptr, &ok, prefs, {});
    connection.token = std::string(LoginProviderBase::DefaultLoginToken);
    provider->Login(Context());
    // The rpc keeps the request, so it can be read after the provider has gone with the lambda. No
    // reply is given, as the fields sent are all that counts here.
    return rpc.RequestOf<OKWebGLAuthorizationRequest>("LoginWithOKWebGLClient");
  }();
  EXPECT_EQ(request->UserId, "viewer-7");
  EXPECT_EQ(request->AuthKey, "auth-key");
  EXPECT_EQ(request->ApiId, "app-1");
}

TEST_F(IdentityLoginProviderTest, AGameTokenLogsInPlainly) {
  for (const auto& c : cases) {
    NamedPage page(c.network);
    connection.token = "real-token";
    Make(c, page)->Login(Context());
  }
  // None of these logins is answered, so the five of them are still open, the launcher's among
  // them.
  EXPECT_EQ(rpc.Open("Login"), cases.size());
  EXPECT_EQ(rpc.RequestOf<LoginRequest>("Login")->Token, "real-token");
}

TEST_F(IdentityLoginProviderTest, ARefusedPageLoginIsShownAndDroppedWhileTheLauncherKeepsIt) {
  LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    NamedPage page(c.network);
    connection.token = std::string(LoginProviderBase::DefaultLoginToken);
    shown.clear();
    bool resolved = false;
    Ref<LoginResponse> judged;
    // A dropped refusal resolves with a null reply, which judged alone could not tell from a login
    // that never resolved; hence the second flag.
    Make(c, page)->Login(Context())->Then(Lifetime::Eternal(), [&](const Ref<LoginResponse>& r) {
      resolved = true;
      judged = r;
    });
    auto reply = Reply(false);
    rpc.Answer(c.request, 0, reply);
    EXPECT_TRUE(resolved);
    EXPECT_EQ(static_cast<bool>(judged), c.keepsRefusals);
    EXPECT_EQ(shown.size(), c.keepsRefusals ? 0u : 1u);
    // The marker must survive a refusal, so that a later attempt goes by identity again.
    EXPECT_EQ(connection.token, LoginProviderBase::DefaultLoginToken);
  }
}

TEST_F(IdentityLoginProviderTest, OnlyAGivenLauncherOrANamedPagePicksAProvider) {
  NamedPage none("undefined"), palvc("palvc");
  // A launcher with a user id but no token counts as no launcher.
  PalvCTools halfLauncher({std::string(PalvCTools::kUserId) + "=cn-5"}, "192.168.0.1");
  EXPECT_FALSE(IdentityLoginProvider::For(nullptr, nullptr, prefs, {}));
  EXPECT_FALSE(IdentityLoginProvider::For(nullptr, &none, prefs, {}));
  EXPECT_FALSE(IdentityLoginProvider::For(nullptr, &palvc, prefs, {}));
  EXPECT_FALSE(IdentityLoginProvider::For(&halfLauncher, nullptr, prefs, {}));
  EXPECT_TRUE(dynamic_cast<PalvCLoginProvider*>(IdentityLoginProvider::For(&launcher, &none, prefs, {}).get()));
}

TEST(LaunchOptions, TheLaunchersWordsPassByTheOptions) {
  // The second equals sign in --tq_token=a=b belongs to the value, so the word must be passed on
  // whole and not split again.
  auto parsed = ParseLaunchOptions({"--build", "pc", "--tq_pers_id=cn-5", "--tq_token=a=b", "--host=h:1", "--debug"});
  ASSERT_TRUE(parsed.options) << parsed.output;
  EXPECT_TRUE(parsed.options->debug);
  EXPECT_EQ(parsed.options->launcherArguments,
            (std::vector<std::string>{"--tq_pers_id=cn-5", "--tq_token=a=b", "--host=h:1"}));
  EXPECT_FALSE(ParseLaunchOptions({"--tq_pers_id", "x"}).options);
}

}  // namespace
}  // namespace orbisk
