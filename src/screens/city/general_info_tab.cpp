/*
 * Whatever the window is opened with is reduced to one of three modes: a new building, a built
 * cell or a research. ActivateCore sets the mode, the object's id and _nextLevel, from which the
 * order panel, the boosts and most bound properties are derived. For a cell or a research a state
 * check then picks the timer, the order or the max-level view, and a listener is added whose
 * Update_ handler repeats these steps when the state changes. The bindings read plain fields, so
 * each path sets the fields first and calls RebindAll afterwards.
 */
#include "screens/city/general_info_tab.h"

#include "core/text_format.h"
#include "engine/motion/particle_emitter.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/city_descriptor.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/city/city_screens_host.h"
#include "screens/city/city_windows.h"
#include "screens/city/upgrade_boosts_panel.h"
#include "screens/city/upgrade_panel.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/city_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

LocalTicks Now() { return Game::TimeSource().Now(); }

// An upgrading building still counts as standing, but one under deconstruction does not. A second
// hospital that is already coming down therefore does not help to reach the two that DemolishState
// asks for.
bool Stands(const CityCell& cell) {
  return cell.State == BuildingCellState::Normal || cell.State == BuildingCellState::Upgrading;
}

std::size_t StandingCount(BuildingType type) {
  std::size_t count = 0;
  for (const auto& cell : Game::State().City().Cells())
    if (cell && cell->Building && cell->Building->BuildingType == type && Stands(*cell)) ++count;
  return count;
}

}  // namespace

void GeneralInfoTab::Describe(engine::Members<GeneralInfoTab>& members) {
  members.Base<Tab>()
      .Field("_upgradePanel", &GeneralInfoTab::_upgradePanel)
      .Field("_boostsPanel", &GeneralInfoTab::_boostsPanel)
      .Field("_upgradeTimer", &GeneralInfoTab::_upgradeTimer)
      .Field("_splashEffect", &GeneralInfoTab::_splashEffect)
      .ForCode()
      .Field("_scroll", &GeneralInfoTab::_scroll)
      .ForCode()
      .Property("Icon", &GeneralInfoTab::Icon)
      .Property("CanUpgradeByGold", &GeneralInfoTab::CanUpgradeByGold)
      .ForCode()
      .Property("Description", &GeneralInfoTab::Description)
      .Property("LevelText", &GeneralInfoTab::LevelText)
      .Property("LevelOnlyText", &GeneralInfoTab::LevelOnlyText)
      .ForCode()
      .Property("Progress", &GeneralInfoTab::Progress)
      .Property("RewardsPanelTitle", &GeneralInfoTab::RewardsPanelTitle)
      .Property("SliderLevel", &GeneralInfoTab::SliderLevel)
      .ForCode()
      .Property("SliderMaxLevel", &GeneralInfoTab::SliderMaxLevel)
      .ForCode()
      .Property("SliderFill", &GeneralInfoTab::SliderFill)
      .ForCode()
      .Property("IsDestroyingRightNow", &GeneralInfoTab::IsDestroyingRightNow)
      .ForCode()
      .Property("IsBuilded", &GeneralInfoTab::IsBuilded)
      .Property("DemolishState", &GeneralInfoTab::DemolishState)
      .Property("InfoWindowState", &GeneralInfoTab::InfoWindowState)
      .ForCode()
      .Property("WindowContentType", &GeneralInfoTab::WindowContentType)
      .ForCode()
      .Property("IsMaxLevel", &GeneralInfoTab::IsMaxLevel)
      .ForCode()
      .Property("IsTimerShown", &GeneralInfoTab::IsTimerShown)
      .Property("IsOrderShown", &GeneralInfoTab::IsOrderShown)
      .Property("CanDemolish",
                [](const GeneralInfoTab& tab) { return tab.DemolishState() == DemolishAvailability::Visible; })
      .ForCode()
      .Action("DestroyBuilding", &GeneralInfoTab::DestroyBuilding);
}

