/*
 * Fills the navigator on three nested levels: the tab lists building types, a TypeBuildingsPanel
 * lists one type's cells, and a CityCellTypeBuilding answers for one cell. SetupBuildings and
 * SetupBuilding hand each row its type or cell together with the cell the tab shows, so that the
 * lowest level can mark it. Both row classes keep what Init gave them and rebind at its end. A
 * change in the city makes the tab rebuild its type list and rebind, and a cell's actions lead to
 * the building's information or to the construction window.
 */
#include "screens/city/buildings_general_info_standalone_tab.h"

#include <array>

#include "assets/atlas/async_sprite.h"
#include "city/scene/city_root.h"
#include "core/text_format.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirement.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/city/city_windows.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// UpdateItems walks this array, so it decides both which types can get a row and their order.
constexpr std::array kResourceOrder = {BuildingType::Villa, BuildingType::Farm, BuildingType::Sawmill,
                                       BuildingType::Mine, BuildingType::Quarry};

// Stricter than the test in UpdateItems, which asks only for a building: a type whose sole
// building is in another state still gets its row, but that building is not listed in it.
bool Stands(const CityCell& cell) {
  return cell.State == BuildingCellState::Normal || cell.State == BuildingCellState::Upgrading;
}

LocalTicks Now() { return Game::TimeSource().Now(); }

// Each call makes a new object, so two ids of one cell must be compared by their Id, not by
// reference.
Ref<CityCellId> IdOf(int id) {
  auto cell = MakeRef<CityCellId>();
  cell->Id = id;
  return cell;
}

}  // namespace

void Buildings_GeneralInfoStandaloneTab::Describe(engine::Members<Buildings_GeneralInfoStandaloneTab>& members) {
  members.Base<GeneralInfoTab>()
      .Property("Filter", &Buildings_GeneralInfoStandaloneTab::Filter, &Buildings_GeneralInfoStandaloneTab::SetFilter)
      .ForCode()
      .Property("TypeCollection", &Buildings_GeneralInfoStandaloneTab::TypeCollection)
      .Action("SetupBuildings", &Buildings_GeneralInfoStandaloneTab::SetupBuildings);
}

void Buildings_GeneralInfoStandaloneTab::SetFilter(int level) {
  _filterLevel = level;
  UpdateItems();
}

void Buildings_GeneralInfoStandaloneTab::UpdateItems() {
  _items.clear();
  const auto& city = Game::State().City();
  for (const BuildingType type : kResourceOrder) {
    // Entries of the cell list may be null, and a cell may have no building; both are passed over.
    const bool built = std::ranges::any_of(city.Cells(), [type](const Ref<CityCell>& cell) {
      return cell && cell->Building && cell->Building->BuildingType == type;
    });
    // The search for free cells runs only for a type without a building, since one building is
    // enough for a row.
    if (built || !city.GetAllCellsforBuilding(Game::Data(), type).empty()) _items.push_back(type);
  }
  RebindAll();
}

// The list is filled before the base class activates, so whatever is bound from there on reads the
// current types.
void Buildings_GeneralInfoStandaloneTab::ActivateCore(const std::any& data) {
  UpdateItems();
  GeneralInfoTab::ActivateCore(data);
  // The upgrade content listens already; every other content follows the city for the navigator.
  if (GetContentType() != ContentType::Upgrade)
    Game::State().City().ListenCityCellChange(
        Activation(),
        [this](const Ref<CityCellId>& id, const Ref<CityCell>& cell) { Update_OnCityCellChanged(id, cell); });
}

void Buildings_GeneralInfoStandaloneTab::Update_OnCityCellChanged(const Ref<CityCellId>& cellId,
                                                                  const Ref<CityCell>& cell) {
  // The whole list is rebuilt whichever cell changed, because types can share a free place: when a
  // mine takes the last one, a quarry that was never built loses its row.
  UpdateItems();
  // Whatever the content: a new building's or a research's requirements may have grown with another building.
  GeneralInfoTab::Update_OnCityCellChanged(cellId, cell);
}

// The pointer form of any_cast gives null for an element of another type instead of throwing, so
// such a row, or one without a panel, is left untouched.
void Buildings_GeneralInfoStandaloneTab::SetupBuildings(const CollectionRow& row) {
  const auto* type = std::any_cast<BuildingType>(&row.element);
  auto panel = row.row ? row.row->GetComponent<TypeBuildingsPanel>() : engine::Handle<TypeBuildingsPanel>{};
  if (type && panel) panel->Init(*type, BuildingData{GetBuildingType(), CellId()});
}

void TypeBuildingsPanel::Describe(engine::Members<TypeBuildingsPanel>& members) {
  members.Property("Image", &TypeBuildingsPanel::Image)
      .Property("TypeName", &TypeBuildingsPanel::TypeName)
      .Property("BuildingCollection", &TypeBuildingsPanel::BuildingCollection)
      .Action("SetupBuilding", &TypeBuildingsPanel::SetupBuilding);
}

