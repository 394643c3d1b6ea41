// The social-network account: signs the player in and out with read permissions, reads the basic profile and other
// players' pictures, and turns the access token into the game server's link, unlink, login-token and linked-account
// requests. The network's own library is reached through ISocialNetworkSdk; this build has no such library and uses
// LocalSocialNetworkSdk, a stand-in account on the machine.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/signal.h"
#include "services/social/social_provider.h"

namespace orbisk {

class ISocialNetworkSdk {
 public:
  struct LoginResult {
    bool Cancelled = false;
    // Empty on success.
    std::string Error;
  };
  struct Profile {
    std::string Name, Locale, PictureUrl;
  };
  virtual ~ISocialNetworkSdk() = default;
  virtual bool Initialized() const = 0;
  // Calls back once the library has tried to start; Initialized tells whether it did.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool LoggedIn() const = 0;
  // Empty when nobody is signed in.
  virtual std::string AccessToken() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const LoginResult&)> done) = 0;
  virtual void LogOut() = 0;
  // Nothing when the request failed or was cancelled.
  virtual void LoadProfile(std::function<void(std::optional<Profile>)> done) = 0;
  virtual void LoadPicture(const std::string& id, std::function<void(std::optional<SocialPicture>)> done) = 0;
};

class SocialNetworkService final : public ISocialProvider {
 public:
  SocialNetworkService(ISocialNetworkSdk& sdk, SocialContext context);

  bool IsLoggedIn() const override { return _initialized && _sdk.LoggedIn(); }
  void Init(const Lifetime& lifetime) override;
  SocialTask<bool> LogIn() override;
  SocialTask<bool> LogOut() override;
  SocialTask<Ref<BoolAck>> Link() override;
  SocialTask<bool> Unlink() override;
  SocialTask<Ref<RegistrationResponse>> GetLoginToken() override;
  SocialTask<std::shared_ptr<const SocialPicture>> GetSocialAvatar(const std::string& socialId) override;
  SocialTask<Ref<LinkedUserResponse>> CheckLinkedAccount() override;

  // Returning from a pause reports the app's activation again.
  void OnApplicationPause(bool paused);

  bool Initialized() const noexcept { return _initialized; }
  // The signed-in player's access token; empty when nobody is signed in.
  std::string CurrentAccessToken() const { return Token().value_or(std::string()); }
  bool HoldsReload() const noexcept { return _cookie != nullptr; }
  const std::string& FullName() const noexcept { return _profile.Name; }
  const std::string& Locale() const noexcept { return _profile.Locale; }
  const std::string& ProfilePhotoUrl() const noexcept { return _profile.PictureUrl; }
  // Raised once the library reports itself started.
  Signal<>& OnInitialize() { return _onInitialize; }

 private:
  std::optional<std::string> Token() const;
  FBRegistrationRequest TokenRequest(const std::string& token) const;
  // Sends the request made from the access token; rejected when nobody is signed in.
  template <class T, class F>
  SocialTask<T> WithToken(F&& send);
  void LoadBasicProfile();

  ISocialNetworkSdk& _sdk;
  SocialContext _context;
  bool _initialized = false;
  std::shared_ptr<void> _cookie;
  ISocialNetworkSdk::Profile _profile;
  Signal<> _onInitialize{Lifetime::Eternal()};
  // Ends with the game lifetime given to Init; library callbacks after it are dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The stand-in: one local account that signs in at once (or cancels or fails, as told), with a token made on the
// machine. No picture exists. Nothing leaves the machine.
class LocalSocialNetworkSdk final : public ISocialNetworkSdk {
 public:
  enum class Outcome { SignIn, Cancel, Fail };
  Outcome NextLogin = Outcome::SignIn;
  bool StartFails = false;

  bool Initialized() const override { return _initialized; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override { ++Activations; }
  bool LoggedIn() const override { return !_token.empty(); }
  std::string AccessToken() const override { return _token; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const LoginResult&)> done) override;
  void LogOut() override { _token.clear(); }
  void LoadProfile(std::function<void(std::optional<Profile>)> done) override;
  void LoadPicture(const std::string& id, std::function<void(std::optional<SocialPicture>)> done) override;

  int Activations = 0;
  std::vector<std::string> Permissions;

 private:
  bool _initialized = false;
  std::string _token;
  int _logins = 0;
};

}  // namespace orbisk
