// Kingdom_MarkersTab: the player's map markers, filtered by colour, with their count against the limit; each row
// goes to its cell, edits or deletes its marker, or (opened to pick one) hands its cell to the caller.
// Kingdom_MarkersTabItem: one row; it shows the object on the marked cell, asking the server for cells outside the
// area the map follows.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "core/ref.h"
#include "gamedata/geometry/map_point.h"
#include "model/icons/icon_preloader.h"
#include "state/map/map_bookmark_manager.h"
#include "ui/tab.h"

namespace orbisk {

class MarkerTypeItem;

// How many markers the player may keep: the boost's current value.
std::int32_t MaxBookmarkCount();
// The marker count against the limit, "3/10"; red once the limit is reached.
std::string BookmarkCountText();

class Kingdom_MarkersTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Kingdom_MarkersTabItem>& members);

  Kingdom_MarkersTabItem() = default;
  // A copy has no marker.
  Kingdom_MarkersTabItem(const Kingdom_MarkersTabItem& other) : BindableBehaviour(other) {}

  bool InSelectMode = false;

  void Init(const Lifetime& lifetime, const Ref<Bookmark>& bookmark, bool selectMode,
            std::function<void(MapPoint)> onSelect);

  KingdomMarkerType Type() const noexcept { return _marker ? _marker->Index : KingdomMarkerType::Red; }
  IconPreloader::Sprite Icon() const;
  std::string Comment() const;
  std::string Location() const;

  void MoveToMarker();
  void EditMarker();
  void RemoveMarker();
  void SelectMarker();

  const Ref<Bookmark>& Marker() const noexcept { return _marker; }

 private:
  void InitCellObject(const Ref<KingdomCellObjectRpc>& cellObject, const Lifetime& lifetime);

  Ref<Bookmark> _marker;
  Ref<KingdomCellObjectRpc> _markerCellObject;
  std::function<void(MapPoint)> _onSelect;
};

class Kingdom_MarkersTab : public Tab {
 public:
  static void Describe(engine::Members<Kingdom_MarkersTab>& members);

  Kingdom_MarkersTab() = default;
  // A copy has its templates only.
  Kingdom_MarkersTab(const Kingdom_MarkersTab& other)
      : Tab(other),
        _markerItemTemplate(other._markerItemTemplate),
        _itemsContainer(other._itemsContainer),
        _filterContainer(other._filterContainer),
        _filterItemTemplate(other._filterItemTemplate) {}

  engine::Handle<Kingdom_MarkersTabItem> _markerItemTemplate;
  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _filterContainer;
  engine::Handle<MarkerTypeItem> _filterItemTemplate;

  bool SelectAll() const;
  void SetSelectAll(bool value);
  bool HasAny() const noexcept { return !_items.empty(); }
  std::string CurrentLandmarkAmount() const { return BookmarkCountText(); }
  std::int32_t MaxBookmarkCount() const { return orbisk::MaxBookmarkCount(); }
  std::int32_t BookmarkCount() const;
  bool SelectMode() const noexcept { return _selectMode; }

  void OpenShop();

  // The rows shown, by cell, and the filter toggles; for tests.
  const std::unordered_map<MapPoint, engine::Handle<Kingdom_MarkersTabItem>>& Items() const noexcept { return _items; }
  engine::Handle<MarkerTypeItem> Filter(KingdomMarkerType type) const;

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  void SetupFilters();
  void FilterStateChanged_UpdateState();
  void UpdateState();
  bool FilterSelected(KingdomMarkerType type) const;
  void AddItem(const Ref<Bookmark>& bookmark, std::ptrdiff_t index);
  // Destroys the row of the cell; its place among its siblings, or -1 when none was shown.
  std::ptrdiff_t RemoveItem(MapPoint cell);
  void RaiseCounts();

  std::unordered_map<MapPoint, engine::Handle<Kingdom_MarkersTabItem>> _items;
  std::map<KingdomMarkerType, engine::Handle<MarkerTypeItem>> _filterItems;
  bool _selectInProcess = false;
  bool _selectMode = false;
  std::function<void(MapPoint)> _onSelect;
};

}  // namespace orbisk
