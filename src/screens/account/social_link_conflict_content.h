// SocialLinkConflictContent: the social account being linked already belongs to another game account. The popup
// shows both accounts side by side, the greater influence in green, and lets the player keep this game account
// (the link moves here) or switch to the other one (the game restarts into it).
#pragma once

#include <cstdint>
#include <utility>

#include "core/ref.h"
#include "protocol/messages.h"
#include "state/social_link_kind.h"
#include "ui/popup_content.h"

namespace orbisk {

class LinkedUserWidget;

class SocialLinkConflictContent : public PopupContent {
 public:
  // The social kind (its number) and the server's answer about the account's owner.
  using Data = std::pair<std::int32_t, Ref<LinkedUserResponse>>;

  static void Describe(engine::Members<SocialLinkConflictContent>& members);

  SocialLinkKind SocialPrivider() const noexcept { return _kind; }
  bool LocalDataIsSelected() const noexcept { return _localDataIsSelected; }
  void SetLocalSelected();
  void SetFbSelected();
  void RewriteLinkedData();
  void RestoreLinkedData();
  // Keeps the game account chosen: this one, or the linked one.
  void ApplySelection();

  engine::Handle<LinkedUserWidget> _fbData;
  engine::Handle<LinkedUserWidget> _localData;

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Select(bool local);

  Ref<LinkedUserResponse> _response;
  SocialLinkKind _kind = SocialLinkKind::GooglePlayService;
  bool _localDataIsSelected = true;
};

}  // namespace orbisk
