/*
 * Keeps the hero record current from the server's pushes and works out how long the energy needs
 * to reach a given amount. The pushes write the record before they fire, so handlers read the new
 * values from HeroInfo. LinkEnergy supplies the inventory, the boosts and the game data; the
 * energy question needs all three, while a level-up uses only the game data, for its analytics.
 */
#include "state/client_hero_manager.h"

#include <algorithm>

#include "core/errors.h"
#include "core/numeric.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_inventory.h"

namespace orbisk {

ClientHeroManager::ClientHeroManager(const Lifetime& lifetime, IStateUi& ui)
    : _ui(ui),
      _heroChanged(lifetime, "Exception while firing event ClientHeroManager->HeroChange: {0}"),
      _levelChanged(lifetime, "Exception while firing event ClientHeroManager->HeroLevelChange: {0}") {}

void ClientHeroManager::HeroChange(const Ref<orbisk::HeroInfo>& hero) {
  _hero = hero;
  _heroChanged.Fire(hero);
}

void ClientHeroManager::HeroLevelChanged(const Ref<HeroLevelInfo>& level) {
  if (!level || !_hero) return;
  // Must be read before the next line overwrites the level in the held record. A change from 4 to
  // 6 leaves 4 here, which the window and the handlers can ask for through LevelBeforeChange.
  _levelBefore = _hero->Level;
  _hero->Level = static_cast<std::uint32_t>(level->NewLevel);
  _ui.OpenHeroLevelUp(level->NewLevel);
  _levelChanged.Fire();
  // The points come from the descriptor of the new level; a level the data lacks raises to the push's dispatcher.
  if (const GameDataStorage* data = _data ? _data() : nullptr) {
    // Comes after the window and the event, so a raise here leaves both already done.
    const auto descriptor = data->GetHeroDescriptorByLevel(_hero->Level);
    Analytics::LogHeroLevelChangedEvent(_hero->Level, descriptor->MainSkillPoints, descriptor->InvaderSkillPoints);
  }
}

void ClientHeroManager::LinkEnergy(const ClientInventory& inventory, const ClientBoostsBag& boosts,
                                   std::function<const GameDataStorage*()> data) {
  _inventory = &inventory;
  _boosts = &boosts;
  _data = std::move(data);
}

std::optional<TimeSpan> ClientHeroManager::EnergyRecoveryTime(std::uint64_t requiredEnergy) const {
  const GameDataStorage* data = _data ? _data() : nullptr;
  if (!_inventory || !_boosts || !data) throw InvalidOperationError("The hero's energy is read before the game data");
  const std::uint64_t maximum = _boosts->GetCurrentValue(BoostKind::HeroEnergyMaxValue);
  // The energy grown since the last whole point counts, so that the time left runs down by the second.
  const double energy = std::min(static_cast<double>(maximum), _inventory->ExactCount("Energy"));
  // Tested before the rate, so energy that already suffices gives 0 even when nothing regenerates.
  if (static_cast<double>(requiredEnergy) <= energy) return TimeSpan{};
  const double rate = BoostBagEx::GetHeroEnergyRegenerationPerMinute(*_boosts, *data);
  // Written as a negation so that a NaN rate also ends here, as do zero and negative ones.
  if (!(rate > 0.0)) return std::nullopt;
  // The rate is per minute: 50 required with 20 held at 0.5 a minute takes 60 minutes, or
  // 3,600,000 ms.
  const double minutes = (static_cast<double>(requiredEnergy) - energy) / rate;
  return TimeSpan::FromMilliseconds(SaturatingCast<std::int64_t>(RoundHalfEven(minutes * 60000.0)));
}

void ClientHeroManager::ListenHeroChange(const Lifetime& lifetime,
                                         std::function<void(const Ref<orbisk::HeroInfo>&)> handler) {
  _heroChanged.Subscribe(lifetime, std::move(handler));
}

void ClientHeroManager::ListenHeroLevelChange(const Lifetime& lifetime, std::function<void()> handler) {
  _levelChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
