// ClientHeroManager: the hero record and its level-ups. A level-up is stored on the record first; the level-up
// window is asked for through the state's UI front, which holds the call until a UI exists.
#pragma once

#include <functional>
#include <optional>

#include "core/lifetime.h"
#include "core/time_span.h"
#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/state_ui.h"

namespace orbisk {

class ClientBoostsBag;
class ClientInventory;
class GameDataStorage;

class ClientHeroManager final : public IHeroManager {
 public:
  // The UI front must live as long as the manager.
  ClientHeroManager(const Lifetime& lifetime, IStateUi& ui);

  void SetState(const Ref<orbisk::HeroInfo>& hero) { _hero = hero; }
  const Ref<orbisk::HeroInfo>& HeroInfo() const noexcept override { return _hero; }
  bool InMarch() const { return _hero && _hero->InMarch; }
  bool IsHeroInMarch() const { return InMarch(); }

  // The push HeroChanged.
  void HeroChange(const Ref<orbisk::HeroInfo>& hero);
  // The push HeroLevelChanged; nothing before a hero record is held.
  void HeroLevelChanged(const Ref<HeroLevelInfo>& level);
  // The level the hero had before the last level change, 0 before any: one experience gain may cross several.
  std::uint32_t LevelBeforeChange() const noexcept { return _levelBefore; }

  // What the energy recovery reads; the managers must live as long as this one.
  void LinkEnergy(const ClientInventory& inventory, const ClientBoostsBag& boosts,
                  std::function<const GameDataStorage*()> data);
  // The time until the hero's energy (at most the maximum) reaches `requiredEnergy`; 0 when it already does; none
  // when the energy does not regenerate at all. InvalidOperationError before LinkEnergy or without game data.
  std::optional<TimeSpan> EnergyRecoveryTime(std::uint64_t requiredEnergy) const;

  void ListenHeroChange(const Lifetime& lifetime, std::function<void(const Ref<orbisk::HeroInfo>&)> handler);
  void ListenHeroLevelChange(const Lifetime& lifetime, std::function<void()> handler);

 private:
  IStateUi& _ui;
  Ref<orbisk::HeroInfo> _hero;
  std::uint32_t _levelBefore = 0;
  ManagerEvent<Ref<orbisk::HeroInfo>> _heroChanged;
  ManagerEvent<> _levelChanged;
  const ClientInventory* _inventory = nullptr;
  const ClientBoostsBag* _boosts = nullptr;
  std::function<const GameDataStorage*()> _data;
};

}  // namespace orbisk
