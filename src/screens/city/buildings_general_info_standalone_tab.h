// Buildings_GeneralInfoStandaloneTab: the PC's information tab of a resource building, with a navigator beside it
// that lists the player's resource buildings by type, each with its cells and a free cell to build on.
// TypeBuildingsPanel is one type's row of it.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "screens/city/general_info_tab.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

// A building type and the cell the tab shows.
struct BuildingData {
  BuildingType Type = BuildingType::EmptyBuilding;
  Ref<CityCellId> CellId;
};

class Buildings_GeneralInfoStandaloneTab : public GeneralInfoTab {
 public:
  static void Describe(engine::Members<Buildings_GeneralInfoStandaloneTab>& members);

  int Filter() const noexcept { return _filterLevel; }
  void SetFilter(int level);
  Collection TypeCollection() const { return Collection::Of(_items); }
  const std::vector<BuildingType>& Items() const noexcept { return _items; }
  void SetupBuildings(const CollectionRow& row);
  // The resource types the city has or could build, always in the order villa, farm, sawmill, mine, quarry.
  void UpdateItems();

 protected:
  void ActivateCore(const std::any& data) override;
  void Update_OnCityCellChanged(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell) override;

 private:
  std::vector<BuildingType> _items;
  int _filterLevel = 0;
};

class TypeBuildingsPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TypeBuildingsPanel>& members);

  void Init(BuildingType type, BuildingData activeCell);

  IconPreloader::Sprite Image() const;
  std::string TypeName() const;
  // The cells of the type's standing buildings, then a free cell for another when there is one.
  Collection BuildingCollection() const;
  // A cell's row: "Icon" (a sprite name), "Level", "IsActive"; a tap opens the building, or builds on a free cell.
  void SetupBuilding(const CollectionRow& row);

 private:
  BuildingType _buildingType = BuildingType::EmptyBuilding;
  std::vector<Ref<CityCellId>> _buildingList;
  Ref<CityCellId> _emptyCell;
  BuildingData _activeCell;
};

}  // namespace orbisk
