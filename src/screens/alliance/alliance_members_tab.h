// The members of an alliance, the player's own or another, in five rank groups
// (chief, generals, ensigns, warriors, rookies), each under its header even
// when empty and ordered by influence, with their online marks and role
// pictograms. A member row of the player's own alliance opens the member menu
// (rank and roles, expulsion).
#pragma once

#include <any>
#include <map>
#include <variant>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class AllianceRankItem;
class GenericAllianceMemberWidget;
class InfiniteScroll;

class Alliance_MembershipTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Alliance_MembershipTab>& members);
  // A rank header or a member.
  using Entry = std::variant<AllianceMemberRank, Ref<UserInfoOnlineStatus>>;

  Alliance_MembershipTab() = default;
  Alliance_MembershipTab(const Alliance_MembershipTab& other)
      : AnItemsTab(other),
        _infiniteScroll(other._infiniteScroll),
        MemberTemplate(other.MemberTemplate),
        RankTemplate(other.RankTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<GenericAllianceMemberWidget> MemberTemplate;
  engine::Handle<AllianceRankItem> RankTemplate;

  static void Open(const Ref<AllianceInfo>& info);

  const std::map<int, Entry>& Data() const noexcept { return _data; }
  bool ShowLoading() const noexcept { return _loading; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_data.size()); }
  int GetItemType(int index) override;

  // The list's entries from the members: every listed rank's header, then its
  // members.
  static std::map<int, Entry> Listed(const std::vector<Ref<UserInfoOnlineStatus>>& members);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void OnMembersInfoChanged(const Ref<AllianceMembersList>& list);

  bool _isMyAlliance = false;
  bool _loading = false;
  std::map<int, Entry> _data;
};

}  // namespace orbisk