void GeneralInfoTab::Open(BuildingType buildingType) {
  const auto cell = Game::State().City().GetCellId(buildingType);
  if (!cell) return;
  auto id = MakeRef<CityCellId>();
  id->Id = *cell;
  // A requirement level of -1 switches off the automatic closing in
  // NeedGoBackInUIHistoryByDependenceBranch.
  Open(*id, -1);
}

void GeneralInfoTab::Open(const CityCellId& cellId, int requirementObjectLevel) {
  const auto& cell = Game::State().City().GetCell(cellId.Id);
  // A missing cell or one without a building is still given a window, the one for EmptyBuilding;
  // ActivateCore then decides what to do with such a cell.
  const auto type = cell && cell->Building ? cell->Building->BuildingType : BuildingType::EmptyBuilding;
  WidgetServices::OpenTab(
      CityWindows::GetBuildingWindow(type), 0,
      TabUpgradeData{.id = MakeRef<CityCellId>(cellId), .requirementObjectLevel = requirementObjectLevel});
}

void GeneralInfoTab::Open(const std::string& researchId, int requirementObjectLevel) {
  auto id = MakeRef<ResearchId>();
  id->Id = researchId;
  // Buildings may have windows of their own by type, while a research opens in the general one.
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0,
                          TabUpgradeData{.id = id, .requirementObjectLevel = requirementObjectLevel});
}

void GeneralInfoTab::OpenForConstruction(BuildingType buildingType) { CityWindows::OpenForConstruction(buildingType); }

void GeneralInfoTab::DestroyBuilding() {
  // The popup casts its data to a plain CityCellId, so the cell is passed by value and not as the
  // Ref held here.
  if (_buildingCellId) WidgetServices::OpenPopup(PopupId::DestroyBuildingPopup, *_buildingCellId);
}

// A building type is handled first and returns early. The other forms of data are reduced to `id`,
// a Ref to a cell or to a research, so that one branch for each kind is enough below.
void GeneralInfoTab::ActivateCore(const std::any& data) {
  if (_scroll) _scroll->SetVerticalNormalizedPosition(1.0f);
  if (const auto* type = std::any_cast<BuildingType>(&data)) {
    _contentType = ContentType::Build;
    _windowState = WindowState::Usual;
    // _nextLevel is always one above the level the object has; a building not yet ordered has
    // level 0, so its next level is 1.
    _nextLevel = 1;
    _buildingType = *type;
    _requirementObjectLevel = -1;
    if (_upgradePanel) _upgradePanel->SetUpButtons(*type);
    ShowBuildingRequirements();
    SetTitle(LocalizationExt::GetLocalizedName(*type));
    const auto free = Game::State().City().GetCellforBuilding(Game::Data(), *type);
    // The id stays null when no cell is found for the type, and DestroyBuilding and the cell
    // handler both check for that.
    _buildingCellId = nullptr;
    if (free) {
      _buildingCellId = MakeRef<CityCellId>();
      _buildingCellId->Id = *free;
    }
    RebindAll();
    return;
  }
  std::any id = data;
  _requirementObjectLevel = -1;
  if (const auto* tapped = std::any_cast<BuildingWindowData>(&data)) {
    auto cell = MakeRef<CityCellId>();
    cell->Id = tapped->placeId;
    id = cell;
  }
  if (const auto* upgrade = std::any_cast<TabUpgradeData>(&data)) {
    _requirementObjectLevel = upgrade->requirementObjectLevel;
    // The visit stores the Ref held by the variant, not the variant itself. std::any_cast matches
    // exact types only, so the branches below would not recognise a variant.
    std::visit([&](const auto& value) { id = value; }, upgrade->id);
  }
  if (const auto* cellId = std::any_cast<Ref<CityCellId>>(&id); cellId && *cellId) {
    const auto& cell = Game::State().City().GetCell((*cellId)->Id);
    // An empty cell has no building to show, so the tab steps back before it takes over any of the
    // cell's data.
    if (!cell || cell->State == BuildingCellState::EmptyCell) {
      GoBack();
      return;
    }
    // When the building already has the level a requirement asked for, the window is told to close
    // here, before the mode changes or a listener is added.
    if (!cell->Building || NeedGoBackInUIHistoryByDependenceBranch(cell->Building->Level)) return;
    _contentType = ContentType::Upgrade;
    _buildingType = cell->Building->BuildingType;
    _buildingCellId = *cellId;
    _nextLevel = cell->Building->Level + 1;
    if (_upgradePanel) _upgradePanel->SetUpButtons(**cellId);
    // The check reads _buildingCellId, _buildingType and _nextLevel, so it must come after all
    // three are set.
    CheckBuildingState();
    SetTitle(LocalizationExt::GetLocalizedName(_buildingType));
    // The listener hears of every changed cell, not only the one shown, because another building's
    // new level can alter what this one's requirements look like.
    Game::State().City().ListenCityCellChange(
        Activation(),
        [this](const Ref<CityCellId>& changed, const Ref<CityCell>& now) { Update_OnCityCellChanged(changed, now); });
    return;
  }
  if (const auto* researchId = std::any_cast<Ref<ResearchId>>(&id); researchId && *researchId) {
    const auto& research = Game::State().ResearchLab().GetResearch((*researchId)->Id.Value());
    // A research without an entry in the player's state counts as level 0, so the tab offers its
    // level 1.
    const int level = research && research->Research ? research->Research->Level : 0;
    if (NeedGoBackInUIHistoryByDependenceBranch(level)) return;
    _buildingType = BuildingType::EmptyBuilding;
    _contentType = ContentType::Research;
    _researchId = (*researchId)->Id.Value();
    _nextLevel = level + 1;
    if (_upgradePanel) _upgradePanel->SetUpButtons(**researchId);
    CheckResearchState();
    SetTitle(LocalizationExt::GetLocalizedName(Game::Data().GetDescriptorForResearch(_researchId)));
    Game::State().ResearchLab().ListenResearchesChange(
        Activation(), [this](const Ref<ResearchInfo>& info) { Update_OnResearchesChanged(info); });
  }
}

