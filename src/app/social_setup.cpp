/*
 * Connects the social-account services to the running game. Building a SocialSetup fills one
 * context with the request sender, the dispatcher and callbacks into Game, gives it to the three
 * account services and installs these as the providers; Start then initialises them for a
 * lifetime. A service's request passes through ConnectionSocialRequests, which copies it and sends
 * it on the connection Game has at that moment. The providers must be installed before Start and
 * are uninstalled when the setup is destroyed.
 */
#include "app/social_setup.h"

#include "core/errors.h"
#include "engine/scene/routine_provider.h"
#include "game/game.h"
#include "game/i_game_life.h"
#include "net/rpc_client2.h"
#include "protocol/messages.h"
#include "services/social/social_providers.h"
#include "state/player_state.h"

namespace orbisk {

namespace {

SocialSetup* current = nullptr;

// The connection's methods take a Ref, while callers hand over a plain reference. The copy lets
// the sent request live on its own count, whatever becomes of the caller's object.
template <class Request>
Ref<Request> Copy(const Request& request) {
  return MakeRef<Request>(request);
}

// The game server's social-account requests over the connection of the moment.
class ConnectionSocialRequests final : public ISocialRequests {
 public:
  SocialTask<Ref<BoolAck>> LinkFB(const FBRegistrationRequest& r) override { return Rpc().LinkFB(Copy(r)); }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForFBUser(const FBRegistrationRequest& r) override {
    return Rpc().GetLoginTokenForFBUser(Copy(r));
  }
  SocialTask<Ref<LinkedUserResponse>> CheckFBLinkedAccounts(const FBRegistrationRequest& r) override {
    return Rpc().CheckFBLinkedAccounts(Copy(r));
  }
  SocialTask<Ref<BoolAck>> LinkGP(const GPRegistrationRequest& r) override { return Rpc().LinkGP(Copy(r)); }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGPUser(const GPRegistrationRequest& r) override {
    return Rpc().GetLoginTokenForGPUser(Copy(r));
  }
  SocialTask<Ref<LinkedUserResponse>> CheckGPLinkedAccounts(const GPRegistrationRequest& r) override {
    return Rpc().CheckGPLinkedAccounts(Copy(r));
  }
  SocialTask<Ref<BoolAck>> LinkGC(const GCRegistrationRequest& r) override { return Rpc().LinkGC(Copy(r)); }
  SocialTask<Ref<RegistrationResponse>> GetLoginTokenForGCUser(const GCRegistrationRequest& r) override {
    return Rpc().GetLoginTokenForGCUser(Copy(r));
  }
  SocialTask<Ref<LinkedUserResponse>> CheckGCLinkedAccounts(const GCRegistrationRequest& r) override {
    return Rpc().CheckGCLinkedAccounts(Copy(r));
  }
  SocialTask<Ref<BoolAck>> UnlinkSocialAccount(const SocialId& r) override {
    return Rpc().UnlinkSocialAccount(Copy(r));
  }
  SocialTask<Ref<FBRedirectParamsResponse>> GetFBRedirectParams(const GetFBRedirectParamsRequest& r) override {
    return Rpc().GetFBRedirectParams(Copy(r));
  }

 private:
  // Looked up for each request and never stored, so a replaced connection is picked up by the next
  // call. The callers are plain functions, so the error is thrown straight at whoever makes the
  // request, not delivered through the task.
  static RpcClient2& Rpc() {
    if (!Game::HasRpc()) throw InvalidOperationError("The social accounts have no connection to send requests on");
    return Game::Rpc();
  }
};

}  // namespace

SocialSetup::SocialSetup(IDispatcher& dispatcher) : _requests(std::make_unique<ConnectionSocialRequests>()) {
  // Requests and Dispatcher are plain pointers: the dispatcher has to outlive the services. The
  // callbacks ask Game afresh on each call because a player's state may come and go while the
  // setup stays.
  SocialContext context{
      .Requests = _requests.get(),
      .Dispatcher = &dispatcher,
      .SocialIds = []() -> std::vector<std::string> {
        // Before a state or its user info exists there are simply no linked ids, so the list is
        // empty.
        if (!Game::HasState() || !Game::State().StartUserInfo()) return {};
        return Game::State().StartUserInfo()->SocialIds;
      },
      .ShowError =
          [](ErrorMessageId error) {
            // The message needs the state's Ui; without a state the error is dropped.
            if (Game::HasState()) Game::State().Ui().ShowError(error);
          },
      .HoldReload = [] { return Game::Root().DoNotReloadOnAppPauseCookie(); },
      .StartRoutine = [](engine::Routine routine) { Game::RoutineProvider().StartRoutine(std::move(routine)); },
  };
  // This build stands for an Android phone: the play-games account starts, the game-centre one waits unused.
  SocialProviders::Install({.Network = std::make_shared<SocialNetworkService>(_network, context),
                            .Phone = PhoneGameService::PlayGames,
                            .PlayGames = std::make_shared<GooglePlayService>(_playGames, context),
                            .GameCentre = std::make_shared<GameCenterService>(_gameCentre, context)});
  current = this;
}

SocialSetup::~SocialSetup() {
  // Cleared only while it still points here, so a setup made later keeps its place. Uninstall runs
  // in the body, before the requests and local accounts that the services use are destroyed as
  // members.
  if (current == this) current = nullptr;
  SocialProviders::Uninstall();
}

void SocialSetup::Start(const Lifetime& lifetime) { SocialProviders::InitAll(lifetime); }

SocialSetup* SocialSetup::Current() noexcept { return current; }

}  // namespace orbisk
