// The members of the player's alliance ranked by the points they brought to an alliance ladder event, most first;
// the event screens fetch the contributors and open it. A row opens the member's profile.
#pragma once

#include <any>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class GenericBindableWidget;
class InfiniteScroll;

class AllianceMembersRanking_Tab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<AllianceMembersRanking_Tab>& members);
  AllianceMembersRanking_Tab() = default;
  AllianceMembersRanking_Tab(const AllianceMembersRanking_Tab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate), _infiniteScroll(other._infiniteScroll) {}

  engine::Handle<GenericBindableWidget> _itemTemplate;
  engine::Handle<InfiniteScroll> _infiniteScroll;

  // Sorts the list, most points first, and opens the window with it.
  static void Open(const Ref<AllianceLadderContributorsList>& list);
  static void ShowPlayerInfo(const Ref<UserId>& id);
  static void Sort(std::vector<Ref<AllianceLadderContributorInfo>>& list);

  bool ShowEmpty() const noexcept { return _list.empty(); }
  const std::vector<Ref<AllianceLadderContributorInfo>>& List() const noexcept { return _list; }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_list.size()); }
  int GetItemType(int) override { return 0; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<Ref<AllianceLadderContributorInfo>> _list;
};

}  // namespace orbisk
