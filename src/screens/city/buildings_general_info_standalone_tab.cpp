#include "screens/city/buildings_general_info_standalone_tab.h"

#include <array>

#include "assets/atlas/async_sprite.h"
#include "city/scene/city_root.h"
#include "core/text_format.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/city/city_windows.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

constexpr std::array kResourceOrder = {BuildingType::Villa, BuildingType::Farm, BuildingType::Sawmill,
                                       BuildingType::Mine, BuildingType::Quarry};

bool Stands(const CityCell& cell) {
  return cell.State == BuildingCellState::Normal || cell.State == BuildingCellState::Upgrading;
}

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
    const bool built = std::ranges::any_of(city.Cells(), [type](const Ref<CityCell>& cell) {
      return cell && cell->Building && cell->Building->BuildingType == type;
    });
    if (built || !city.GetAllCellsforBuilding(Game::Data(), type).empty()) _items.push_back(type);
  }
  RebindAll();
}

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
  UpdateItems();
  if (GetContentType() == ContentType::Upgrade) GeneralInfoTab::Update_OnCityCellChanged(cellId, cell);
}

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
  for (std::size_t id = 0; id < cells.size(); ++id)
    if (cells[id] && cells[id]->Building && cells[id]->Building->BuildingType == type && Stands(*cells[id]))
      _buildingList.push_back(IdOf(static_cast<int>(id)));
  const auto free = Game::State().City().GetCellforBuilding(Game::Data(), type);
  _emptyCell = free ? IdOf(*free) : nullptr;
  MakeBindReadyAndRebindAll();
}

IconPreloader::Sprite TypeBuildingsPanel::Image() const { return WidgetServices::Icons().LoadIcon(_buildingType, 1); }

std::string TypeBuildingsPanel::TypeName() const { return LocalizationExt::GetLocalizedName(_buildingType); }

Collection TypeBuildingsPanel::BuildingCollection() const {
  std::vector<Ref<CityCellId>> cells = _buildingList;
  if (_emptyCell) cells.push_back(_emptyCell);
  return Collection::Of(cells, [](const Ref<CityCellId>& a, const Ref<CityCellId>& b) { return a->Id == b->Id; });
}

void TypeBuildingsPanel::SetupBuilding(const CollectionRow& row) {
  const auto* cell = std::any_cast<Ref<CityCellId>>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>{};
  if (!cell || !*cell || !widget) return;
  const auto& found = Game::State().City().GetCell((*cell)->Id);
  const bool built = found && found->Building && Stands(*found);
  const int level = built ? found->Building->Level : 0;
  const auto sprite = WidgetServices::Icons().LoadIcon(_buildingType, std::max(level, 1));
  widget->SetValue("Icon", sprite ? sprite->Name() : std::string("icon_build"));
  widget->SetValue("Level", built ? Format(LocalizationTerms::Get("Level_Short"), level)
                                  : LocalizationTerms::Get("City_NewBuilding"));
  // The shown building alone is marked: the free place that every type's "new" cell offers is the same one.
  widget->SetValue("IsActive",
                   _activeCell.Type == _buildingType && _activeCell.CellId && _activeCell.CellId->Id == (*cell)->Id);
  const Ref<CityCellId> target = *cell;
  const BuildingType type = _buildingType;
  widget->click = [target, type, built] {
    if (built) {
      GeneralInfoTab::Open(*target, -1);
      return;
    }
    if (auto root = engine::Stage::Current().FindObjectOfType<CityRoot>(engine::Inactive::Include))
      root->SetLastPlaceInfo(target->Id, {});
    CityWindows::OpenForConstruction(type);
  };
  widget->MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Buildings_GeneralInfoStandaloneTab)
ORBISK_REGISTER_COMPONENT(orbisk::TypeBuildingsPanel)
