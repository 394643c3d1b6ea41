// The city's statistics: the list tab of the citadel's window (eighteen statistics under four headers, the hourly
// production beside each resource) and the detail window of one statistic, a list of headed rows. The resources,
// the hero, the research and the bonuses are computed from the state when the detail shows; battles, troops,
// convoys and influence come from the server's record, which the list asks for at the first showing of each
// opening of the citadel's window and hands to the detail.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class GenericBindableWidget;

enum class CitadelStatisticsType : std::int32_t {
  Food = 0,
  Lumbert = 1,
  Iron = 2,
  Stone = 3,
  Silver = 4,
  Attack = 5,
  Defense = 6,
  Espionage = 7,
  Reinfocement = 8,
  Hero = 9,
  Misc = 10,
  Knowledge = 11,
  Buildings = 12,
  AllianceHalls = 13,
  Satellites = 14,
  Influence = 15,
  ResourcesAid = 16,
  Resources = 17,
};
ORBISK_ENUM_NAMES(CitadelStatisticsType, Food, Lumbert, Iron, Stone, Silver, Attack, Defense, Espionage, Reinfocement,
                  Hero, Misc, Knowledge, Buildings, AllianceHalls, Satellites, Influence, ResourcesAid, Resources)

namespace CitadelStatistics {
// The sprite of a statistic's icon; empty outside the eighteen.
std::string IconName(CitadelStatisticsType type);
// The text of "<name>_Stat".
std::string Title(CitadelStatisticsType type);
// Whether the statistic reads the server's record.
bool NeedsRecord(CitadelStatisticsType type);
// a : b as the list shows it: a / max(1, b) in 32-bit float, at most two decimals.
std::string Ratio(std::uint64_t a, std::uint64_t b);
// The current value of a boost kind as the bonuses list writes it; `negative` marks a value to show in red.
std::string GetBoostValue(BoostKind kind, std::uint64_t value, bool& negative);
}  // namespace CitadelStatistics

// What the detail window opens with: the statistic, and the server's record as the list holds it (none before the
// first answer).
struct CitadelStatInfoData {
  CitadelStatisticsType type = CitadelStatisticsType::Food;
  Ref<MyUserStatistics> statistics;
};

class Citadel_StatisticsTab : public Tab {
 public:
  static void Describe(engine::Members<Citadel_StatisticsTab>& members);

  Citadel_StatisticsTab() = default;
  Citadel_StatisticsTab(const Citadel_StatisticsTab& other)
      : Tab(other),
        _category(other._category),
        _item(other._item),
        _container(other._container),
        _secondContainer(other._secondContainer) {}

  engine::Handle<GenericBindableWidget> _category;
  engine::Handle<GenericBindableWidget> _item;
  engine::Handle<engine::SceneObject> _container;
  // Where a layout of two columns puts the last two groups; none puts all in the first.
  engine::Handle<engine::SceneObject> _secondContainer;

  const Ref<MyUserStatistics>& MyStatistics() const noexcept { return _myStatistics; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Fill();
  Ref<MyUserStatistics> _myStatistics;
};

class Citadel_StatInfoTab : public Tab {
 public:
  static void Describe(engine::Members<Citadel_StatInfoTab>& members);

  Citadel_StatInfoTab() = default;
  Citadel_StatInfoTab(const Citadel_StatInfoTab& other)
      : Tab(other),
        _categoryTemplate(other._categoryTemplate),
        _item2Template(other._item2Template),
        _item3Template(other._item3Template),
        _item3TitleTemplate(other._item3TitleTemplate),
        _container(other._container),
        _listIsEmpty(other._listIsEmpty) {}

  engine::Handle<GenericBindableWidget> _categoryTemplate;
  engine::Handle<GenericBindableWidget> _item2Template;
  engine::Handle<GenericBindableWidget> _item3Template;
  engine::Handle<GenericBindableWidget> _item3TitleTemplate;
  engine::Handle<engine::SceneObject> _container;
  engine::Handle<engine::SceneObject> _listIsEmpty;

  static void Open(CitadelStatisticsType type, const Ref<MyUserStatistics>& statistics);

  bool ListIsEmpty() const noexcept { return !_listIsEmptyText.empty(); }
  const std::string& ListIsEmptyText() const noexcept { return _listIsEmptyText; }
  int RowCount() const noexcept { return _rows; }

  // The row builders; a title is a term unless it is said to be localized already.
  void AddCategory(const std::string& title);
  void AddItemValue(const std::string& title, const std::string& value, bool valueIsNegative = false);
  void AddLocalizedItemValue(const std::string& title, const std::string& value, bool valueIsNegative = false);
  void AddItem2Value(const std::string& title, const std::string& value1, const std::string& value2,
                     bool value1IsNegative = false, bool value2IsNegative = false);
  void AddLocalizedItem2Value(const std::string& title, const std::string& value1, const std::string& value2,
                              bool value1IsNegative = false, bool value2IsNegative = false);
  void AddTitle3(const std::string& title1, const std::string& title2, const std::string& title3);
  void ShowEmpty(const std::string& term);

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void Spawn(const engine::Handle<GenericBindableWidget>& row, const std::function<void(GenericBindableWidget&)>& fill);
  void FillResource(CitadelStatisticsType type);
  void FillResourcesBoostsCategory(BoostKind resourceBoostKind);
  void FillResourceBuildingCategory(BuildingType building, BoostKind resourceBoostProduction);
  void FillUpkeep();
  void FillBattles(CitadelStatisticsType type);
  void FillMisc();
  void FillInfluence();
  void FillResourcesAid();
  void FillResources();
  void FillHero();
  void FillKnowledge();
  void FillBuildings();
  void FillAllianceHalls();
  void FillSatellites();

  CitadelStatisticsType _statType = CitadelStatisticsType::Food;
  Ref<MyUserStatistics> _myStatistics;
  std::string _listIsEmptyText;
  int _rows = 0;
};

}  // namespace orbisk
