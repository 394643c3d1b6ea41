// HeroStateInfo: the hero's block in the army chooser: avatar, name and level, the energy with the time until it is
// full, and whether the hero goes with the march being put together. The player's choice is kept until the player
// changes it: a change of the hero (a push) refreshes the block and leaves the choice alone. While the hero is out
// on a march the block reports the hero as not chosen, whatever is stored. It sends nothing; its one action opens
// the energy shop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/lifetime.h"
#include "game/listener_list.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class HeroStateInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<HeroStateInfo>& members);

  // Starts the block for one opening of the chooser: shown, the hero chosen, following the hero and the energy
  // until `lifetime` ends. The location is the chooser's target, which the block does not need.
  void Init(const KingdomLocation& location, const Lifetime& lifetime);

  IconPreloader::Sprite Icon() const;
  std::string Name() const;
  std::string Level() const;
  bool InMarch() const;
  std::uint64_t MaxEnergy() const;
  float EnergyProgress() const;
  std::string EnergyText() const;
  bool IsFullEnergy() const;
  std::string RemainEnergyText() const;
  bool IsHeroChosen() const;
  // The choice as the player left it, also while the hero is away.
  bool ChosenByPlayer() const noexcept { return _isHeroChosen; }
  // A different value is stored, raised and told to ChooseStateChanged; the same value does nothing.
  void SetIsHeroChosen(bool chosen);
  void AddEnergy();

  // (the new choice) until `lifetime` ends.
  void OnChooseStateChanged(const Lifetime& lifetime, std::function<void(bool)> listener);

 private:
  std::uint64_t EnergyCount() const;
  void OnHeroChanged(const Ref<HeroInfo>& hero);
  void OnInventoryChanged(const Ref<InventoryItems>& items);

  ListenerList<bool> _chooseStateChanged{"Exception while telling the hero's choice: {0}"};
  bool _isHeroChosen = false;
};

}  // namespace orbisk