// These are the five exact types that ActivateCore understands; a new form of data has to be added
// in both places.
bool GeneralInfoTab::AvailableToShow(const std::any& data) const {
  return std::any_cast<BuildingType>(&data) || std::any_cast<BuildingWindowData>(&data) ||
         std::any_cast<TabUpgradeData>(&data) || std::any_cast<Ref<CityCellId>>(&data) ||
         std::any_cast<Ref<ResearchId>>(&data);
}

int GeneralInfoTab::MaxLevel() const {
  return _contentType == ContentType::Research ? Game::Data().GetMaxLevel(_researchId)
                                               : Game::Data().GetMaxLevel(_buildingType);
}

// At the maximum the caller passes the top level and the panel gets the rows alone, as there is no
// further level whose XP and influence could be promised. Otherwise `level` is the one being
// ordered or built, and a missing descriptor counts as zero for both.
void GeneralInfoTab::FillBuildingBoosts(int level, bool isMaxLevel) {
  if (!_boostsPanel) return;
  const auto rows =
      UpgradeBoostRows::GetUpgradeBoostValueList(Game::Data(), _buildingType, level, isMaxLevel, _nextLevel);
  if (isMaxLevel) {
    _boostsPanel->Initialize(rows);
    return;
  }
  const auto descriptor = Game::Data().GetDescriptorForBuilding(_buildingType, level);
  _boostsPanel->Initialize(rows, descriptor ? descriptor->XP : 0, descriptor ? descriptor->Influence : 0);
}

void GeneralInfoTab::FillResearchBoosts(int level, bool isMaxLevel) {
  if (!_boostsPanel) return;
  const auto rows = UpgradeBoostRows::GetUpgradeResearchValueList(Game::Data(), _researchId, level, isMaxLevel);
  if (isMaxLevel) {
    _boostsPanel->Initialize(rows);
    return;
  }
  const auto descriptor = Game::Data().GetDescriptorForResearch(_researchId, level);
  _boostsPanel->Initialize(rows, descriptor->XP, descriptor->Influence);
}

