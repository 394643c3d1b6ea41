// The mail window's contacts panel as its conversation lists see it: it opens a conversation (its own window on the
// phone, in the panel beside the list on the PC), clears what it shows when a list has nothing left, and shows its
// unread counts again after a change that the mail manager tells no one of (several conversations marked read).
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine {
class SceneObject;
}

class IMailContactsPanel {
 public:
  virtual void ClearContent() = 0;
  virtual void ShowChatWith(const Ref<UserId>& userId) = 0;
  virtual void RefreshCounters() = 0;

 protected:
  ~IMailContactsPanel() = default;
};

namespace MailNavigation {

// The contacts panel that hosts `object`, or none (a list shown in the contacts window of its own).
IMailContactsPanel* ContactsPanelOf(const engine::SceneObject& object);
// Opens the conversation with the player through the panel that hosts `object`, else in its own window.
void ShowChatWith(const engine::SceneObject& object, const Ref<UserId>& userId);

}  // namespace MailNavigation

}  // namespace orbisk
