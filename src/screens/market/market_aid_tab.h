// The market's aid list: the members of the player's alliance under their rank headers, each with a send action
// that opens the resource window for that member, and a search by name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class GenericAllianceMemberWidget;
class AllianceRankItem;

class Market_AidTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Market_AidTab>& members);

  Market_AidTab() = default;
  Market_AidTab(const Market_AidTab& other)
      : AnItemsTab(other), MemberTemplate(other.MemberTemplate), RankTemplate(other.RankTemplate) {}

  engine::Handle<GenericAllianceMemberWidget> MemberTemplate;
  engine::Handle<AllianceRankItem> RankTemplate;
  std::string SearchText;

  bool NotInClan() const;
  bool CanSendCaravan() const;
  // The members are on their way (in an alliance, before the first reply).
  bool IsLoading() const { return !NotInClan() && !_list; }
  // The list, or the search, holds nobody.
  bool NoMembersShown() const { return _list && _shown == 0; }

  void Search();
  void Open(const std::any& data);

  // The members in the order shown, headers left out.
  const std::vector<Ref<UserInfoOnlineStatus>>& ShownMembers() const noexcept { return _shownMembers; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillMembersList(const std::vector<Ref<UserInfoOnlineStatus>>& members);

  std::optional<std::vector<Ref<UserInfoOnlineStatus>>> _list;
  std::vector<Ref<UserInfoOnlineStatus>> _shownMembers;
  size_t _shown = 0;
};

}  // namespace orbisk