void GeneralInfoTab::ShowBuildingRequirements() {
  const int top = Game::Data().GetMaxLevel(_buildingType);
  // With a top level of 10, a building of level 9 has _nextLevel 10 and still gets an order; at
  // level 10 _nextLevel is 11 and the max-level view appears.
  if (top < _nextLevel) {
    _windowState = WindowState::MaxLevel;
    RebindAll();
    FillBuildingBoosts(top, true);
    return;
  }
  if (_upgradePanel)
    _upgradePanel->ShowRequirements(Game::Requirements().ValidateBuildingRequirements(_buildingType, _nextLevel, Now()),
                                    _nextLevel);
  FillBuildingBoosts(_nextLevel, false);
}

// Needs a set _buildingCellId and an existing cell. A running timer takes the place of the order:
// an upgrade also shows the boosts of the level being built, a demolition leaves the boosts panel
// alone. A cell in one of these states without a timer id is shown like an idle one.
void GeneralInfoTab::CheckBuildingState() {
  const auto& cell = Game::State().City().GetCell(_buildingCellId->Id);
  if (cell->State == BuildingCellState::Upgrading && cell->TimerId) {
    InitializeTimer(*cell->TimerId, true);
    FillBuildingBoosts(_nextLevel, false);
    return;
  }
  if (cell->State == BuildingCellState::Deconstructing && cell->TimerId) {
    InitializeTimer(*cell->TimerId, false);
    return;
  }
  UpdateContent();
}

void GeneralInfoTab::CheckResearchState() {
  const auto& research = Game::State().ResearchLab().GetResearch(_researchId);
  // A research cannot be demolished, so an upgrade is the only timer to look for.
  if (research && research->State == ResearchState::ResearchUpgrading && research->TimerId) {
    InitializeTimer(*research->TimerId, true);
    FillResearchBoosts(_nextLevel, false);
    return;
  }
  UpdateContent();
}

void GeneralInfoTab::UpdateContent() {
  // Reset first, since the state may still be Upgrading or MaxLevel from before and the code below
  // only ever sets MaxLevel.
  _windowState = WindowState::Usual;
  if (_contentType == ContentType::Research) {
    const int top = Game::Data().GetMaxLevel(_researchId);
    if (top < _nextLevel) {
      _windowState = WindowState::MaxLevel;
      RebindAll();
      FillResearchBoosts(top, true);
      return;
    }
    if (_upgradePanel)
      _upgradePanel->ShowRequirements(Game::Requirements().ValidateResearchRequirement(_researchId, _nextLevel, Now()),
                                      _nextLevel);
    FillResearchBoosts(_nextLevel, false);
  } else if (_contentType == ContentType::Upgrade) {
    ShowBuildingRequirements();
  }
  RebindAll();
}

void GeneralInfoTab::InitializeTimer(const TimerId& timerId, bool upgrading) {
  _windowState = upgrading ? WindowState::Upgrading : WindowState::Destroying;
  if (_upgradeTimer) {
    _upgradeTimer->Initialize(timerId);
    // Set on each call, because the same widget serves both directions: plain for an upgrade,
    // inverse for a demolition.
    _upgradeTimer->SetInverse(!upgrading);
  }
  RebindAll();
}

// True means that the goal is reached and the caller must stop at once. With a required level of
// 5, a current level of 4 goes on, while 5 or more closes the window. A required level below 1
// means the tab was not opened for a requirement, so it stays.
bool GeneralInfoTab::NeedGoBackInUIHistoryByDependenceBranch(int currentObjectLevel) {
  if (_requirementObjectLevel < 1 || currentObjectLevel < _requirementObjectLevel) return false;
  if (GenericWindow* window = ParentWindow()) window->CloseSelf();
  return true;
}

