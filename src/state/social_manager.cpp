/*
 * Runs the player's social accounts and news over two asynchronous partners: the provider of a
 * kind and the server's RPC client. Requests mostly return a task; Chain carries a step's error
 * into the task the caller holds, and linking or restoring logs in first where needed, then goes
 * on. Social ids and news are stored before the listeners are told, so a listener can read the new
 * state from the manager. Avatars are answered from a map by social id once they have arrived.
 */
#include "state/social_manager.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "services/social/social_network_service.h"
#include "services/social/social_providers.h"

namespace orbisk {

namespace {

// Vk, Ok, Cindral and Selvane have no provider here, so with this default their log-in and link
// calls return a null task. Callers must test for that before they continue it.
ISocialProvider* InstalledProvider(SocialLinkKind kind) {
  switch (kind) {
    case SocialLinkKind::FB: return SocialProviders::For(SocialProviderKind::Network);
    case SocialLinkKind::GameCenter: return SocialProviders::For(SocialProviderKind::GameCentre);
    case SocialLinkKind::GooglePlayService: return SocialProviders::For(SocialProviderKind::PlayGames);
    default: return nullptr;
  }
}

// An empty string means no match. That is unambiguous for the prefixes used here, since an id that
// starts with a non-empty prefix cannot be empty.
std::string FirstWithPrefix(const std::vector<std::string>& ids, std::string_view prefix) {
  const auto found = std::ranges::find_if(ids, [&](const std::string& id) { return id.starts_with(prefix); });
  return found == ids.end() ? std::string() : *found;
}

Ref<BoolAck> Failed(ErrorMessageId error) {
  auto ack = MakeRef<BoolAck>();
  ack->ErrorMessageId = error;
  return ack;
}

}  // namespace

SocialManager::SocialManager(const Lifetime& lifetime, Services services)
    : AClientManager(lifetime),
      _services(std::move(services)),
      _socialIdListeners(lifetime, "Exception while firing event SocialManager->OnSocialIdChanged: {0}"),
      _newsListeners(lifetime, "Exception while firing event SocialManager->OnNewsListChanged: {0}"),
      _fbTokenListeners(lifetime, "Exception while firing event SocialManager->OnFBTokenAvailable: {0}") {
  // Filled once here so that GetSocialProvider can call ProviderOf without testing it; calling an
  // empty std::function would throw.
  if (!_services.ProviderOf) _services.ProviderOf = InstalledProvider;
}

// Throws at once instead of returning a failed task, so a request made without a connection fails
// in the caller's own stack. Initialize tests the connection itself for that reason.
ActionServiceClient& SocialManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_services.Rpc);
  if (!rpc) throw InvalidOperationError("The social accounts have no connection to send requests on");
  return *rpc;
}

// Only the error is passed on automatically: onValue must resolve `to` itself or start a further
// step that does. Both tasks may carry different types, as when a log-in's bool leads to a link's
// BoolAck. The Finished test keeps a late error from settling a task twice.
template <class From, class To>
void SocialManager::Chain(const SocialTask<From>& from, const SocialTask<To>& to,
                          std::function<void(const From&)> onValue) {
  from->Then(ManagerLifetime(), std::move(onValue), [to](const std::exception_ptr& error) {
    if (!to->Finished()) to->Reject(error);
  });
}

ActionServiceClient::ReplyTask<NewsList> SocialManager::FetchNews() {
  _culture = GetCurrentCulture();
  auto task = Rpc().GetActiveNews(_culture);
  task->Then(ManagerLifetime(), [this](const Ref<NewsList>& news) {
    // A null reply becomes an empty list, because GetAllNews and GetUnreadNews dereference
    // _newsList without a test.
    _newsList = news ? news : MakeRef<NewsList>();
    _newsListeners.Fire(_newsList);
  });
  return task;
}

engine::Routine SocialManager::Initialize() {
  // Without this test FetchNews would throw through Rpc(), and start-up would fail instead of
  // going on without news.
  if (!CurrentRpc(_services.Rpc)) co_return;
  auto task = FetchNews();
  while (!task->Finished()) co_await engine::NextFrame{};
}

ISocialProvider* SocialManager::GetSocialProvider(SocialLinkKind kind) const { return _services.ProviderOf(kind); }

ISocialProvider* SocialManager::GetSocialProvider(std::string_view socialId) const {
  const auto kind = SocialLinkKindEx::GetSocialLinkKind(socialId);
  return kind ? GetSocialProvider(*kind) : nullptr;
}

