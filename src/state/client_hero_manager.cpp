#include "state/client_hero_manager.h"

#include "core/numeric.h"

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
  _hero->Level = static_cast<std::uint32_t>(level->NewLevel);
  _ui.OpenHeroLevelUp(level->NewLevel);
  _levelChanged.Fire();
}

void ClientHeroManager::ListenHeroChange(const Lifetime& lifetime,
                                         std::function<void(const Ref<orbisk::HeroInfo>&)> handler) {
  _heroChanged.Subscribe(lifetime, std::move(handler));
}

void ClientHeroManager::ListenHeroLevelChange(const Lifetime& lifetime, std::function<void()> handler) {
  _levelChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
