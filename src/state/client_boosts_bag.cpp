/*
 * Feeds boost lists from the server into the base class's sums and tells listeners the new totals.
 * SetState and ApplyChange share Apply, which reports the kinds that changed; the first discards
 * that result, the second turns it into a single event.
 */
#include "state/client_boosts_bag.h"

#include <algorithm>

#include "core/errors.h"
#include "state/client_hero_manager.h"

namespace orbisk {

ClientBoostsBag::ClientBoostsBag(const Lifetime& lifetime, const ClientHeroManager& hero, DataSource data)
    : _hero(hero),
      _data(std::move(data)),
      _changed(lifetime, "Exception while firing event in ClientBoostsBag->FireChanged: {0}") {}

std::vector<BoostKind> ClientBoostsBag::Apply(const ExtendedBoostList& boosts) {
  std::vector<BoostKind> kinds;
  for (const auto& entry : boosts.Boosts) {
    if (!entry || !entry->BoostWithProvider) continue;
    bool changed = false;
    AddInternal(entry->BoostWithProvider, entry->Value, changed);
    const BoostKind kind = entry->BoostWithProvider->BoostKind;
    // A kind is listed once even if several of its entries changed, so the event holds one total
    // per kind.
    if (changed && std::ranges::find(kinds, kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

void ClientBoostsBag::SetState(const Ref<ExtendedBoostList>& boosts) {
  if (boosts) Apply(*boosts);
}

void ClientBoostsBag::ApplyChange(const Ref<ExtendedBoostList>& boosts) {
  const auto kinds = Apply(*boosts);
  // An update that alters no entry stays silent.
  if (kinds.empty()) return;
  auto changed = MakeRef<SimpleBoostsList>();
  for (BoostKind kind : kinds) {
    auto value = MakeRef<SimpleBoostValue>();
    value->Kind = kind;
    // Totals are read after the whole list is applied: two changed entries of one kind yield one
    // value that reflects both.
    value->Value = GetCurrentValue(kind);
    changed->Boosts.push_back(value);
  }
  _changed.Fire(changed);
}

void ClientBoostsBag::ListenBoostChange(const Lifetime& lifetime,
                                        std::function<void(const Ref<SimpleBoostsList>&)> handler) {
  _changed.Subscribe(lifetime, std::move(handler));
}

bool ClientBoostsBag::ApplyHeroBoosts() const { return !_hero.InMarch(); }

const IGameDataStorage& ClientBoostsBag::GameDataStorage() const {
  const IGameDataStorage* data = _data ? _data() : nullptr;
  if (!data) throw InvalidOperationError("The boosts bag has no game data before the first login");
  return *data;
}

}  // namespace orbisk