// Only the requirements are checked anew here, since the level, the window state and the boosts of
// the shown object do not depend on other cells or researches. At the maximum there is no next
// level to validate.
void GeneralInfoTab::RevalidateRequirements() {
  if (_windowState == WindowState::MaxLevel || !_upgradePanel) return;
  if (_contentType == ContentType::Research)
    _upgradePanel->ShowRequirements(Game::Requirements().ValidateResearchRequirement(_researchId, _nextLevel, Now()),
                                    _nextLevel);
  else
    _upgradePanel->ShowRequirements(Game::Requirements().ValidateBuildingRequirements(_buildingType, _nextLevel, Now()),
                                    _nextLevel);
}

void GeneralInfoTab::Update_OnCityCellChanged(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell) {
  if (!cellId || !cell) return;
  if (!_buildingCellId || cellId->Id != _buildingCellId->Id) {
    RevalidateRequirements();
    return;
  }
  // A finished demolition arrives as an empty cell, and the tab then leaves by itself.
  if (cell->State == BuildingCellState::EmptyCell) {
    GoBack();
    return;
  }
  if (cell->State == BuildingCellState::Normal) {
    if (!cell->Building || NeedGoBackInUIHistoryByDependenceBranch(cell->Building->Level)) return;
    // The level may have risen, so _nextLevel is derived again before UpdateContent compares it
    // with the maximum.
    _nextLevel = cell->Building->Level + 1;
    if (_upgradePanel) _upgradePanel->SetUpButtons(*cellId);
    UpdateContent();
    if (_splashEffect) {
      // Clearing first removes particles left from an earlier splash, so each new one starts
      // afresh.
      _splashEffect->Clear();
      _splashEffect->Play();
    }
    return;
  }
  // The boosts are not refilled: _nextLevel does not change when an upgrade starts, so the rows
  // already shown are those of the level under way.
  if ((cell->State == BuildingCellState::Upgrading || cell->State == BuildingCellState::Deconstructing) &&
      cell->TimerId)
    InitializeTimer(*cell->TimerId, cell->State != BuildingCellState::Deconstructing);
}

void GeneralInfoTab::Update_OnResearchesChanged(const Ref<ResearchInfo>& info) {
  if (!info || !info->Research) return;
  // Another research may be a requirement of this one, so its change leads to a new check instead
  // of being ignored.
  if (info->Research->ResearchId.Value() != _researchId) {
    RevalidateRequirements();
    return;
  }
  if (info->State == ResearchState::ResearchNormal) {
    if (NeedGoBackInUIHistoryByDependenceBranch(info->Research->Level)) return;
    _nextLevel = info->Research->Level + 1;
    // The tab keeps only the text of the id, so a ResearchId is built again for the buttons.
    auto id = MakeRef<ResearchId>();
    id->Id = _researchId;
    if (_upgradePanel) _upgradePanel->SetUpButtons(*id);
    UpdateContent();
  } else if (info->State == ResearchState::ResearchUpgrading && info->TimerId) {
    InitializeTimer(*info->TimerId, true);
  }
}

void GeneralInfoTab::SetTitle(const std::string& text) {
  if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(text);
}

// This asks the manager for a step back, whereas the requirement check closes the window itself.
// Without a window or a manager nothing happens.
void GeneralInfoTab::GoBack() {
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager()) manager->Back();
}

IconPreloader::Sprite GeneralInfoTab::Icon() const {
  const auto icons = WidgetServices::Icons();
  switch (_contentType) {
    case ContentType::Build: return icons.LoadIcon(_buildingType, 1);
    // The picture is that of the current level. A building still in its first construction has
    // level 0, which is raised to 1 to get a picture.
    case ContentType::Upgrade: return icons.LoadIcon(_buildingType, std::max(1, _nextLevel - 1));
    case ContentType::Research: return icons.LoadIcon(*Game::Data().GetDescriptorForResearch(_researchId));
  }
  return nullptr;
}

bool GeneralInfoTab::CanUpgradeByGold() const { return !CityScreensHost::TutorialInProgress(); }