void TypeBuildingsPanel::Init(BuildingType type, BuildingData activeCell) {
  _buildingType = type;
  _activeCell = std::move(activeCell);
  _buildingList.clear();
  const auto& cells = Game::State().City().Cells();
  // A cell's id is its index in the city's list, hence the counting loop; null entries still use
  // up a number.
  for (std::size_t id = 0; id < cells.size(); ++id)
    if (cells[id] && cells[id]->Building && cells[id]->Building->BuildingType == type && Stands(*cells[id]))
      _buildingList.push_back(IdOf(static_cast<int>(id)));
  // The test is for a result, not for its value, so place 0 counts as a free cell.
  const auto free = Game::State().City().GetCellforBuilding(Game::Data(), type);
  _emptyCell = free ? IdOf(*free) : nullptr;
  // Comes last because the bound properties read the fields set above.
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite TypeBuildingsPanel::Image() const { return WidgetServices::Icons().LoadIcon(_buildingType, 1); }

std::string TypeBuildingsPanel::TypeName() const { return LocalizationExt::GetLocalizedName(_buildingType); }

Collection TypeBuildingsPanel::BuildingCollection() const {
  // A copy, so that the free cell is not added to _buildingList again at each reading: buildings
  // on 3 and 7 with 9 free always give 3, 7, 9.
  std::vector<Ref<CityCellId>> cells = _buildingList;
  if (_emptyCell) cells.push_back(_emptyCell);
  return Collection::Of(cells, [](const Ref<CityCellId>& a, const Ref<CityCellId>& b) { return a->Id == b->Id; });
}

void TypeBuildingsPanel::SetupBuilding(const CollectionRow& row) {
  const auto* cell = std::any_cast<Ref<CityCellId>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<CityCellTypeBuilding>() : engine::Handle<CityCellTypeBuilding>{};
  // The type comes from the panel, as a free cell has none of its own to tell.
  if (cell && *cell && widget) widget->Init(BuildingData{_buildingType, *cell}, _activeCell);
}

void CityCellTypeBuilding::Describe(engine::Members<CityCellTypeBuilding>& members) {
  using Self = CityCellTypeBuilding;
  members.Property("ButtonState", &Self::ButtonState)
      .Property("Icon", &Self::Icon)
      .Property("Level", &Self::Level)
      .Property("IsActive", &Self::IsActive)
      .Property("Count", &Self::Count)
      .ForCode()
      .Property("CanUpgrade", &Self::CanUpgrade)
      .ForCode()
      .Property("IsCellUpgrading", &Self::IsCellUpgrading)
      .Property("ShowArrows", &Self::ShowArrows)
      .Action("OpenInfo", &Self::OpenInfo)
      .Action("AddNew", &Self::AddNew);
}

void CityCellTypeBuilding::Init(const BuildingData& cellData, const BuildingData& activeCellData) {
  _buildingType = cellData.Type;
  _cellId = cellData.CellId;
  // Without an id the cell stays null, which ButtonState reads as AddNew.
  _cell = _cellId ? Game::State().City().GetCell(_cellId->Id) : nullptr;
  // The free place that every type's "new" cell offers is the same one: only the shown building is marked.
  IsActive = activeCellData.Type == _buildingType && activeCellData.CellId && _cellId &&
             activeCellData.CellId->Id == _cellId->Id;
  MakeBindReadyAndRebindAll();
}

ButtonType CityCellTypeBuilding::ButtonState() const {
  // ShowInfo guarantees both a cell and a building; Icon, Level and CanUpgrade dereference them on
  // the strength of this answer alone.
  return _cell && _cell->State != BuildingCellState::EmptyCell && _cell->Building ? ButtonType::ShowInfo
                                                                                  : ButtonType::AddNew;
}

IconPreloader::Sprite CityCellTypeBuilding::Icon() const {
  const int level = ButtonState() == ButtonType::ShowInfo ? _cell->Building->Level : 1;
  // Level 1 is the lowest picture asked for, so a building still at level 0 shows that one.
  return WidgetServices::Icons().LoadIcon(_buildingType, std::max(level, 1));
}

std::string CityCellTypeBuilding::Level() const {
  if (ButtonState() == ButtonType::AddNew) return LocalizationTerms::Get("City_NewBuilding");
  return Format(LocalizationTerms::Get("Level_Short"), _cell->Building->Level);
}

std::string CityCellTypeBuilding::Count() const {
  // Counted for the type at each reading, so all cells of one type give the same number.
  return std::to_string(Game::State().City().GetAllCellsforBuilding(Game::Data(), _buildingType).size());
}

bool CityCellTypeBuilding::IsCellUpgrading() const { return _cell && _cell->State == BuildingCellState::Upgrading; }

bool CityCellTypeBuilding::CanUpgrade() const {
  if (ButtonState() != ButtonType::ShowInfo) return false;
  const auto level = _cell->Building->Level;
  // Leaves before asking for a level that does not exist: with a maximum of 5, a building at 4 is
  // checked for level 5, one at 5 is not checked.
  if (level >= Game::Data().GetMaxLevel(_buildingType)) return false;
  const auto result = Game::Requirements().ValidateBuildingRequirements(_buildingType, level + 1, Now());
  // What it costs does not hide the arrow; a building still to raise first does.
  return std::ranges::none_of(result.FailedRequirements(), [](const RequirementPtr& failed) {
    // Failed requirements of every other kind are ignored, so one missing building hides the arrow
    // however many others are met.
    return dynamic_cast<const BuildingRequirement*>(failed.get()) != nullptr;
  });
}

void CityCellTypeBuilding::OpenInfo() {
  if (ButtonState() == ButtonType::ShowInfo && _cellId) GeneralInfoTab::Open(*_cellId, -1);
}

void CityCellTypeBuilding::AddNew() {
  if (!_cellId) return;
  // The place is noted on the city root before the window opens, so that the construction list can
  // tell where the build goes. An inactive root is found too; without one the window opens all the
  // same.
  if (auto root = engine::Stage::Current().FindObjectOfType<CityRoot>(engine::Inactive::Include))
    root->SetLastPlaceInfo(_cellId->Id, {});
  CityWindows::OpenForConstruction(_buildingType);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Buildings_GeneralInfoStandaloneTab)
ORBISK_REGISTER_COMPONENT(orbisk::TypeBuildingsPanel)
ORBISK_REGISTER_COMPONENT(orbisk::CityCellTypeBuilding)
