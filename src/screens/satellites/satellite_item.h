// The rows of the satellites window: SatelliteItem, one of the player's satellites (held or besieged) with its
// status, the bar of its siege or event, its gold and boost, and the unfolding details of its current event with
// the reward, the price and the two answers; SatelliteLostedItem, one satellite the player lost, with the cause,
// the captor and the player's march on its way back there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericItemWidget;
class GenericItemHint;

namespace SatelliteRules {

// Whether the user is the signed-in player.
bool IsPlayer(const Ref<UserId>& user);
// The event's description in the game data; none for a satellite without an event or an id the data lacks.
Ref<SatelliteEventDescriptor> EventOf(const RpcSatelliteData& satellite);
// The level's description; none for a level the data lacks.
Ref<SatelliteDescriptor> LevelOf(std::int32_t level);
// The gold gathered since the last claim, within the level's deposit.
std::int64_t CollectedGold(const RpcSatelliteData& satellite, std::int64_t nowTicks);
std::int64_t NowTicks();

}  // namespace SatelliteRules

class SatelliteItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SatelliteItem>& members);

  enum class SatelliteStatus { Captured = 0, Capturing = 1, Defending = 2, Event = 3 };

  SatelliteItem() = default;
  // A copy shows no satellite and calls nobody back.
  SatelliteItem(const SatelliteItem& other);

  engine::Color _capturedStatusColor;
  engine::Color _capturingStatusColor;
  engine::Color _defendingStatusColor;
  engine::Color _eventStatusColor;
  engine::Handle<engine::SceneObject> _rewardContainer;
  engine::Handle<GenericItemWidget> _rewardTemplate;
  engine::Handle<engine::SceneObject> _priceContainer;
  engine::Handle<GenericItemWidget> _priceTemplate;
  engine::Handle<GenericItemHint> _hintTemplate;

  using IsPlayer = std::function<bool(const Ref<UserId>&)>;
  // Captured for a satellite that is neither the player's nor besieged by anyone.
  static SatelliteStatus GetStatus(const RpcSatelliteData& data);
  static SatelliteStatus GetStatus(const RpcSatelliteData& data, const IsPlayer& isPlayer);

  void Init(const Ref<RpcSatelliteData>& data, std::function<void(SatelliteItem&)> onClick);
  void OnSatelliteChanged(const Ref<RpcSatelliteData>& data);
  void OnSatelliteLosted();
  void Rebind() { RebindAll(); }
  void CloseDetailedView();

  void OpenDetailedView();
  void MakeChoice(bool isPositive);
  // The two answer buttons.
  void MakePositiveChoice() { MakeChoice(true); }
  void MakeNegativeChoice() { MakeChoice(false); }
  void GotoCoordinate();
  void DeleteSatellite();

  const Ref<RpcSatelliteData>& SatelliteData() const noexcept { return _data; }
  std::int32_t SatelliteId() const { return _data ? _data->SatelliteId : 0; }
  bool IsPlayers() const { return _data && SatelliteRules::IsPlayer(_data->Owner); }
  std::int64_t CollectedGoldValue() const;

  IconPreloader::Sprite Icon() const;
  std::string LevelText() const;
  std::string CoordText() const;
  SatelliteStatus Status() const { return _data ? GetStatus(*_data) : SatelliteStatus::Captured; }
  std::string StatusText() const;
  engine::Color StatusColor() const;
  std::string InfoText() const;
  std::int64_t TimeLeft() const;
  float ProgressValue() const;
  std::string ProgressBarText() const;
  std::string GoldPerHour() const;
  std::string CollectedGold() const;
  std::string BonusText() const;
  bool HasEvent() const { return _data && _data->CurrentEvent; }
  bool IsDetailedViewOpen() const noexcept { return _isDetailedViewOpen; }
  // The fold arrow shows while there is something to unfold, or to fold back.
  bool ShowFoldArrow() const { return _isDetailedViewOpen || HasEvent(); }
  std::string ShortActionText() const;
  std::string DetailedEventText() const;
  IconPreloader::Sprite EventImage() const;
  std::string PositiveActionButtonText() const;
  bool HasPrice() const;
  bool HasReward() const;

 private:
  void TakeData(const Ref<RpcSatelliteData>& data);
  void FillRewards();
  void FillPrices();
  void ShowHint(const engine::Handle<engine::SceneObject>& card, const ItemId& item);
  void ToggleDetails();
  std::string EventTypeName() const;

  Ref<RpcSatelliteData> _data;
  bool _isDetailedViewOpen = false;
  std::int64_t _startTime = 0;
  std::int64_t _timerDuration = 0;
  std::function<void(SatelliteItem&)> _onClickCallback;
};

class SatelliteLostedItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<SatelliteLostedItem>& members);

  SatelliteLostedItem() = default;
  // A copy shows no satellite and no march.
  SatelliteLostedItem(const SatelliteLostedItem& other)
      : BindableBehaviour(other), _objectMarchTimer(other._objectMarchTimer) {}

  engine::Handle<engine::SceneObject> _objectMarchTimer;

  void Init(const Ref<LostSatelliteLogData>& data);
  void OnMarchUpdated(const Ref<MarchInfo>& march);

  void GotoCoordinate();
  void Attack();
  void OpenUserinfo();

  const Ref<LostSatelliteLogData>& Data() const noexcept { return _satelliteData; }
  IconPreloader::Sprite Icon() const;
  std::string LevelText() const;
  std::string CoordText() const;
  std::string TimeRebelledText() const;
  std::string LostCauseText() const;
  bool HasUserInfo() const { return Captor() != nullptr; }
  Ref<UserInfoCropped> UserAvatar() const { return Captor(); }
  std::string UserName() const;
  std::string UserKingdom() const;
  std::string UserAlliance() const;
  bool HasAlliance() const;
  std::int32_t SatelliteId() const { return _satelliteData ? _satelliteData->SatelliteId : 0; }
  bool HasMarch() const { return _marchInfo != nullptr; }
  // The time left of the player's march towards the satellite, as a timer text; "0" without one.
  std::string MarchTimerText() const;

 private:
  Ref<UserInfoCropped> Captor() const;
  void SetMarchState(const Ref<MarchInfo>& march);
  bool HeadsHere(const MarchInfo& march) const;

  Ref<LostSatelliteLogData> _satelliteData;
  Ref<MarchInfo> _marchInfo;
};

}  // namespace orbisk