std::string GeneralInfoTab::Description() const {
  if (_contentType == ContentType::Research)
    return LocalizationExt::GetLocalizedDescription(Game::Data().GetDescriptorForResearch(_researchId));
  if (_buildingType == BuildingType::EmptyBuilding) return {};
  return LocalizationExt::GetFullLocalizedDescription(_buildingType);
}

std::string GeneralInfoTab::LevelText() const {
  // A building without a finished level gets no text, but a research of level 0 does. A cell of
  // level 4 with a top level of 10 puts 4 and 10 into the text.
  if (_contentType == ContentType::Build || (_contentType == ContentType::Upgrade && _nextLevel <= 1)) return {};
  return Format(LocalizationTerms::Get("LevelOfMax"), _nextLevel - 1, MaxLevel());
}

std::string GeneralInfoTab::LevelOnlyText() const {
  if (_contentType == ContentType::Build || (_contentType == ContentType::Upgrade && _nextLevel <= 1)) return {};
  return std::to_string(_nextLevel - 1);
}

std::string GeneralInfoTab::Progress() const {
  if (_contentType == ContentType::Upgrade) {
    if (_windowState == WindowState::Destroying) return LocalizationTerms::Get("BuildingDeconstruction");
    // A next level of 1 in a cell means that the building has level 0, so what runs is its first
    // construction and not an upgrade.
    if (_nextLevel < 2) return LocalizationTerms::Get("BuildingConstruction");
    return Format(LocalizationTerms::Get("BuildingUpgradeMessage"), _nextLevel);
  }
  return Format(LocalizationTerms::Get("ResearchUpgradeMessage"), _nextLevel);
}

std::string GeneralInfoTab::RewardsPanelTitle() const {
  return LocalizationTerms::Get(_windowState == WindowState::MaxLevel ? "MaxLevel" : "RewardsPanelTitle");
}

float GeneralInfoTab::SliderMaxLevel() const {
  // Only a research has a scale; the zero for buildings makes SliderFill return its lowest value.
  return _contentType == ContentType::Research ? static_cast<float>(Game::Data().GetMaxLevel(_researchId)) : 0.0f;
}

float GeneralInfoTab::SliderFill() const {
  const float top = SliderMaxLevel();
  // Returning here also avoids a division by zero. Otherwise the fill runs from 9 to 91: level 0
  // gives 9, level 5 of 10 gives 0.5 * 82 + 9 = 50, and the top level gives 91.
  if (top <= 0.0f) return 9.0f;
  return static_cast<float>(_nextLevel - 1) / top * 82.0f + 9.0f;
}

// The cases that hide the button are tested first, so a reason for refusal is reported only for a
// building that could otherwise be demolished. The CanDemolish binding is true for Visible alone.
DemolishAvailability GeneralInfoTab::DemolishState() const {
  if (_contentType != ContentType::Upgrade || _windowState == WindowState::Upgrading ||
      _windowState == WindowState::Destroying || CityDescriptor::IsIndestructible(_buildingType) ||
      CityScreensHost::TutorialInProgress())
    return DemolishAvailability::Hidden;
  const auto& army = Game::State().UserArmy();
  // Both this test and the one for barracks demand an empty queue and at least two standing
  // buildings of the type, so that one remains: `< 2` and `<= 1` are the same limit.
  if (_buildingType == BuildingType::Hospital && (!army.IsHealQueueEmpty() || StandingCount(_buildingType) < 2))
    return DemolishAvailability::CantDestroyHospital;
  if (_buildingType == BuildingType::Barracks && (!army.IsTrainQueueEmpty() || StandingCount(_buildingType) <= 1))
    return DemolishAvailability::CantDestroyBarracks;
  return DemolishAvailability::Visible;
}

// The result holds a std::string for a research and a BuildingType otherwise, so the reader must
// choose its cast by GetContentType.
std::any GeneralInfoTab::GetTutorialValue() const {
  if (_contentType == ContentType::Research) return _researchId;
  return _buildingType;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GeneralInfoTab)