bool SocialManager::LoggedIn(SocialLinkKind kind) const {
  const ISocialProvider* provider = GetSocialProvider(kind);
  return provider && provider->IsLoggedIn();
}

// dynamic_cast turns a null provider into null as well, so a missing provider and one of another
// class both end in the empty string.
std::string SocialManager::ProfilePhotoUrl() const {
  const auto* network = dynamic_cast<const SocialNetworkService*>(GetSocialProvider(SocialLinkKind::FB));
  return network ? network->ProfilePhotoUrl() : std::string();
}

std::string SocialManager::FullName() const {
  const auto* network = dynamic_cast<const SocialNetworkService*>(GetSocialProvider(SocialLinkKind::FB));
  return network ? network->FullName() : std::string();
}

// Ids match at their start: with SocialIds {"gp12", "fb34"}, "fb" is linked through the second
// entry. The main id is the fallback for a record whose list lacks the network; before the login
// there is no record and nothing counts as linked.
bool SocialManager::Linked(std::string_view prefix) const {
  const Ref<UserInfoCropped> player = _services.Player ? _services.Player() : Ref<UserInfoCropped>{};
  if (!player) return false;
  return !FirstWithPrefix(player->SocialIds, prefix).empty() || player->SocialId.starts_with(prefix);
}

// When logged in, the continuation of the log-out calls this method again, counting on the
// provider to report itself logged out by then; it then takes the direct path to LogIn. A log-out
// that resolves to false ends the sequence with false and no log-in is tried.
SocialTask<bool> SocialManager::LoginService(SocialLinkKind kind) {
  ISocialProvider* provider = GetSocialProvider(kind);
  if (!provider) return nullptr;
  if (!provider->IsLoggedIn()) return provider->LogIn();
  auto result = NewTask<bool>();
  Chain<bool, bool>(provider->LogOut(), result, [this, kind, result](bool loggedOut) {
    if (!loggedOut) return result->Resolve(false);
    Chain<bool, bool>(LoginService(kind), result, [result](bool loggedIn) { result->Resolve(loggedIn); });
  });
  return result;
}

SocialTask<bool> SocialManager::LogoutService(SocialLinkKind kind) {
  ISocialProvider* provider = GetSocialProvider(kind);
  return provider ? provider->LogOut() : nullptr;
}

// Does not log in by itself; StartLinkingProcess calls it once the provider reports a log-in.
SocialTask<Ref<LinkedUserResponse>> SocialManager::ChecLinkedAccount(SocialLinkKind kind) {
  ISocialProvider* provider = GetSocialProvider(kind);
  return provider ? provider->CheckLinkedAccount() : nullptr;
}

Ref<BoolAck> SocialManager::FailedLogIn(bool show) {
  if (show) _services.Ui.ShowError(ErrorMessageId::InvalidRequest);
  return Failed(ErrorMessageId::InvalidRequest);
}

// The flag decides who shows a failed log-in. LinkService passes true, as nothing after it would
// show the error; StartLinkingProcess passes false because it shows the error of the resolved ack,
// and the player would otherwise see two popups.
SocialTask<Ref<BoolAck>> SocialManager::Link(SocialLinkKind kind, bool showLoginFailure) {
  ISocialProvider* provider = GetSocialProvider(kind);
  if (!provider) return nullptr;
  if (provider->IsLoggedIn()) return provider->Link();
  auto result = NewTask<Ref<BoolAck>>();
  Chain<bool, Ref<BoolAck>>(LoginService(kind), result, [this, kind, result, showLoginFailure](bool loggedIn) {
    if (!loggedIn) return result->Resolve(FailedLogIn(showLoginFailure));
    // Looked up again because the log-in may have taken many frames and ProviderOf may answer
    // differently now; the pointer found earlier is not kept across the wait.
    ISocialProvider* provider = GetSocialProvider(kind);
    if (!provider) return result->Resolve(Failed(ErrorMessageId::InvalidRequest));
    Chain<Ref<BoolAck>, Ref<BoolAck>>(provider->Link(), result,
                                      [result](const Ref<BoolAck>& ack) { result->Resolve(ack); });
  });
  return result;
}

SocialTask<Ref<BoolAck>> SocialManager::LinkService(SocialLinkKind kind) { return Link(kind, true); }

