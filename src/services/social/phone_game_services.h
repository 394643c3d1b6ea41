// The phone platforms' own game accounts. The play-games account signs in and yields a server auth code that the
// game server exchanges itself; the game-centre account yields identity-verification data that the client forwards
// unchanged. Neither has avatars. Both are installed; each phone platform starts its own (Android the play-games
// account, the iPhone the game-centre one). This build has neither platform, so each runs over a stand-in on the
// machine.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "services/social/social_provider.h"

namespace orbisk {

// The play-games client of the platform.
class IPlayGamesClient {
 public:
  virtual ~IPlayGamesClient() = default;
  virtual bool Authenticated() const = 0;
  // Interactive sign-in; calls back with success and, on failure, the error's text.
  virtual void SignIn(std::function<void(bool ok, const std::string& error)> done) = 0;
  virtual void SignOut() = 0;
  // Empty when not authenticated.
  virtual std::string ServerAuthCode() const = 0;
};

class GooglePlayService final : public ISocialProvider {
 public:
  GooglePlayService(IPlayGamesClient& client, SocialContext context);
  // The one the application installed; InvalidOperationError before it has.
  static GooglePlayService& Instance();
  bool IsLoggedIn() const override { return _client.Authenticated(); }
  void Init(const Lifetime& lifetime) override;
  SocialTask<bool> LogIn() override;
  // Signs out at once, answers with the client's state then, and waits in a routine for the client to report the
  // player signed out and 0.7 s more.
  SocialTask<bool> LogOut() override;
  SocialTask<Ref<BoolAck>> Link() override;
  SocialTask<bool> Unlink() override;
  SocialTask<Ref<RegistrationResponse>> GetLoginToken() override;
  SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string& socialId) override;
  SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() override;
  bool HoldsReload() const noexcept { return _cookie != nullptr; }

  // The interactive sign-in; resolves `done` with its success.
  void Authenticate(SocialTask<bool> done);
  // The server auth code when signed in; `callback` is not called otherwise.
  void GetAccessToken(const std::function<void(const std::string&)>& callback) const;

 private:
  std::optional<GPRegistrationRequest> CodeRequest() const;
  engine::Routine SignOutRoutine();

  IPlayGamesClient& _client;
  SocialContext _context;
  std::shared_ptr<void> _cookie;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// The game-centre platform: asked for the local player's identity-verification data as JSON text.
class IGameCentre {
 public:
  virtual ~IGameCentre() = default;
  // Nothing when the player is not signed in to the platform.
  virtual std::optional<std::string> IdentityJson() = 0;
};

class GameCenterService final : public ISocialProvider {
 public:
  GameCenterService(IGameCentre& platform, SocialContext context);
  // The one the application installed; InvalidOperationError before it has.
  static GameCenterService& Instance();
  bool IsLoggedIn() const override { return _authenticated; }
  void Init(const Lifetime& lifetime) override;
  // Asks the platform for identity data; true once they have arrived and read.
  SocialTask<bool> LogIn() override;
  SocialTask<bool> LogOut() override;
  SocialTask<Ref<BoolAck>> Link() override;
  SocialTask<bool> Unlink() override;
  SocialTask<Ref<RegistrationResponse>> GetLoginToken() override;
  SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string& socialId) override;
  SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() override;

  // Reads the platform's identity JSON ("publicKeyUrl", "timestamp", "signature", "salt", "playerID",
  // "bundleID"). Text that is not such JSON changes nothing; a timestamp that is not a number reads as 0.
  bool CreateRequest(std::string_view json);
  const Ref<GCRegistrationRequest>& RegistrationRequest() const noexcept { return _request; }

 private:
  IGameCentre& _platform;
  SocialContext _context;
  bool _authenticated = false;
  Ref<GCRegistrationRequest> _request;
};

// Shared by both: unlink the id with the provider's prefix, then sign out; a refusal is shown.
SocialTask<bool> UnlinkWithPrefix(const SocialContext& context, std::string_view prefix, std::function<void()> logOut);

// The setting that picks the phone platform's account.
enum class PhoneGameService { PlayGames, GameCentre };
std::optional<PhoneGameService> ParsePhoneGameService(std::string_view name);

// The stand-ins of this build: a local account that signs in at once, and local identity data.
class LocalPlayGamesClient final : public IPlayGamesClient {
 public:
  bool Refuse = false;
  bool Authenticated() const override { return _signedIn; }
  void SignIn(std::function<void(bool ok, const std::string& error)> done) override;
  void SignOut() override { _signedIn = false; }
  std::string ServerAuthCode() const override { return _signedIn ? "local-auth-code" : std::string(); }

 private:
  bool _signedIn = false;
};

class LocalGameCentre final : public IGameCentre {
 public:
  bool SignedIn = true;
  std::optional<std::string> IdentityJson() override;
};

}  // namespace orbisk
