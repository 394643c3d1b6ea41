// Passive ruins and satellite cities, which run on cycles the player watches: a ruin regenerates its army on a
// period or declines; a satellite can be besieged and captured, and its holder answers its periodic events. Both
// popups show a repeating countdown that wraps around at the end of each cycle.
#pragma once

#include <cstdint>
#include <string>

#include "core/ref.h"
#include "protocol/messages.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

// A cycle of `Duration` seconds from `StartTime` (game-clock ticks), repeating.
class PeriodicTimer {
 public:
  PeriodicTimer() = default;
  PeriodicTimer(std::int64_t startTime, std::int64_t duration) : StartTime(startTime), Duration(duration) {}

  std::int64_t TimeLeft(std::int64_t nowTicks) const;
  float Progress(std::int64_t nowTicks) const;
  std::int64_t TimeLeft() const;
  float Progress() const;

  std::int64_t StartTime = 0;
  std::int64_t Duration = 0;
};

// The title of a player's ruins: the name term's text with the former owner's city name put in its place; the
// name is an argument, never read as a format. "NPC" ruins have no name.
std::string RuinsTitle(const std::string& nameText, const std::string& cityName);

class RuinsContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<RuinsContent>& members);

  std::int32_t lootLimit = 4;

  std::string Title() const;
  std::string InstructionText() const;
  std::int64_t CurrentTime() const;
  std::string TimeText() const;
  float ProgressValue() const;
  bool ShowLoot() const;
  PassiveRuinState RuinsState() const noexcept { return _currentState; }
  Collection Loot() const;
  void SetupLoot(const CollectionRow& row);

 protected:
  void Show(const std::any& data) override;
  void UpdateState() override;
  std::string GetTitle() override { return Title(); }

 private:
  Ref<RuinsChars> _char;
  PassiveRuinState _currentState = PassiveRuinState::GeneratingReinforcements;
  Ref<CompressedRuinsData> _ruinsData;
  std::optional<PeriodicTimer> _timerInfo;
};

enum class SatelliteState : std::int32_t { IsFree = 0, IsMy = 1, IsFriendly = 2, IsCaptured = 3 };
ORBISK_ENUM_NAMES(SatelliteState, IsFree, IsMy, IsFriendly, IsCaptured)

class SatelliteContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<SatelliteContent>& members);

  std::string TimerTitle;

  std::string DeteiledInfoText() const;
  SatelliteState SatelliteStateType() const noexcept { return _currentState; }
  bool InSiege() const;
  bool InBattle() const;
  bool IsUserMarchIn() const;
  bool ShowAttackTimer() const;
  bool ShowEventTimer() const;
  bool ShowCaptureButton() const;
  bool CanCapture() const;
  bool ShowReinforcmentButton() const;
  std::int64_t CurrentTime() const;
  std::string TimeText() const;
  float ProgressValue() const;
  void Capture();
  void Recall();
  void OpenManagementTab();

 protected:
  void Show(const std::any& data) override;
  void UpdateState() override;

 private:
  Ref<CompressedSatelliteData> _satelliteData;
  std::optional<PeriodicTimer> _timerInfo;
  Ref<RpcSatelliteData> _rpcSatelliteData;
  SatelliteState _currentState = SatelliteState::IsFree;
};

}  // namespace orbisk