SocialTask<Ref<BoolAck>> SocialManager::StartLinkingProcess(SocialLinkKind kind) {
  auto result = NewTask<Ref<BoolAck>>();
  // Unlike LinkService, this answers a kind without a provider with a resolved task, not a null
  // one. The test also protects the steps below, where Chain dereferences the tasks it is given.
  if (!GetSocialProvider(kind)) {
    result->Resolve(Failed(ErrorMessageId::InvalidRequest));
    return result;
  }
  if (!LoggedIn(kind)) {
    Chain<bool, Ref<BoolAck>>(LoginService(kind), result, [this, kind, result](bool loggedIn) {
      if (!loggedIn) return result->Resolve(FailedLogIn(true));
      // Starts over now that the account is logged in: the second run passes the log-in test and
      // goes on to the check, and its outcome settles the first run's task.
      Chain<Ref<BoolAck>, Ref<BoolAck>>(StartLinkingProcess(kind), result,
                                        [result](const Ref<BoolAck>& ack) { result->Resolve(ack); });
    });
    return result;
  }
  Chain<Ref<LinkedUserResponse>, Ref<BoolAck>>(
      ChecLinkedAccount(kind), result, [this, kind, result](const Ref<LinkedUserResponse>& response) {
        const Ref<UserInfoCropped> player = _services.Player ? _services.Player() : Ref<UserInfoCropped>{};
        const Ref<UserId> own = player ? player->UserId : Ref<UserId>{};
        // True when the check succeeded and names a user who cannot be shown to be this player.
        // Linked user 7 with own id 7 is no conflict, so the link goes on; with own id 9 it is
        // one. If either id is missing, it counts as a conflict too. A failed check or one without
        // a user leads on to the link.
        const bool elsewhere = response && response->Result && response->Result->Result && response->LinkedUser &&
                               !(response->LinkedUser->UserId && own && response->LinkedUser->UserId->Id == own->Id);
        if (elsewhere) return _services.Ui.OpenSocialLinkConflict(static_cast<std::int32_t>(kind), response);
        // Every failure is shown here, the log-in's too, so the link itself shows none.
        Chain<Ref<BoolAck>, Ref<BoolAck>>(Link(kind, false), result, [this, result](const Ref<BoolAck>& ack) {
          // A null ack has no error id of its own, so Empty stands in for it.
          if (!ack || !ack->Result) _services.Ui.ShowError(ack ? ack->ErrorMessageId : ErrorMessageId::Empty);
          result->Resolve(ack);
        });
      });
  return result;
}

SocialTask<Ref<BoolAck>> SocialManager::UnlinkService(SocialLinkKind kind) {
  auto request = MakeRef<RemoveSocialAccountRequest>();
  request->SocialLinkKind = static_cast<std::int32_t>(kind);
  auto result = NewTask<Ref<BoolAck>>();
  Rpc().RemoveSocialAccount(request)->Then(ManagerLifetime(), [this, kind, result](const Ref<BoolAck>& ack) {
    // The provider is logged out only after the server has confirmed the removal, so a refused
    // removal leaves the session as it was. The log-out's task is not awaited, and being ignored
    // it may also be null, for a kind without a provider.
    if (ack && ack->Result) LogoutService(kind);
    result->Resolve(ack);
  });
  return result;
}

// Like the linking, this calls itself again after a successful log-in, so the token is requested
// only from a logged-in provider.
void SocialManager::StartRestoringProcess(SocialLinkKind kind) {
  ISocialProvider* provider = GetSocialProvider(kind);
  if (!provider) return;
  if (!provider->IsLoggedIn()) {
    LoginService(kind)->Then(ManagerLifetime(), [this, kind](bool loggedIn) {
      if (loggedIn) StartRestoringProcess(kind);
    });
    return;
  }
  provider->GetLoginToken()->Then(ManagerLifetime(), [this](const Ref<RegistrationResponse>& response) {
    // The conditional yields a temporary Ref, which the const reference keeps alive to the end of
    // the lambda.
    const Ref<BoolAck>& result = response ? response->RegistrationResult : Ref<BoolAck>{};
    if (result && result->Result) {
      if (_services.RestoreAccount) _services.RestoreAccount(response->Token);
      return;
    }
    _services.Ui.ShowError(result ? result->ErrorMessageId : ErrorMessageId::Empty);
  });
}

SocialTask<Ref<LinkedSocialAccounts>> SocialManager::GetLinkedSocialAccounts() {
  auto result = NewTask<Ref<LinkedSocialAccounts>>();
  Rpc().GetLinkedSocialAccounts({})->Then(ManagerLifetime(), [this, result](const Ref<LinkedSocialAccounts>& reply) {
    result->Resolve(reply);
    _socialAccsList = reply ? reply->SocialAccsList : std::vector<Ref<SocialLinkInfo>>{};
    // From now on SocialAccsList() returns the list instead of null, even when it is empty: null
    // means not fetched yet, empty means fetched without accounts.
    _hasAccounts = true;
  });
  return result;
}

