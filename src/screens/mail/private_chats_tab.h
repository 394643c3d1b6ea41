// The contacts' favourites and conversations: the private conversations that hold a message, with or without the
// players marked favourite (the template's `isFavorites`), newest last message first, keyed by the other player. Any
// change of a conversation or a new message rebuilds the rows. Check mode marks the checked conversations read or
// deletes them with one request each; the tab's badge is the unread count of every conversation.
//
// The PC's list keeps one conversation chosen, shown by the contacts panel beside the list: after each rebuild the
// newest one is chosen and opened.
#pragma once

#include <any>
#include <cstdint>

#include "engine/scene/handle.h"
#include "screens/mail/a_mail_tab.h"
#include "screens/mail/private_chat_item.h"

namespace orbisk {

class Mails_PrivateChatsTab : public AMailTab<std::int64_t> {
 public:
  static void Describe(engine::Members<Mails_PrivateChatsTab>& members);

  Mails_PrivateChatsTab() = default;
  Mails_PrivateChatsTab(const Mails_PrivateChatsTab& other) : AMailTab(other), isFavorites(other.isFavorites) {}

  bool isFavorites = false;

  Collection Items() const override;
  bool NoMessages() const { return Items().IsEmpty(); }
  uint32_t GetNotificationsCount() const override;

  void Remove() override;
  void MarkAsRead() override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  std::int64_t GetKey(const std::any& data) const override;
  void RemoveItem(const std::int64_t& key) override;
  void MarkAsRead(const std::int64_t& key) override;
  using AMailTab::MarkAsRead;

  void OnPrivateChatChanged();

  engine::Handle<Mail_PrivateChatItem> _currentActiveItem;
};

class Mails_PrivateChatsStandaloneTab final : public Mails_PrivateChatsTab {
 public:
  static void Describe(engine::Members<Mails_PrivateChatsStandaloneTab>& members) {
    members.Base<Mails_PrivateChatsTab>();
  }

  Mails_PrivateChatsStandaloneTab() = default;
  Mails_PrivateChatsStandaloneTab(const Mails_PrivateChatsStandaloneTab& other) : Mails_PrivateChatsTab(other) {}

  // Highlights the chosen row alone.
  void ShowActiveDialog(Mail_PrivateChatItem& item);

 protected:
  void SetupItem(const engine::Handle<engine::SceneObject>& obj, const std::any& data, bool isNew) override;
};

}  // namespace orbisk
