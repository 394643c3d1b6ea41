// SocialAccountsTab: the account window's first tab: the player's own account card, and one row per social service
// that is linked or can be linked here: the services the server lists, then Facebook and the phone platform's games
// service while they are not linked. The rows are asked of the server on every showing and on every change of the
// player's social ids while the tab is shown; until the answer comes the rows shown before stay.
#pragma once

#include <any>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "state/social_link_kind.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class LinkedUserWidget;

class SocialAccountsTab : public Tab {
 public:
  static void Describe(engine::Members<SocialAccountsTab>& members);

  SocialAccountsTab() = default;
  SocialAccountsTab(const SocialAccountsTab& other)
      : Tab(other), _userWidget(other._userWidget), _rowsContainer(other._rowsContainer) {}

  engine::Handle<LinkedUserWidget> _userWidget;
  // The scrolled column of the rows, which grows downwards from its top.
  engine::Handle<engine::SceneObject> _rowsContainer;

  // The phone platform's games service.
  SocialLinkKind SocialKind() const;
  Collection SocialCollection() const { return Collection::Of(_accountsList); }
  bool NoData() const noexcept { return _accountsList.empty(); }
  bool IsLoading() const noexcept { return _loading; }
  bool CanLinkFacebook() const;
  bool CanLinkPlayCenter() const;
  const std::vector<Ref<SocialLinkInfo>>& Accounts() const noexcept { return _accountsList; }

  void SetupSocialCollection(const CollectionRow& row);

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Refresh();
  void OnAccounts(const Ref<LinkedSocialAccounts>& reply);
  bool HasRow(SocialLinkKind kind) const;

  std::vector<Ref<SocialLinkInfo>> _accountsList;
  // No answer has come to this showing's first request yet.
  bool _loading = false;
};

}  // namespace orbisk
