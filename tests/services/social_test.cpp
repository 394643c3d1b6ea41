/*
 * Checks sign-in, linking and unlinking for the social network, Google Play and Game Centre
 * accounts, the receiver of native identity messages, and sign-in through the browser. The
 * services talk to a recording server that answers at once, so a task's result can be read right
 * after the call without running a loop. The fixture's context also supplies the linked ids,
 * collects shown errors and counts reload holds. Tests that install providers globally uninstall
 * them before their local objects go away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "protocol/messages.h"
#include "services/social/browser_network_auth.h"
#include "services/social/game_kit_token_receiver.h"
#include "services/social/phone_game_services.h"
#include "services/social/social_network_service.h"
#include "services/social/social_providers.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// The server's side: records each request and answers at once.
struct FakeRequests final : ISocialRequests {
  // Entries pair an action with the value that was sent, which lets tests compare both the order
  // and the content of requests. Several of the Google Play and Game Centre replies below add no
  // entry.
  std::vector<std::string> sent;
  // Affects the unlink answer only; the link calls are acknowledged as successful regardless.
  bool unlinkOk = true;

  template <class T>
  static SocialTask<Ref<T>> Answer(Ref<T> reply) {
    // The promise is resolved before it is handed out, so the caller gets a task that is already
    // finished.
    auto task = PromiseTask<Ref<T>>::Create();
    task->Resolve(std::move(reply));
    return task;
  }
  static Ref<BoolAck> Ack(bool ok) {
    auto ack = MakeRef<BoolAck>();
    ack->Result = ok;
    // A refusal must carry an error id, since that id is what the service passes on to be shown.
    ack->ErrorMessageId = ok ? ErrorMessageId{} : ErrorMessageId::InternalServerError;
    return ack;
  }
  SocialTask<Ref<BoolAck>> LinkFB(const FBRegistrationRequest& r) override {
    sent.push_back("LinkFB " + r.AccessToken.Value());
    return Answer(Ack(true));
  }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForFBUser(const FBRegistrationRequest& r) override {
    sent.push_back("TokenFB " + r.AccessToken.Value());
    return Answer(MakeRef<RegistrationResponse>());
  }
  SocialTask<Ref<LinkedUserResponse>> CheckFBLinkedAccounts(const FBRegistrationRequest& r) override {
    sent.push_back("CheckFB " + r.AccessToken.Value());
    return Answer(MakeRef<LinkedUserResponse>());
  }
  SocialTask<Ref<BoolAck>> LinkGP(const GPRegistrationRequest& r) override {
    sent.push_back("LinkGP " + r.AccessToken.Value());
    return Answer(Ack(true));
  }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGPUser(const GPRegistrationRequest&) override {
    return Answer(MakeRef<RegistrationResponse>());
  }
  SocialTask<Ref<LinkedUserResponse>> CheckGPLinkedAccounts(const GPRegistrationRequest&) override {
    return Answer(MakeRef<LinkedUserResponse>());
  }
  SocialTask<Ref<BoolAck>> LinkGC(const GCRegistrationRequest& r) override {
    sent.push_back("LinkGC " + r.Data->PlayerId.Value());
    return Answer(Ack(true));
  }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGCUser(const GCRegistrationRequest&) override {
    return Answer(MakeRef<RegistrationResponse>());
  }
  SocialTask<Ref<LinkedUserResponse>> CheckGCLinkedAccounts(const GCRegistrationRequest&) override {
    return Answer(MakeRef<LinkedUserResponse>());
  }
  SocialTask<Ref<FBRedirectParamsResponse>> GetFBRedirectParams(const GetFBRedirectParamsRequest& r) override {
    sent.push_back("Redirect " + std::string(EnumName(r.ActionKind)));
    auto reply = MakeRef<FBRedirectParamsResponse>();
    // The reply holds a {0} placeholder for the host, and its parameters contain "&" and "=", so
    // the browser test can see both the substitution and the escaping.
    reply->UriWithoutHost = "https://{0}/fb/auth?x=1";
    reply->Params = "s&t=1";
    return Answer(reply);
  }
  SocialTask<Ref<BoolAck>> UnlinkSocialAccount(const SocialId& r) override {
    sent.push_back("Unlink " + r.Id.Value());
    return Answer(Ack(unlinkOk));
  }
};

class SocialTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture and read it when they are called. A test may therefore
  // change the ids after building a service, and the fixture must outlive each service that uses
  // this context.
  SocialContext Context() {
    SocialContext context;
    context.Requests = &requests;
    context.SocialIds = [this] { return socialIds; };
    context.ShowError = [this](ErrorMessageId id) { errors.push_back(id); };
    // A shared pointer made from null with a deleter still runs that deleter when its last copy
    // goes. The counter therefore rises with each hold and falls when the holder lets go, so zero
    // means nothing is left held.
    context.HoldReload = [this] {
      ++holds;
      return std::shared_ptr<void>(nullptr, [this](void*) { --holds; });
    };
    return context;
  }
  template <class T>
  static bool Rejected(const SocialTask<T>& task) {
    // A task that is still waiting is not a rejection, so a call that never finishes fails these
    // checks as well.
    return task->Finished() && !task->Succeeded();
  }

  LogCapture log;
  FakeRequests requests;
  // The network's id stands second, so a service that simply took the first entry would unlink the
  // wrong account.
  std::vector<std::string> socialIds{"gp77", "fb123"};
  std::vector<ErrorMessageId> errors;
  int holds = 0;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
};

TEST_F(SocialTest, TheStandInAccountSignsInLinksAndUnlinks) {
  LocalSocialNetworkSdk sdk;
  SocialNetworkService service(sdk, Context());
  // Before Init: no dialog, no hold, false.
  auto early = service.LogIn();
  EXPECT_FALSE(early->Result());
  EXPECT_TRUE(sdk.Permissions.empty());

  // Before Init the sign-in answered false without asking for permissions; the same call after it
  // opens the dialog.
  service.Init(game.Lifetime());
  auto signedIn = service.LogIn();
  EXPECT_TRUE(signedIn->Result());
  EXPECT_EQ(sdk.Permissions, (std::vector<std::string>{"public_profile", "email"}));
  // The hold taken for the sign-in must end with it, on success as well as on failure.
  EXPECT_EQ(holds, 0);
  EXPECT_EQ(service.FullName(), "Local Player");
  EXPECT_TRUE(service.LogIn()->Result());

  EXPECT_TRUE(service.Link()->Result()->Result);
  service.CheckLinkedAccount();
  EXPECT_EQ(requests.sent, (std::vector<std::string>{"LinkFB local-account-token-1", "CheckFB local-account-token-1"}));
  // The token never reaches the log.
  for (const auto& line : log.Messages()) EXPECT_EQ(line.find("local-account-token"), std::string::npos) << line;

  EXPECT_TRUE(service.Unlink()->Result());
  EXPECT_EQ(requests.sent.back(), "Unlink fb123");
  // An accepted unlink also signs the player out locally; compare the refused one further down.
  EXPECT_FALSE(service.IsLoggedIn());
}

TEST_F(SocialTest, AFailedSignInReleasesTheHoldAndAnswersFalse) {
  // Cancelling and failing must look the same to the caller: a finished task with false, no hold
  // and an empty name.
  for (const auto outcome : {LocalSocialNetworkSdk::Outcome::Cancel, LocalSocialNetworkSdk::Outcome::Fail}) {
    LocalSocialNetworkSdk sdk;
    sdk.NextLogin = outcome;
    SocialNetworkService service(sdk, Context());
    service.Init(game.Lifetime());
    auto task = service.LogIn();
    ASSERT_TRUE(task->Finished());
    EXPECT_FALSE(task->Result());
    EXPECT_FALSE(service.HoldsReload());
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(service.FullName(), "");
    // Nothing to link or check: the tasks say so rather than wait for ever.
    EXPECT_TRUE(Rejected(service.CheckLinkedAccount()));
    EXPECT_TRUE(Rejected(service.GetLoginToken()));
    EXPECT_TRUE(requests.sent.empty());
  }
  // The library failed to start: sign-in answers false at once, without a hold.
  LocalSocialNetworkSdk broken;
  // Has to be set before Init, because that is where the service starts the library.
  broken.StartFails = true;
  SocialNetworkService service(broken, Context());
  service.Init(game.Lifetime());
  EXPECT_FALSE(service.LogIn()->Result());
  EXPECT_EQ(holds, 0);
}

TEST_F(SocialTest, ARefusedUnlinkIsShownAndKeepsTheAccount) {
  LocalSocialNetworkSdk sdk;
  SocialNetworkService service(sdk, Context());
  service.Init(game.Lifetime());
  service.LogIn();
  requests.unlinkOk = false;
  // With no linked ids left, the request is still sent, with an empty id. That is why the entry
  // below ends in a space.
  socialIds.clear();
  EXPECT_FALSE(service.Unlink()->Result());
  EXPECT_EQ(requests.sent.back(), "Unlink ");
  EXPECT_EQ(errors, std::vector<ErrorMessageId>{ErrorMessageId::InternalServerError});
  // The server refused, so the local sign-in must survive; otherwise the game would show an
  // account as gone that is still linked.
  EXPECT_TRUE(service.IsLoggedIn());
  // The placeholder picture is no picture.
  EXPECT_EQ(service.GetSocialAvatar("fb123")->Result(), nullptr);
}

TEST_F(SocialTest, BothPhoneAccountsAreInstalledAndThePlatformStartsItsOwn) {
  LocalPlayGamesClient playGames;
  LocalGameCentre gameCentre;
  // The leading null leaves the network provider out, and the second value names the phone service
  // that InitAll is to start. Both phone accounts can still be looked up.
  SocialProviders::Install({nullptr, PhoneGameService::GameCentre,
                            std::make_shared<GooglePlayService>(playGames, Context()),
                            std::make_shared<GameCenterService>(gameCentre, Context())});
  EXPECT_EQ(&GameCenterService::Instance(), SocialProviders::For(SocialProviderKind::GameCentre));
  EXPECT_EQ(&GooglePlayService::Instance(), SocialProviders::For(SocialProviderKind::PlayGames));
  EXPECT_EQ(SocialProviders::For(SocialProviderKind::Network), nullptr);
  SocialProviders::InitAll(Lifetime::Eternal());
  EXPECT_EQ(std::ranges::count(log.Messages(), std::string("Start Google Play initialization.")), 0)
      << "an iPhone starts only its own account";
  // A second Install replaces the whole set, so the Game Centre service from the first one can no
  // longer be found.
  SocialProviders::Install(
      {nullptr, PhoneGameService::PlayGames, std::make_shared<GooglePlayService>(playGames, Context()), nullptr});
  auto* provider = SocialProviders::For(SocialProviderKind::PlayGames);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(SocialProviders::For(SocialProviderKind::GameCentre), nullptr);
  // The two lookups differ for an absent provider: For gives null, while Instance throws.
  EXPECT_THROW(GameCenterService::Instance(), InvalidOperationError);
  EXPECT_EQ(ParsePhoneGameService("GameCentre"), PhoneGameService::GameCentre);
  EXPECT_EQ(ParsePhoneGameService("gamecentre"), std::nullopt);

  // Signed out: a link sends nothing. Signed in: the auth code goes to the server.
  EXPECT_TRUE(Rejected(provider->Link()));
  EXPECT_TRUE(requests.sent.empty());
  // No InitAll follows the second Install, yet this provider signs in on demand, unlike the
  // network service, which answers false before its Init.
  EXPECT_TRUE(provider->LogIn()->Result());
  EXPECT_EQ(holds, 0);
  provider->Link();
  EXPECT_EQ(requests.sent, std::vector<std::string>{"LinkGP local-auth-code"});
  EXPECT_TRUE(provider->Unlink()->Result());
  EXPECT_EQ(requests.sent.back(), "Unlink gp77");
  EXPECT_FALSE(provider->IsLoggedIn());
  // The installed services were built on this test's local clients and the fixture's callbacks, so
  // they have to leave the global registry before those are destroyed.
  SocialProviders::Uninstall();
}

TEST_F(SocialTest, GameCentreIdentityData) {
  LocalGameCentre platform;
  GameCenterService service(platform, Context());
  service.Init(game.Lifetime());
  // Until identity data has been received there is nothing to send, so the link is rejected.
  EXPECT_TRUE(Rejected(service.Link()));
  // The timestamp "x1" is not a number. It becomes 0 instead of spoiling the request, and the
  // other fields are still taken over.
  EXPECT_TRUE(service.CreateRequest(
      R"({"publicKeyUrl":"https://k","timestamp":"x1","signature":"s","salt":"n","playerID":"G:1","bundleID":"b"})"));
  const auto& data = *service.RegistrationRequest()->Data;
  EXPECT_EQ(data.Timestamp, 0u);
  EXPECT_EQ(data.PlayerId.Value(), "G:1");
  EXPECT_EQ(data.PublicKeyUrl.Value(), "https://k");
  // Text that cannot be parsed returns false and leaves the previous request in place, as the
  // player id on the next line shows.
  EXPECT_FALSE(service.CreateRequest("{broken"));
  EXPECT_EQ(service.RegistrationRequest()->Data->PlayerId.Value(), "G:1");
  // Fields may be missing: a timestamp and a player id alone are enough to replace the earlier
  // request.
  EXPECT_TRUE(service.CreateRequest(R"({"timestamp":1735000000,"playerID":"G:2"})"));
  EXPECT_EQ(service.RegistrationRequest()->Data->Timestamp, 1735000000u);
  service.Link();
  EXPECT_EQ(requests.sent.back(), "LinkGC G:2");

  platform.SignedIn = false;
  GameCenterService signedOut(platform, Context());
  EXPECT_FALSE(signedOut.LogIn()->Result());
  EXPECT_TRUE(Rejected(signedOut.GetSocialAvatar("gc1")));
}

// The platform's native side finds the receiver by its object's name; each message prepares the game-centre
// request, reaches the callback if one is given, and ends the receiver.
TEST_F(SocialTest, TheGameKitReceiverHandsTheIdentityToTheGameCentreAndGoes) {
  engine::Stage stage;
  LocalGameCentre platform;
  auto service = std::make_shared<GameCenterService>(platform, Context());
  // The test keeps its own reference to the service so that it can read the prepared request after
  // each message.
  SocialProviders::Install({.GameCentre = service});
  for (const bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback);
    std::vector<std::string> heard;
    // Both arms must give one type, so the callback is wrapped explicitly and null turns into an
    // empty function.
    GameKitTokenReceiver::Init(withCallback ? std::function<void(const std::string&)>(
                                                  [&heard](const std::string& message) { heard.push_back(message); })
                                            : nullptr);
    // One step runs between creating the receiver and looking it up by name, as the native side
    // would.
    stage.Step(1.0 / 30);
    const auto object = stage.FindObject(GameKitTokenReceiver::ObjectName);
    ASSERT_TRUE(object);
    const std::string json = withCallback ? R"({"playerID":"G:7","timestamp":5})" : R"({"playerID":"G:8"})";
    object->GetComponent<GameKitTokenReceiver>()->ReceiveToken(json);
    // The request is prepared in both passes, so the callback is an addition and not a condition
    // for it.
    EXPECT_EQ(service->RegistrationRequest()->Data->PlayerId.Value(), withCallback ? "G:7" : "G:8");
    EXPECT_EQ(heard, withCallback ? std::vector<std::string>{json} : std::vector<std::string>{});
    // The object is gone after the next step. The instance must be empty too, because the second
    // pass calls Init again.
    stage.Step(1.0 / 30);
    EXPECT_FALSE(stage.FindObject(GameKitTokenReceiver::ObjectName));
    EXPECT_FALSE(GameKitTokenReceiver::Instance());
  }
  SocialProviders::Uninstall();
}

TEST_F(SocialTest, BrowserAuthorisationOpensTheNetworksPage) {
  std::vector<std::string> opened;
  // The opener records the page instead of showing it, and the last argument supplies the host
  // that replaces {0} in the server's reply.
  BrowserNetworkAuth auth(
      requests,
      [&](const std::string& url) {
        opened.push_back(url);
        return true;
      },
      {"https://auth.network.example", "1234"}, [] { return std::string("game.example"); });
  // The login first asks the server for the redirect parameters and opens the page from the reply.
  // As the reply is immediate, the page is already recorded when this call returns.
  auth.Login(game.Lifetime(), SocialActionKind::Restore);
  EXPECT_EQ(requests.sent, std::vector<std::string>{"Redirect Restore"});
  // Server values are escaped, so they cannot add to the page's query.
  EXPECT_EQ(opened, std::vector<std::string>{"https://auth.network.example/oauth/authorize?client_id=1234&redirect_uri="
                                             "https%3A%2F%2Fgame.example%2Ffb%2Fauth%3Fx%3D1&state=s%26t%3D1"});
  // Once the lifetime has ended, a further login must not open a page; the count stays at the one
  // opened before.
  game.Terminate();
  auth.Login(game.Lifetime(), SocialActionKind::Link);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace orbisk
