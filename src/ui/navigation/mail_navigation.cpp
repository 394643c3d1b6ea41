/*
 * Sends a conversation to the contacts panel above an object, or to the private chat tab when no
 * ancestor has one.
 */
#include "ui/navigation/mail_navigation.h"

#include "engine/scene/scene_object.h"
#include "ui/navigation/navigator.h"

namespace orbisk::MailNavigation {

IMailContactsPanel* ContactsPanelOf(const engine::SceneObject& object) {
  // Starts at the parent, so a panel on `object` itself is not found; the nearest ancestor wins.
  for (engine::Handle<engine::SceneObject> at = object.Parent(); at; at = at->Parent())
    for (size_t i = 0; i < at->ComponentCount(); ++i)
      if (auto* panel = dynamic_cast<IMailContactsPanel*>(&at->ComponentAt(i))) return panel;
  return nullptr;
}

void ShowChatWith(const engine::SceneObject& object, const Ref<UserId>& userId) {
  if (!userId) return;
  if (IMailContactsPanel* panel = ContactsPanelOf(object)) {
    panel->ShowChatWith(userId);
    return;
  }
  Navigator::Current().OpenTab(WindowId::PrivateChat, 0, userId);
}

}  // namespace orbisk::MailNavigation
