#include "services/social/phone_game_services.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log.h"
#include "protocol/messages.h"
#include "services/social/social_providers.h"

namespace orbisk {

namespace {

template <class T, class F>
SocialTask<T> Send(const SocialContext& context, F&& send) {
  auto task = context.Task<T>();
  send()->Then(
      Lifetime::Eternal(), [task](const T& reply) { task->Resolve(reply); },
      [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

}  // namespace

SocialTask<bool> UnlinkWithPrefix(const SocialContext& context, std::string_view prefix, std::function<void()> logOut) {
  SocialId request;
  request.Id = context.IdWithPrefix(prefix);
  auto task = context.Task<bool>();
  context.Requests->UnlinkSocialAccount(request)->Then(
      Lifetime::Eternal(),
      [task, logOut = std::move(logOut), showError = context.ShowError](const Ref<BoolAck>& ack) {
        const bool ok = ack && ack->Result;
        task->Resolve(ok);
        if (ok)
          logOut();
        else if (showError)
          showError(ack ? ack->ErrorMessageId : ErrorMessageId{});
      },
      [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

std::optional<PhoneGameService> ParsePhoneGameService(std::string_view name) {
  if (name == "PlayGames") return PhoneGameService::PlayGames;
  if (name == "GameCentre") return PhoneGameService::GameCentre;
  return std::nullopt;
}

GooglePlayService::GooglePlayService(IPlayGamesClient& client, SocialContext context)
    : _client(client), _context(std::move(context)) {}

GooglePlayService& GooglePlayService::Instance() {
  auto* service = dynamic_cast<GooglePlayService*>(SocialProviders::For(SocialProviderKind::PlayGames));
  if (!service) throw InvalidOperationError("No play-games service is installed");
  return *service;
}

GameCenterService& GameCenterService::Instance() {
  auto* service = dynamic_cast<GameCenterService*>(SocialProviders::For(SocialProviderKind::GameCentre));
  if (!service) throw InvalidOperationError("No game-centre service is installed");
  return *service;
}

void GooglePlayService::Init(const Lifetime&) { Log::Message("Start Google Play initialization."); }

SocialTask<bool> GooglePlayService::LogIn() {
  auto task = _context.Task<bool>();
  if (_client.Authenticated()) {
    task->Resolve(true);
    return task;
  }
  if (_context.HoldReload) _cookie = _context.HoldReload();
  Log::Message("GooglePlay: start login method");
  Authenticate(task);
  return task;
}

void GooglePlayService::Authenticate(SocialTask<bool> done) {
  Log::Message("GooglePlay: start SignIn");
  _client.SignIn([this, done](bool ok, const std::string& error) {
    _cookie.reset();
    if (ok)
      Log::Message("Google Play successfully logged in.");
    else
      Log::Format(LogType::Warning, "Google Play login failure: {0}", {error});
    done->Resolve(ok);
  });
}

SocialTask<bool> GooglePlayService::LogOut() {
  Log::Message("GooglePlay: start logout method");
  if (_context.StartRoutine) {
    _context.StartRoutine(SignOutRoutine());
  } else {
    _client.SignOut();
  }
  auto task = _context.Task<bool>();
  task->Resolve(!_client.Authenticated());
  return task;
}

engine::Routine GooglePlayService::SignOutRoutine() {
  Log::Message("GooglePlay: already authenticated");
  _client.SignOut();
  // The wait ends too when the service is gone, and touches nothing of it afterwards.
  co_await engine::WaitUntil{
      [alive = std::weak_ptr<int>(_alive), client = &_client] { return alive.expired() || !client->Authenticated(); }};
  co_await engine::WaitRealSeconds{0.7};
}

void GooglePlayService::GetAccessToken(const std::function<void(const std::string&)>& callback) const {
  Log::Message("GooglePlay: GetServerAuthCode");
  if (_client.Authenticated()) callback(_client.ServerAuthCode());
}

std::optional<GPRegistrationRequest> GooglePlayService::CodeRequest() const {
  std::optional<GPRegistrationRequest> request;
  GetAccessToken([&request](const std::string& code) {
    if (code.empty()) return;
    request.emplace();
    request->AccessToken = code;
  });
  return request;
}

SocialTask<Ref<BoolAck>> GooglePlayService::Link() {
  const auto request = CodeRequest();
  if (!request) return _context.Refused<Ref<BoolAck>>("Not signed in to play games");
  return Send<Ref<BoolAck>>(_context, [&] { return _context.Requests->LinkGP(*request); });
}

SocialTask<bool> GooglePlayService::Unlink() {
  return UnlinkWithPrefix(_context, "gp", [this] { LogOut(); });
}

SocialTask<Ref<RegistrationResponse>> GooglePlayService::GetLoginToken() {
  const auto request = CodeRequest();
  if (!request) return _context.Refused<Ref<RegistrationResponse>>("Not signed in to play games");
  return Send<Ref<RegistrationResponse>>(_context, [&] { return _context.Requests->GetLoginTokenForGPUser(*request); });
}

SocialTask<std::shared_ptr<const SocialPicture>> GooglePlayService::GetSocialAvatar(const std::string&) {
  return _context.Refused<std::shared_ptr<const SocialPicture>>("Play games accounts have no avatars");
}

SocialTask<Ref<LinkedUserResponse>> GooglePlayService::CheckLinkedAccount() {
  const auto request = CodeRequest();
  if (!request) return _context.Refused<Ref<LinkedUserResponse>>("Not signed in to play games");
  return Send<Ref<LinkedUserResponse>>(_context, [&] { return _context.Requests->CheckGPLinkedAccounts(*request); });
}

GameCenterService::GameCenterService(IGameCentre& platform, SocialContext context)
    : _platform(platform), _context(std::move(context)) {}

void GameCenterService::Init(const Lifetime&) { _authenticated = false; }

bool GameCenterService::CreateRequest(std::string_view text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  const auto read = [&](const char* name) -> std::string {
    const auto found = json.find(name);
    if (found == json.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
  };
  auto data = MakeRef<GameCenterAuthData>();
  data->PublicKeyUrl = read("publicKeyUrl");
  data->Signature = read("signature");
  data->Salt = read("salt");
  data->PlayerId = read("playerID");
  data->BundleId = read("bundleID");
  const auto timestamp = read("timestamp");
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), value);
  data->Timestamp = error == std::errc() && end == timestamp.data() + timestamp.size() ? value : 0;
  _request = MakeRef<GCRegistrationRequest>();
  _request->Data = data;
  return true;
}

SocialTask<bool> GameCenterService::LogIn() {
  auto task = _context.Task<bool>();
  if (!_authenticated) {
    const auto identity = _platform.IdentityJson();
    _authenticated = identity && CreateRequest(*identity);
  }
  task->Resolve(_authenticated);
  return task;
}

SocialTask<bool> GameCenterService::LogOut() {
  _authenticated = false;
  auto task = _context.Task<bool>();
  task->Resolve(true);
  return task;
}

SocialTask<Ref<BoolAck>> GameCenterService::Link() {
  if (!_request) return _context.Refused<Ref<BoolAck>>("No game-centre identity");
  return Send<Ref<BoolAck>>(_context, [&] { return _context.Requests->LinkGC(*_request); });
}

SocialTask<bool> GameCenterService::Unlink() {
  return UnlinkWithPrefix(_context, "gc", [this] { LogOut(); });
}

SocialTask<Ref<RegistrationResponse>> GameCenterService::GetLoginToken() {
  if (!_request) return _context.Refused<Ref<RegistrationResponse>>("No game-centre identity");
  return Send<Ref<RegistrationResponse>>(_context,
                                         [&] { return _context.Requests->GetLoginTokenForGCUser(*_request); });
}

SocialTask<std::shared_ptr<const SocialPicture>> GameCenterService::GetSocialAvatar(const std::string&) {
  return _context.Refused<std::shared_ptr<const SocialPicture>>("Game-centre accounts have no avatars");
}

SocialTask<Ref<LinkedUserResponse>> GameCenterService::CheckLinkedAccount() {
  if (!_request) return _context.Refused<Ref<LinkedUserResponse>>("No game-centre identity");
  return Send<Ref<LinkedUserResponse>>(_context, [&] { return _context.Requests->CheckGCLinkedAccounts(*_request); });
}

void LocalPlayGamesClient::SignIn(std::function<void(bool ok, const std::string& error)> done) {
  _signedIn = !Refuse;
  done(_signedIn, Refuse ? "The stand-in account refused" : "");
}

std::optional<std::string> LocalGameCentre::IdentityJson() {
  if (!SignedIn) return std::nullopt;
  return R"({"publicKeyUrl":"","timestamp":"0","signature":"","salt":"","playerID":"local-player","bundleID":"orbisk"})";
}

}  // namespace orbisk
