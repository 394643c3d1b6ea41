// The contacts' favourites and conversations: the private conversations that hold a message, with or without the
// players marked favourite (the template's `isFavorites`), newest last message first, keyed by the other player. Any
// change of a conversation or a new message takes them again; only the rows in view exist, and the other players'
// cards they show are asked for once per player while the list is shown. Check mode marks the
// checked conversations read or deletes them with one request each; the tab's badge is the unread count of every
// conversation.
//
// The PC's list keeps one conversation chosen, by the other player, shown by the contacts panel beside the list:
// after each change the newest one is chosen and opened.
#pragma once

#include <any>
#include <cstdint>
#include <optional>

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
  bool NoMessages() const noexcept { return Records().empty(); }
  uint32_t GetNotificationsCount() const override;

  void Remove() override;
  void MarkAsRead() override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void PrepareRow(AMailItem& item, const std::any& record, bool isNew) override;
  std::int64_t GetKey(const std::any& data) const override;
  bool IsRead(const std::any& data) const override;
  void RemoveItem(const std::int64_t& key) override;
  void MarkAsRead(const std::int64_t& key) override;
  using AMailTab::MarkAsRead;

  void OnPrivateChatChanged();
  // The chosen conversation shown again beside the list.
  void OpenActive();

  // The other player of the chosen conversation; none until one is chosen.
  std::optional<std::int64_t> _activeKey;
  // The other players' cards, for the rows: asked once per player at each showing of the list.
  PlayerCards _cards;
};

class Mails_PrivateChatsStandaloneTab final : public Mails_PrivateChatsTab {
 public:
  static void Describe(engine::Members<Mails_PrivateChatsStandaloneTab>& members) {
    members.Base<Mails_PrivateChatsTab>();
  }

  Mails_PrivateChatsStandaloneTab() = default;
  Mails_PrivateChatsStandaloneTab(const Mails_PrivateChatsStandaloneTab& other) : Mails_PrivateChatsTab(other) {}

  // Chooses the row's conversation and highlights its row alone.
  void ShowActiveDialog(Mail_PrivateChatItem& item);

 protected:
  bool IsActiveKey(const std::int64_t& key) const override { return _activeKey == key; }
  void RowShown(AMailItem& item, const std::any& record) override;
  void Refilled() override;
};

}  // namespace orbisk
