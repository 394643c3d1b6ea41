#include "services/social/social_network_service.h"

#include "core/log.h"
#include "protocol/messages.h"

namespace orbisk {

namespace {

const std::vector<std::string> kPermissions{"public_profile", "email"};

// The library's stand-in for a missing picture is 8 pixels wide.
constexpr int32_t kPlaceholderWidth = 8;

template <class T>
void Pass(const SocialTask<T>& from, const SocialTask<T>& to) {
  from->Then(
      Lifetime::Eternal(), [to](const T& value) { to->Resolve(value); },
      [to](const std::exception_ptr& error) { to->Reject(error); });
}

}  // namespace

SocialNetworkService::SocialNetworkService(ISocialNetworkSdk& sdk, SocialContext context)
    : _sdk(sdk), _context(std::move(context)) {}

void SocialNetworkService::Init(const Lifetime& lifetime) {
  std::weak_ptr<bool> alive = _alive;
  lifetime.AddAction([alive] {
    if (auto flag = alive.lock()) *flag = false;
  });
  Log::Message("Start Facebook initialization.");
  _initialized = true;
  if (_sdk.Initialized()) {
    _sdk.ActivateApp();
    return;
  }
  _sdk.Init([this, alive] {
    const auto flag = alive.lock();
    if (!flag || !*flag) return;
    if (!_sdk.Initialized()) {
      Log::Message("Facebook SDK failed to init.");
      return;
    }
    _sdk.ActivateApp();
    Log::Message("Facebook SDK inited.");
    _onInitialize.Fire();
    if (_sdk.LoggedIn()) LoadBasicProfile();
  });
}

SocialTask<bool> SocialNetworkService::LogIn() {
  auto task = _context.Task<bool>();
  if (!_initialized || !_sdk.Initialized()) {
    Log::Message("You are trying to sign in. Facebook is not initialized");
    task->Resolve(false);
    return task;
  }
  if (IsLoggedIn()) {
    task->Resolve(true);
    return task;
  }
  if (_context.HoldReload) _cookie = _context.HoldReload();
  std::string text = "Start Facebook login with permissions: ";
  for (const auto& permission : kPermissions) text += "\n- " + permission;
  Log::Message(text);
  std::weak_ptr<bool> alive = _alive;
  _sdk.LogInWithReadPermissions(kPermissions, [this, alive, task](const ISocialNetworkSdk::LoginResult& result) {
    const auto flag = alive.lock();
    if (!flag || !*flag) {
      task->Resolve(false);
      return;
    }
    Log::Message("OnFBLoggedIn");
    _cookie.reset();
    const bool ok = !result.Cancelled && result.Error.empty();
    if (!ok) {
      Log::Format(LogType::Log, "result.Error {0} result.Cancelled {1}",
                  {result.Error, result.Cancelled ? "True" : "False"});
      task->Resolve(false);
      return;
    }
    LoadBasicProfile();
    task->Resolve(true);
  });
  return task;
}

void SocialNetworkService::LoadBasicProfile() {
  std::weak_ptr<bool> alive = _alive;
  _sdk.LoadProfile([this, alive](std::optional<ISocialNetworkSdk::Profile> profile) {
    const auto flag = alive.lock();
    if (!flag || !*flag) return;
    if (profile) _profile = *profile;
    Log::Format(LogType::Log, "My name: {0}", {_profile.Name});
    Log::Format(LogType::Log, "My photo URL: {0}", {_profile.PictureUrl});
  });
}

SocialTask<bool> SocialNetworkService::LogOut() {
  auto task = _context.Task<bool>();
  if (!_initialized) Log::Message("You are trying to sign out. Facebook is not initialized");
  // Signed out already is as good as signed out now.
  if (_initialized && _sdk.LoggedIn()) _sdk.LogOut();
  task->Resolve(true);
  return task;
}

std::optional<std::string> SocialNetworkService::Token() const {
  if (!IsLoggedIn()) return std::nullopt;
  auto token = _sdk.AccessToken();
  return token.empty() ? std::nullopt : std::optional(std::move(token));
}

FBRegistrationRequest SocialNetworkService::TokenRequest(const std::string& token) const {
  FBRegistrationRequest request;
  request.AccessToken = token;
  return request;
}

template <class T, class F>
SocialTask<T> SocialNetworkService::WithToken(F&& send) {
  const auto token = Token();
  if (!token) return _context.Refused<T>("Nobody is signed in");
  auto task = _context.Task<T>();
  Pass(send(TokenRequest(*token)), task);
  return task;
}

SocialTask<Ref<BoolAck>> SocialNetworkService::Link() {
  return WithToken<Ref<BoolAck>>([this](const auto& request) { return _context.Requests->LinkFB(request); });
}

SocialTask<bool> SocialNetworkService::Unlink() {
  SocialId request;
  request.Id = _context.IdWithPrefix("fb");
  auto task = _context.Task<bool>();
  std::weak_ptr<bool> alive = _alive;
  _context.Requests->UnlinkSocialAccount(request)->Then(
      Lifetime::Eternal(),
      [this, alive, task](const Ref<BoolAck>& ack) {
        const bool ok = ack && ack->Result;
        task->Resolve(ok);
        const auto flag = alive.lock();
        if (!flag || !*flag) return;
        if (ok) {
          LogOut();
        } else if (_context.ShowError) {
          _context.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId{});
        }
      },
      [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

SocialTask<Ref<RegistrationResponse>> SocialNetworkService::GetLoginToken() {
  return WithToken<Ref<RegistrationResponse>>(
      [this](const auto& request) { return _context.Requests->GetLoginTokenForFBUser(request); });
}

SocialTask<Ref<LinkedUserResponse>> SocialNetworkService::CheckLinkedAccount() {
  return WithToken<Ref<LinkedUserResponse>>(
      [this](const auto& request) { return _context.Requests->CheckFBLinkedAccounts(request); });
}

SocialTask<std::shared_ptr<const SocialPicture>> SocialNetworkService::GetSocialAvatar(const std::string& socialId) {
  using Picture = std::shared_ptr<const SocialPicture>;
  if (!_initialized) {
    Log::Message("You are trying to LoadPhoto. Facebook is not initialized");
    return _context.Refused<Picture>("Not initialized");
  }
  const auto id = socialId.starts_with("fb") ? socialId.substr(2) : socialId;
  auto task = _context.Task<Picture>();
  _sdk.LoadPicture(id, [task](std::optional<SocialPicture> picture) {
    if (!picture) {
      task->Reject(std::make_exception_ptr(InvalidOperationError("The picture request failed")));
    } else if (picture->Width == kPlaceholderWidth) {
      task->Resolve(nullptr);
    } else {
      task->Resolve(std::make_shared<const SocialPicture>(std::move(*picture)));
    }
  });
  return task;
}

void SocialNetworkService::OnApplicationPause(bool paused) {
  if (paused || !_initialized) return;
  if (_sdk.Initialized()) {
    _sdk.ActivateApp();
    return;
  }
  _sdk.Init([this, alive = std::weak_ptr<bool>(_alive)] {
    const auto flag = alive.lock();
    if (flag && *flag && _sdk.Initialized()) _sdk.ActivateApp();
  });
}

void LocalSocialNetworkSdk::Init(std::function<void()> done) {
  _initialized = !StartFails;
  done();
}

void LocalSocialNetworkSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                     std::function<void(const LoginResult&)> done) {
  Permissions = permissions;
  switch (NextLogin) {
    case Outcome::SignIn:
      _token = "local-account-token-" + std::to_string(++_logins);
      done({});
      return;
    case Outcome::Cancel: done({.Cancelled = true}); return;
    case Outcome::Fail: done({.Error = "The stand-in account refused"}); return;
  }
}

void LocalSocialNetworkSdk::LoadProfile(std::function<void(std::optional<Profile>)> done) {
  if (!LoggedIn()) {
    done(std::nullopt);
    return;
  }
  done(Profile{"Local Player", "en_GB", ""});
}

void LocalSocialNetworkSdk::LoadPicture(const std::string&, std::function<void(std::optional<SocialPicture>)> done) {
  done(SocialPicture{kPlaceholderWidth, kPlaceholderWidth, {}});
}

}  // namespace orbisk
