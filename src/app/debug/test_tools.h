// TestTools: the testers' panels of the developer console: the log switch, the game's time scale, and the fields
// of the account, event, mission and resource panels, which keep what is typed into them for the tester.
//
// The console starts them when it is shown (a fresh timeline of ten actions) and advances that timeline every
// frame; DrawPanels draws them in an overlay pass, side by side on a screen wider than high, else stacked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/vectors.h"

namespace orbisk {

class ActionTimeline;
class GameConsole;
class IFrameClock;

namespace engine {
class DebugGui;
}

class TestTools {
 public:
  // What the panels act on; each must outlive the tools.
  struct Targets {
    const IFrameClock* clock = nullptr;
    GameConsole* console = nullptr;
    std::function<void(double)> setTimeScale;
    std::function<double()> timeScale;
  };

  explicit TestTools(Targets targets);
  ~TestTools();

  void Start();
  void Update();
  ActionTimeline& Timeline() { return *_timeline; }
  void DrawPanels(engine::DebugGui& gui);

  // A whole number typed into a field replaces the value; anything else leaves it.
  static bool ParseInt(std::string_view text, std::int32_t& value);
  static bool ParseFloat(std::string_view text, float& value);
  // A row of a label with its tooltip, a slider and a field of at most three characters that sets the value.
  static void DrawSlider(engine::DebugGui& gui, float& value, std::string_view label, std::string_view tooltip,
                         float min, float max, std::string& field);
  static void BeginStackPanel(engine::DebugGui& gui, std::string_view title);
  static void EndStackPanel(engine::DebugGui& gui);
  static std::int32_t GetExpToNextLevel() { return 0; }
  // The hangar's tank lists and the localization panel have nothing to act on in this game.
  void AddAllTanks() {}
  void RemoveAllTanks() {}
  void RemoveTanksPanel(engine::DebugGui&) {}
  void LocalizationPanel(engine::DebugGui&) {}
  // The battle panels ("Battle", "Battle Speed Control"): empty, and not drawn with the others.
  static void BattleTools(engine::DebugGui& gui);

  bool _addTanksSortByName = true, _removeTanksSortByName = true;
  std::int32_t _chapterValue = 1, _contractsBatchValue = 3, _experienceValue = 9999, _missionValue = 1;
  std::int32_t _missionId = 0, _notificationId = 0;
  bool _resetUserEnabled = false;
  Vector2 _scrollPositionAddTanks, _scrollPositionRemoveTanks;
  std::int32_t _tankHPId = 0, _tankHPSide = 0, _tankHPValue = 0, _tankUpgradesValue = 50, _ticketValue = 10;
  float _timeScaleValue = 1.5f;

 private:
  void DrawIntField(engine::DebugGui& gui, std::string_view id, std::int32_t& value, float width);
  void DrawLogControl(engine::DebugGui& gui, std::string_view id);
  void DrawTimeScale(engine::DebugGui& gui);

  Targets _targets;
  std::unique_ptr<ActionTimeline> _timeline;
  std::string _customScaleText = "1.5";
};

}  // namespace orbisk
