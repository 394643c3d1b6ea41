// MapUserManager: the player's place on the map, their kingdom and the cell of their city. Set without a signal at
// login; moved, with the moved signal, by a teleport or a move to another kingdom.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/map/kingdom_id.h"

namespace orbisk {

class MapUserManager {
 public:
  explicit MapUserManager(const Lifetime& lifetime)
      : _onMoved(lifetime, "Exception while firing event MapUserManager->OnMoved: {0}") {}

  orbisk::KingdomId KingdomId() const noexcept { return _kingdomId; }
  void SetKingdomId(orbisk::KingdomId id) noexcept { _kingdomId = id; }
  // None until the model has been initialized.
  const Ref<KingdomLocation>& Location() const noexcept { return _location; }
  void SetLocation(Ref<KingdomLocation> location) { _location = std::move(location); }

  void Set(orbisk::KingdomId id, Ref<KingdomLocation> location) {
    _kingdomId = id;
    _location = std::move(location);
  }
  void Move(orbisk::KingdomId id, Ref<KingdomLocation> location) {
    Set(id, std::move(location));
    _onMoved.Fire();
  }
  void SubscribeOnMove(const Lifetime& lifetime, std::function<void()> action) {
    _onMoved.Subscribe(lifetime, std::move(action));
  }
  bool IsPlayerCityCell(const KingdomLocation& location) const {
    return _location && _location->X == location.X && _location->Y == location.Y;
  }
  void Dispose() {
    _kingdomId = 0;
    auto nowhere = MakeRef<KingdomLocation>();
    nowhere->X = -1;
    nowhere->Y = -1;
    _location = nowhere;
  }

 private:
  ManagerEvent<> _onMoved;
  orbisk::KingdomId _kingdomId;
  Ref<KingdomLocation> _location;
};

}  // namespace orbisk
