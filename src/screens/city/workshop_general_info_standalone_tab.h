// Workshop_GeneralInfoStandaloneTab: the PC workshop's building tab, which also lists every gem kind of the game at
// one chosen level with its bonuses, under the types of their boosts (military, research, economy).
#pragma once

#include <any>
#include <cstdint>
#include <variant>
#include <vector>

#include "core/ref.h"
#include "model/items/boost_value_ex.h"
#include "protocol/messages.h"
#include "screens/city/general_info_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class GenericItemGemWidget;
class InfiniteScroll;
class WorkshopTypeSeparatorItem;

class Workshop_GeneralInfoStandaloneTab : public GeneralInfoTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Workshop_GeneralInfoStandaloneTab>& members);
  using Row = std::variant<BoostType, Ref<GemLevelDescriptor>>;

  Workshop_GeneralInfoStandaloneTab() = default;
  Workshop_GeneralInfoStandaloneTab(const Workshop_GeneralInfoStandaloneTab& other)
      : GeneralInfoTab(other),
        _workshopTypeSeparatorTemplate(other._workshopTypeSeparatorTemplate),
        _gemInfoTemplate(other._gemInfoTemplate),
        _infiniteScroll(other._infiniteScroll) {}

  engine::Handle<WorkshopTypeSeparatorItem> _workshopTypeSeparatorTemplate;
  engine::Handle<GenericItemGemWidget> _gemInfoTemplate;
  engine::Handle<InfiniteScroll> _infiniteScroll;

  // Under each boost type in order, the gem kinds whose first boost is of it, at level index `level`; a kind without
  // that level or without boosts is left out.
  static std::vector<Row> Catalogue(const std::vector<Ref<GemDescriptor>>& gems, std::int32_t level);

  std::int32_t Filter() const noexcept { return _filterLevel; }
  void SetFilter(std::int32_t level);
  bool IsFilter(std::int32_t level) const noexcept { return level == _filterLevel; }
  std::function<void()> FilterClick(const std::string& level);
  const std::vector<Row>& Items() const noexcept { return _items; }
  // The catalogue has a gem at the chosen level.
  bool HaveItems() const noexcept { return !_items.empty(); }

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_items.size()); }
  int GetItemType(int index) override;

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::vector<Row> _items;
  std::int32_t _filterLevel = 0;
  std::vector<Ref<GemDescriptor>> _gemDescriptors;
  bool _gemsRead = false;
};

}  // namespace orbisk
