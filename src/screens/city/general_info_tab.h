// GeneralInfoTab: the screen from which the player builds, upgrades or demolishes a building and starts a research.
// It shows one object (a type about to be built on the chosen place, a built cell, or a research): its picture,
// name, description and level, what the next level costs with the two order buttons, the boosts it brings, the
// running timer while the object is upgrading or being demolished, and the demolish button.
//
// It keeps itself current: the cell's and the research's changes refresh it, and when the object reaches the next
// level it moves on to the following one with a splash. Opened from a requirement card, it closes itself once the
// object has the level the requirement asks for.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/ui/scroll_view.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/city/content_type.h"
#include "screens/city/upgrade_boost_rows.h"
#include "ui/tab.h"

namespace orbisk {

class UpgradePanel;
class UpgradeBoostsPanel;
class TimerWidget;
namespace engine {
class ParticleEmitter;
}

enum class WindowState : int32_t { Usual = 1, Upgrading = 2, MaxLevel = 3, Destroying = 4 };
ORBISK_ENUM_NAMES(WindowState, Usual, Upgrading, MaxLevel, Destroying)
enum class DemolishAvailability : int32_t { Visible = 1, Hidden = 2, CantDestroyBarracks = 3, CantDestroyHospital = 4 };
ORBISK_ENUM_NAMES(DemolishAvailability, Visible, Hidden, CantDestroyBarracks, CantDestroyHospital)

class GeneralInfoTab : public Tab {
 public:
  static void Describe(engine::Members<GeneralInfoTab>& members);

  engine::Handle<UpgradePanel> _upgradePanel;
  engine::Handle<UpgradeBoostsPanel> _boostsPanel;
  engine::Handle<TimerWidget> _upgradeTimer;
  engine::Handle<engine::ParticleEmitter> _splashEffect;
  engine::Handle<engine::ui::ScrollView> _scroll;

  // The first standing (or upgrading) building of the type; nothing when the city has none.
  static void Open(BuildingType buildingType);
  static void Open(const CityCellId& cellId, int requirementObjectLevel);
  static void Open(const std::string& researchId, int requirementObjectLevel);
  static void OpenForConstruction(BuildingType buildingType);

  void DestroyBuilding();

  // ---- Bound.
  IconPreloader::Sprite Icon() const;
  bool CanUpgradeByGold() const;
  std::string Description() const;
  std::string LevelText() const;
  std::string LevelOnlyText() const;
  std::string Progress() const;
  std::string RewardsPanelTitle() const;
  float SliderLevel() const { return static_cast<float>(_nextLevel - 1); }
  float SliderMaxLevel() const;
  float SliderFill() const;
  bool IsDestroyingRightNow() const noexcept { return _windowState == WindowState::Destroying; }
  bool IsBuilded() const noexcept { return _nextLevel > 1; }
  DemolishAvailability DemolishState() const;
  WindowState InfoWindowState() const noexcept { return _windowState; }
  ContentType WindowContentType() const noexcept { return _contentType; }
  bool IsMaxLevel() const noexcept { return _windowState == WindowState::MaxLevel; }
  bool IsTimerShown() const noexcept {
    return _windowState == WindowState::Upgrading || _windowState == WindowState::Destroying;
  }
  bool IsOrderShown() const noexcept { return _windowState == WindowState::Usual; }

  // ---- For tutorial steps.
  BuildingType GetBuildingType() const noexcept { return _buildingType; }
  ContentType GetContentType() const noexcept { return _contentType; }
  const std::string& GetResearchId() const noexcept { return _researchId; }
  WindowState GetWindowState() const noexcept { return _windowState; }
  int NextLevel() const noexcept { return _nextLevel; }
  const Ref<CityCellId>& CellId() const noexcept { return _buildingCellId; }
  std::any GetTutorialValue() const;
  // Only with what it shows (a building type, a building or a research): a window opened on another tab without
  // one, the hero's house from the portrait, goes without it, where it showed the last building or nothing.
  bool AvailableToShow(const std::any& data) const override;

 protected:
  void ActivateCore(const std::any& data) override;
  virtual void Update_OnCityCellChanged(const Ref<CityCellId>& cellId, const Ref<CityCell>& cell);

 private:
  void ShowBuildingRequirements();
  void CheckBuildingState();
  void CheckResearchState();
  void UpdateContent();
  void InitializeTimer(const TimerId& timerId, bool upgrading);
  bool NeedGoBackInUIHistoryByDependenceBranch(int currentObjectLevel);
  void Update_OnResearchesChanged(const Ref<ResearchInfo>& info);
  void FillBuildingBoosts(int level, bool isMaxLevel);
  void FillResearchBoosts(int level, bool isMaxLevel);
  void RevalidateRequirements();
  void SetTitle(const std::string& text);
  void GoBack();
  int MaxLevel() const;

  BuildingType _buildingType = BuildingType::EmptyBuilding;
  Ref<CityCellId> _buildingCellId;
  std::string _researchId;
  ContentType _contentType = ContentType::Build;
  WindowState _windowState = WindowState::Usual;
  int _nextLevel = 1;
  int _requirementObjectLevel = -1;
};

}  // namespace orbisk
