// ClientBoostsBag: the sums of all boosts by kind. Hero boosts of kinds that rely on the hero's presence do not
// count while the hero is on a march; the march is read at every call.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "gamedata/boosts_bag_base.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class ClientHeroManager;

class ClientBoostsBag final : public BoostsBagBase {
 public:
  // The current game data; none before the first login (reading then throws).
  using DataSource = std::function<const IGameDataStorage*()>;

  // The hero manager must live as long as the bag.
  ClientBoostsBag(const Lifetime& lifetime, const ClientHeroManager& hero, DataSource data);

  // Applies every entry of the snapshot's list, none when it is absent; fires nothing.
  void SetState(const Ref<ExtendedBoostList>& boosts);
  // The push BoostChanged: fires once with the current total of each kind that changed, in order of first change.
  void ApplyChange(const Ref<ExtendedBoostList>& boosts);
  void ListenBoostChange(const Lifetime& lifetime, std::function<void(const Ref<SimpleBoostsList>&)> handler);

  using BoostsBagBase::GetCurrentValue;
  bool ApplyHeroBoosts() const override;

 protected:
  const IGameDataStorage& GameDataStorage() const override;

 private:
  // The kinds whose entries changed, in order.
  std::vector<BoostKind> Apply(const ExtendedBoostList& boosts);

  const ClientHeroManager& _hero;
  DataSource _data;
  ManagerEvent<Ref<SimpleBoostsList>> _changed;
};

}  // namespace orbisk
