// Watchtower_NavigatorTab: the watchtower's search of the map around the player's city for objects of one kind
// and level, page by page, each page sorted by distance from the city; the newest request wins. Rows are made
// anew for every place of the list (see WatchtowerItem).
// Watchtower_DetailInfoTab: what each band of watchtower levels lets the player see, marked where reached.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/navigation/watchtower_navigation.h"
#include "ui/tab.h"

namespace orbisk {

class InfiniteScroll;
class WatchtowerItem;
class WatchtowerItemCity;
class WatchtowerItemGenerator;
class WatchtowerItemMonster;

// The level range asked for at an entry of the level list of a kind.
ObjectLevelRange LevelRangeOf(ELocationType type, int levelIndex);
// The row kind of a kind: 0 a city, 1 an invader, 2 any other place.
int RowKindOf(ELocationType type);
// Objects by ascending distance from `from`; equal distances keep their order.
void SortByDistance(std::vector<Ref<WatchTowerObject>>& objects, const KingdomLocation& from);

class Watchtower_NavigatorTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<Watchtower_NavigatorTab>& members);

  static constexpr int CITY_LEVEL_STEP = 5;
  static constexpr int MAX_CITY_LEVEL = 25;
  static constexpr int MAX_MAP_OBJECT_LEVEL = 6;
  static constexpr float kRowHeight = 270;

  Watchtower_NavigatorTab() = default;
  // A copy has its templates only.
  Watchtower_NavigatorTab(const Watchtower_NavigatorTab& other)
      : Tab(other),
        _infiniteScroll(other._infiniteScroll),
        _itemCity(other._itemCity),
        _itemGenerator(other._itemGenerator),
        _itemMonster(other._itemMonster) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<WatchtowerItemCity> _itemCity;
  engine::Handle<WatchtowerItemGenerator> _itemGenerator;
  engine::Handle<WatchtowerItemMonster> _itemMonster;

  bool IsLoading = false;

  std::string LocationTypeFilterValue() const;
  std::string LocationLevelFilterValue() const;
  const std::vector<std::string>& CurrentLevels() const;
  bool IsCityType() const;
  bool IsEmpty() const noexcept { return !IsLoading && _items.empty(); }
  // Whether the phone's page shows the watchtower's level bands in place of the list.
  bool ShowBonuses = false;
  void ToggleBonuses();
  std::string SearchRangeValue(const std::string& localeID) const;
  std::string SearchResultValue(const std::string& localeID) const;

  void LocationTypeFilterClick();
  void LocationLevelFilterClick();
  void OnLocationTypeFilterChange(int selectedItem);
  void OnLocationLevelFilterChange(int selectedItem);
  void CheckForLoadNextPage();
  void OnScrollChanged(Vector2 offset);
  void OnMarchUpdated(const Ref<MarchInfo>& march);

  // IContentFiller
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_items.size()); }
  int GetItemType(int index) override;

  const std::vector<Ref<WatchTowerObject>>& Items() const noexcept { return _items; }
  std::uint32_t RequestId() const noexcept { return _requestId; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void InitFilters();
  void RequestNextItems();
  void OnReply(std::uint32_t requestId, const Ref<WatchTowerObjects>& reply);
  void RebindItems();
  void ResetPaging();
  void Refresh();
  void RemoveItemAt(const Ref<KingdomLocation>& location);
  KingdomLocation CityLocation() const;

  std::vector<std::string> _locationTypesList, _cityLevels, _levels;
  std::vector<Ref<WatchTowerObject>> _items;
  std::uint32_t _requestId = 0;
  ELocationType _selectedLocationType = ELocationType::Town;
};

struct WatchtowerBonus {
  bool isReached = false;
  std::string levels;
  std::string localeId;
};

// The bonus bands of the watchtower for a watchtower of `level`.
std::vector<WatchtowerBonus> WatchtowerBonuses(std::int32_t level);

class Watchtower_DetailInfoTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Watchtower_DetailInfoTabItem>& members);

  bool LevelIsReached = false;
  std::string Level;
  std::string BonusDescription;

  void Initialize(bool levelIsReached, std::string levels, const std::string& localeIdBonusDescription);
};

class Watchtower_DetailInfoTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Watchtower_DetailInfoTab>& members);

  Watchtower_DetailInfoTab() = default;
  Watchtower_DetailInfoTab(const Watchtower_DetailInfoTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<Watchtower_DetailInfoTabItem> _itemTemplate;

  void PrepareList();

 protected:
  void ActivateCore(const std::any& data) override;
  // Placed inside another screen's page, it fills itself whenever it is shown.
  void OnEnabled() override;

 private:
  std::vector<WatchtowerBonus> _list;
};

}  // namespace orbisk
