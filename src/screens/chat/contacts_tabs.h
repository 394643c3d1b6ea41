// The player's contacts: the mail window's contacts tab, which shows inside itself the tabs of the contacts window
// (favourites, conversations, blacklist) with the unread counts of the first two, and opens a conversation (on the
// PC in its own place, beside the list); the blacklist inside the contacts window, whose rows unblock a player; and
// the stand-alone blacklist window of the game menu, asked of the server at every opening.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/mail_navigation.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"
#include "ui/widgets/game/user_info_widget.h"

namespace orbisk {

class GenericAllianceMemberWidget;

class MailContactsTab : public Tab, public IMailContactsPanel {
 public:
  enum class TabType : std::int32_t { MailsFavoritesTab = 0, MailsConversationsTab = 1, MailsBlacklistTab = 2 };

  static void Describe(engine::Members<MailContactsTab>& members);

  MailContactsTab() = default;
  MailContactsTab(const MailContactsTab& other) : Tab(other), _contentContainer(other._contentContainer) {}

  engine::Handle<engine::SceneObject> _contentContainer;

  // Open(activeTab) opens the mail window on this tab, on the hosted tab given as a TabType (else the last shown).
  // Hosts tab `index` of the contacts window; nothing when that window has no tab there.
  void ShowTab(int index);
  void ShowFavorites() { ShowTab(static_cast<int>(TabType::MailsFavoritesTab)); }
  void ShowConversations() { ShowTab(static_cast<int>(TabType::MailsConversationsTab)); }
  void ShowBlacklist() { ShowTab(static_cast<int>(TabType::MailsBlacklistTab)); }
  void ClearContent() override {}
  void ShowChatWith(const Ref<UserId>& userId) override;
  void RefreshCounters() override { RebindAll(); }

  std::string favoritesUnreadMessages() const;
  std::string conversationsUnreadMessages() const;
  bool showFavoritesUnreadMessages() const;
  bool showConversationsUnreadMessages() const;
  // Bound as "State".
  int CurrentState() const noexcept { return static_cast<int>(_currentState); }
  // The tone of a sub tab's button: the one shown stands out.
  std::string SubTabTone(int index) const { return index == static_cast<int>(_currentState) ? "gold" : "plain"; }

  uint32_t GetNotificationsCount() const override;
  void PopupWillShown() override;
  void OnClose() override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  // The tab at `index` of `window`, placed under `place` of this tab's window and activated in place of the tab
  // that `slot` held there.
  engine::Handle<Tab> Host(WindowId window, size_t index, engine::SceneObject& place, engine::Handle<Tab>& slot);
  // The conversation shown beside the list (the PC's).
  engine::Handle<Tab> _conversation;

 private:
  TabType _currentState = TabType::MailsFavoritesTab;
  engine::Handle<Tab> _shown;
};

// The PC's contacts tab: a conversation opens in its own place inside the tab, which says what comes there while no
// conversation is shown.
class MailContactsStandaloneTab final : public MailContactsTab {
 public:
  static void Describe(engine::Members<MailContactsStandaloneTab>& members);

  MailContactsStandaloneTab() = default;
  MailContactsStandaloneTab(const MailContactsStandaloneTab& other)
      : MailContactsTab(other), _windowContainer(other._windowContainer), _noConversation(other._noConversation) {}

  engine::Handle<engine::SceneObject> _windowContainer;
  // Shown in the conversation's place while no conversation is.
  engine::Handle<engine::SceneObject> _noConversation;

  void ClearContent() override;
  void ShowChatWith(const Ref<UserId>& userId) override;

 protected:
  void ActivateCore(const std::any& data) override;
};

class MailBlacklistTabItem final : public UserInfoWidget {
 public:
  static void Describe(engine::Members<MailBlacklistTabItem>& members);

  void InitBlacklistItem(const Ref<BannedUser>& user, std::function<void(MailBlacklistTabItem&)> onItemRemove);
  std::string Comment() const { return _bannedUser ? std::string(_bannedUser->Comment.Value()) : std::string(); }
  const Ref<BannedUser>& BannedUserEntry() const noexcept { return _bannedUser; }
  void UnbanUser();

 private:
  Ref<BannedUser> _bannedUser;
  std::function<void(MailBlacklistTabItem&)> _onItemRemove;
};

// The blacklist inside the contacts window: the mail manager's list as it stands.
class MailBlacklistTab final : public AnItemsTab {
 public:
  static void Describe(engine::Members<MailBlacklistTab>& members);

  MailBlacklistTab() = default;
  MailBlacklistTab(const MailBlacklistTab& other) : AnItemsTab(other), ItemTemplate(other.ItemTemplate) {}

  engine::Handle<MailBlacklistTabItem> ItemTemplate;
  bool IsBlacklistEmpty = false;

  void RemoveItem(MailBlacklistTabItem& row);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
};

// The blacklist window of the game menu: asked of the server at every activation.
class BlacklistTab final : public AnItemsTab {
 public:
  static void Describe(engine::Members<BlacklistTab>& members);

  BlacklistTab() = default;
  BlacklistTab(const BlacklistTab& other) : AnItemsTab(other), ItemTemplate(other.ItemTemplate) {}

  engine::Handle<GenericAllianceMemberWidget> ItemTemplate;
  bool IsBlacklistEmpty = false;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
};

}  // namespace orbisk
