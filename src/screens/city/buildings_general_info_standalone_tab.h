// Buildings_GeneralInfoStandaloneTab: the PC's information tab of a resource building, with a navigator beside it
// that lists the player's resource buildings by type, each with its cells and a free cell to build on.
// TypeBuildingsPanel is one type's row of it, CityCellTypeBuilding one cell of that row: the building's picture and
// level with an arrow while it can be raised (a full one while it is being raised), or a free cell to build on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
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

// What a cell of the navigator offers: its building's information, or a new building.
enum class ButtonType : std::int32_t { ShowInfo = 0, AddNew = 1 };
ORBISK_ENUM_NAMES(ButtonType, ShowInfo, AddNew)

class CityCellTypeBuilding : public BindableBehaviour {
 public:
  static void Describe(engine::Members<CityCellTypeBuilding>& members);

  // The row of `cellData`'s cell; it is the active one when it is the cell of `activeCellData`, of the same type.
  void Init(const BuildingData& cellData, const BuildingData& activeCellData);

  // AddNew for a free cell, ShowInfo for a building.
  ButtonType ButtonState() const;
  IconPreloader::Sprite Icon() const;
  std::string Level() const;
  bool IsActive = false;
  // How many cells the type may still be built on.
  std::string Count() const;
  // Below its last level, and held back by nothing but what it costs.
  bool CanUpgrade() const;
  bool IsCellUpgrading() const;
  bool ShowArrows() const { return CanUpgrade() && !IsCellUpgrading(); }

  void OpenInfo();
  void AddNew();

 private:
  Ref<CityCell> _cell;
  Ref<CityCellId> _cellId;
  BuildingType _buildingType = BuildingType::EmptyBuilding;
};

class TypeBuildingsPanel : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TypeBuildingsPanel>& members);

  void Init(BuildingType type, BuildingData activeCell);

  IconPreloader::Sprite Image() const;
  std::string TypeName() const;
  // The cells of the type's standing buildings, then a free cell for another when there is one.
  Collection BuildingCollection() const;
  // A cell's row, a CityCellTypeBuilding.
  void SetupBuilding(const CollectionRow& row);

 private:
  BuildingType _buildingType = BuildingType::EmptyBuilding;
  std::vector<Ref<CityCellId>> _buildingList;
  Ref<CityCellId> _emptyCell;
  BuildingData _activeCell;
};

}  // namespace orbisk
