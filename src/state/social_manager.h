// SocialManager: the player's social-network accounts and the game's news. For the accounts it drives the
// providers through logging in, linking (with a test for an account already linked elsewhere), unlinking and
// restoring another game account, lists the linked accounts, keeps the player's social ids from their push and
// serves avatars from a cache. Every sequence resolves its task, also when a log-in or log-out fails (then as
// failed, its error shown once), except a link that leads to the conflict popup, which takes over from there. For
// the news it holds the active items, fetched at start-up and on request; read marks live on the server.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "services/social/social_provider.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"
#include "state/social_link_kind.h"
#include "state/state_ui.h"

namespace orbisk {

class SocialManager final : public AClientManager {
 public:
  using Providers = std::function<ISocialProvider*(SocialLinkKind)>;
  using Avatar = std::shared_ptr<const SocialPicture>;

  struct Services {
    RpcSource Rpc;
    // The screens, for errors and the link conflict; must live as long as the manager.
    IStateUi& Ui;
    // The provider of a kind, or none; the installed providers when empty.
    Providers ProviderOf;
    // The player's record, whose social ids this manager keeps current; none before the login.
    std::function<Ref<UserInfoCropped>()> Player;
    // Plays the game account of that login token from now on: stores it and restarts the game.
    std::function<void(const std::string& token)> RestoreAccount;
  };

  static constexpr std::string_view kNewsEntryReadPrefix = "NewsItemRead";

  SocialManager(const Lifetime& lifetime, Services services);

  // Fetches the active news and ends once the reply has arrived; at once without a connection.
  engine::Routine Initialize() override;

  ISocialProvider* GetSocialProvider(SocialLinkKind kind) const;
  ISocialProvider* GetSocialProvider(std::string_view socialId) const;
  bool IsFacebookLoggedIn() const { return LoggedIn(SocialLinkKind::FB); }
  bool IsGooglePlayLoggedIn() const { return LoggedIn(SocialLinkKind::GooglePlayService); }
  bool IsGameCenterLoggedIn() const { return LoggedIn(SocialLinkKind::GameCenter); }
  // The network account's profile; empty while it has none.
  std::string ProfilePhotoUrl() const;
  std::string FullName() const;
  // Whether the player's record holds a social id of that network, or else its main id starts with the prefix.
  bool IsFacebookLinked() const { return Linked("fb"); }
  bool IsGooglePlayLinked() const { return Linked("gp"); }
  bool IsGameCenterLinked() const { return Linked("gc"); }
  bool IsVKontakteLinked() const { return Linked("vkwebgl_"); }
  const std::vector<Ref<SocialLinkInfo>>* SocialAccsList() const { return _hasAccounts ? &_socialAccsList : nullptr; }
  const std::vector<std::string>& CurrentSocialIds() const noexcept { return _currentSocialIds; }

  // None for a kind without a provider. Logging in while logged in logs out first.
  SocialTask<bool> LoginService(SocialLinkKind kind);
  SocialTask<bool> LogoutService(SocialLinkKind kind);
  SocialTask<Ref<LinkedUserResponse>> ChecLinkedAccount(SocialLinkKind kind);
  // Links the provider's account, logging in first where needed; a failed log-in resolves as InvalidRequest and
  // is shown.
  SocialTask<Ref<BoolAck>> LinkService(SocialLinkKind kind);
  // Links unless the account already belongs to another game account, which opens the conflict popup instead and
  // leaves the task to it. Any failure is shown once and resolves the task.
  SocialTask<Ref<BoolAck>> StartLinkingProcess(SocialLinkKind kind);
  // Removes the link on the server and, when that succeeded, logs the provider out.
  SocialTask<Ref<BoolAck>> UnlinkService(SocialLinkKind kind);
  // Plays the game account linked to the provider's account.
  void StartRestoringProcess(SocialLinkKind kind);
  SocialTask<Ref<LinkedSocialAccounts>> GetLinkedSocialAccounts();

  // Calls the handler with the cached picture (also an empty one), or asks the provider of the id's kind once it
  // answers; without a provider the handler is not called.
  void GetSocialTexture2D(const std::string& socialId, std::function<void(const Avatar&, const std::string&)> handler);

  const std::vector<Ref<NewsEntry>>& GetAllNews() const noexcept { return _newsList->Messages; }
  std::vector<Ref<NewsEntry>> GetUnreadNews() const;
  static bool IsNewsEntryRead(const Ref<NewsEntry>& entry) { return entry->IsRead; }
  // Tells the server; the held item keeps its mark until the next news list.
  void ReadNewsEntry(const Ref<NewsEntry>& entry);
  SocialTask<bool> UpdateNews();
  SocialTask<std::vector<Ref<NewsEntry>>> GetArchivedNews();
  static Ref<Culture> GetCurrentCulture();

  void ListenNewsListChanged(const Lifetime& lifetime, std::function<void(const Ref<NewsList>&)> handler);
  void ListenSocialIdChanged(const Lifetime& lifetime, std::function<void(const Ref<SocialIdList>&)> handler);
  void ListenFBTokenAvailable(const Lifetime& lifetime,
                              std::function<void(const Ref<FBAccessTokenAvailable>&)> handler);

  // The pushes SocialIdChanged and FBSocialAccessTokenAvailable.
  void SocialIdChanged(const Ref<SocialIdList>& list);
  void OnFBTokenAvailable(const Ref<FBAccessTokenAvailable>& token);

 private:
  ActionServiceClient& Rpc() const;
  bool LoggedIn(SocialLinkKind kind) const;
  bool Linked(std::string_view prefix) const;
  SocialTask<Ref<BoolAck>> Link(SocialLinkKind kind, bool showLoginFailure);
  ActionServiceClient::ReplyTask<NewsList> FetchNews();
  template <class T>
  static SocialTask<T> NewTask() {
    return PromiseTask<T>::Create();
  }
  // Continues `from` into `to`: its value through `onValue`, its error as `to`'s error.
  template <class From, class To>
  void Chain(const SocialTask<From>& from, const SocialTask<To>& to, std::function<void(const From&)> onValue);
  Ref<BoolAck> FailedLogIn(bool show);

  Services _services;
  bool _hasAccounts = false;
  std::vector<Ref<SocialLinkInfo>> _socialAccsList;
  std::vector<std::string> _currentSocialIds;
  std::map<std::string, Avatar> _cachedProfilePhotos;
  Ref<NewsList> _newsList = MakeRef<NewsList>();
  ManagerEvent<Ref<SocialIdList>> _socialIdListeners;
  ManagerEvent<Ref<NewsList>> _newsListeners;
  ManagerEvent<Ref<FBAccessTokenAvailable>> _fbTokenListeners;
  Ref<Culture> _culture;
};

}  // namespace orbisk
