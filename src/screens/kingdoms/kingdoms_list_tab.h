// The list of every kingdom the server reports, a row each, in the map of all kingdoms. A row opens the kingdom's
// popup with the reasons that would block a move there.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceBannerWidget;
class InfiniteScroll;

// One kingdom: its name, top alliance, influence, population and age.
class GenericKingdomInfoWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericKingdomInfoWidget>& members);

  engine::Handle<GenericAllianceBannerWidget> bannerWidget;

  void Init(Ref<KingdomInfoCropped> kingdomInfo);
  void ShowKingdomInfo();

  bool ShowTopAlliance() const;
  std::string TopAllianceName() const;
  Ref<AllianceInfoCropped> TopAllianceInfo() const;
  Ref<AllianceBanner> TopAllianceBanner() const;
  std::string KingdomName() const;
  std::string AvgInfluence() const;
  std::string KingdomPopulation() const;
  bool ShowCreatedDate() const;
  std::string CreatedDate() const;
  const Ref<KingdomInfoCropped>& KingdomInfo() const noexcept { return _kingdomInfo; }

 private:
  Ref<KingdomInfoCropped> _kingdomInfo;
};

class KingdomsListTab : public Tab, public IContentFiller {
 public:
  static constexpr float kRowHeight = 220;
  static void Describe(engine::Members<KingdomsListTab>& members);

  engine::Handle<InfiniteScroll> _infiniteScroll;
  // Where the rows go: the list's content.
  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericKingdomInfoWidget> _itemTemplate;

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_kingdomsList.size()); }
  int GetItemType(int) override { return 0; }

  bool IsLoading() const noexcept { return _loading; }
  bool ShowEmpty() const noexcept { return !_loading && _kingdomsList.empty(); }
  const std::vector<Ref<KingdomInfoCropped>>& Kingdoms() const noexcept { return _kingdomsList; }

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  std::vector<Ref<KingdomInfoCropped>> _kingdomsList;
  bool _loading = false;
};

}  // namespace orbisk