void SocialManager::GetSocialTexture2D(const std::string& socialId,
                                       std::function<void(const Avatar&, const std::string&)> handler) {
  // The key alone decides, so an id whose answer held no picture is not requested again. On a hit
  // the handler runs before this method returns; callers must be ready for it at once.
  if (const auto cached = _cachedProfilePhotos.find(socialId); cached != _cachedProfilePhotos.end()) {
    if (handler) handler(cached->second, socialId);
    return;
  }
  ISocialProvider* provider = GetSocialProvider(socialId);
  if (!provider) return;
  provider->GetSocialAvatar(socialId)->Then(ManagerLifetime(),
                                            [this, socialId, handler = std::move(handler)](const Avatar& picture) {
                                              // Two requests for one id may both be under way
                                              // before the first answer. try_emplace then keeps
                                              // the first picture, while each handler gets the one
                                              // from its own request.
                                              _cachedProfilePhotos.try_emplace(socialId, picture);
                                              if (handler) handler(picture, socialId);
                                            });
}

// Null entries are skipped and the server's order is kept. The vector is a new one, so it does not
// follow later news lists.
std::vector<Ref<NewsEntry>> SocialManager::GetUnreadNews() const {
  std::vector<Ref<NewsEntry>> unread;
  std::ranges::copy_if(_newsList->Messages, std::back_inserter(unread),
                       [](const Ref<NewsEntry>& entry) { return entry && !entry->IsRead; });
  return unread;
}

void SocialManager::ReadNewsEntry(const Ref<NewsEntry>& entry) {
  auto id = MakeRef<NewsId>();
  id->Id = entry->NewsId;
  Rpc().NewsRead(id);
}

// True says only that a reply was handled: FetchNews turns a null one into an empty list, and that
// resolves to true as well.
SocialTask<bool> SocialManager::UpdateNews() {
  auto result = NewTask<bool>();
  FetchNews()->Then(ManagerLifetime(), [result](const Ref<NewsList>&) { result->Resolve(true); });
  return result;
}

// Archived items go to the caller alone; _newsList stays as it is and the news listeners are not
// fired.
SocialTask<std::vector<Ref<NewsEntry>>> SocialManager::GetArchivedNews() {
  auto result = NewTask<std::vector<Ref<NewsEntry>>>();
  Rpc().GetArchivedNews(GetCurrentCulture())->Then(ManagerLifetime(), [result](const Ref<NewsList>& news) {
    result->Resolve(news ? news->Messages : std::vector<Ref<NewsEntry>>{});
  });
  return result;
}

Ref<Culture> SocialManager::GetCurrentCulture() {
  auto culture = MakeRef<Culture>();
  culture->TwoLetterCode = LocalizationTerms::Language();
  return culture;
}

void SocialManager::ListenNewsListChanged(const Lifetime& lifetime, std::function<void(const Ref<NewsList>&)> handler) {
  _newsListeners.Subscribe(lifetime, std::move(handler));
}

void SocialManager::ListenSocialIdChanged(const Lifetime& lifetime,
                                          std::function<void(const Ref<SocialIdList>&)> handler) {
  _socialIdListeners.Subscribe(lifetime, std::move(handler));
}

void SocialManager::ListenFBTokenAvailable(const Lifetime& lifetime,
                                           std::function<void(const Ref<FBAccessTokenAvailable>&)> handler) {
  _fbTokenListeners.Subscribe(lifetime, std::move(handler));
}

// The main id is rebuilt from the pushed list: {"gp1", "fb2"} makes it "fb2", and a list without
// an "fb" id makes it empty. Both copies of the ids are updated before the listeners run, so
// Linked already answers by the new list inside a handler.
void SocialManager::SocialIdChanged(const Ref<SocialIdList>& list) {
  _currentSocialIds = list->SocialIds;
  if (const Ref<UserInfoCropped> player = _services.Player ? _services.Player() : Ref<UserInfoCropped>{}) {
    player->SocialIds = list->SocialIds;
    player->SocialId = FirstWithPrefix(list->SocialIds, "fb");
  }
  _socialIdListeners.Fire(list);
}

// The token is passed to the listeners and not stored in the manager.
void SocialManager::OnFBTokenAvailable(const Ref<FBAccessTokenAvailable>& token) { _fbTokenListeners.Fire(token); }

}  // namespace orbisk
