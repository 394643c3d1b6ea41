/*
 * Translates a kind of map object into the fields of a server search, holds the single search
 * state shared by the whole process, and forwards requests to open the search to a function
 * installed at run time. That indirection lets callers ask for the search without depending on the
 * screens that show it.
 */
#include "ui/navigation/watchtower_navigation.h"

#include <utility>

namespace orbisk {

// The resource kinds share one object type and differ by generator: Farmlands gives
// ResourceGenerator with FoodGenerator. InvadersLair is also a ResourceGenerator, but with the
// empty generator and the hideout flag set.
LocationTypeQuery QueryOf(ELocationType type) {
  using O = KingdomCellObjectType;
  using G = KingdomCellGeneratorType;
  switch (type) {
    case ELocationType::Town: return {O::UserCity, G::EmptyGenerator, false};
    case ELocationType::Farmlands: return {O::ResourceGenerator, G::FoodGenerator, false};
    case ELocationType::GoldFields: return {O::ResourceGenerator, G::GoldGenerator, false};
    case ELocationType::IronDeposits: return {O::ResourceGenerator, G::IronGenerator, false};
    case ELocationType::SilverAltar: return {O::ResourceGenerator, G::SilverGenerator, false};
    case ELocationType::HewersCamp: return {O::ResourceGenerator, G::StoneGenerator, false};
    case ELocationType::LumberjacksShed: return {O::ResourceGenerator, G::WoodGenerator, false};
    case ELocationType::Invader: return {O::Monster, G::EmptyGenerator, false};
    case ELocationType::InvadersLair: return {O::ResourceGenerator, G::EmptyGenerator, true};
    case ELocationType::Ruins: return {O::PassiveRuins, G::EmptyGenerator, false};
    case ELocationType::Satellite: return {O::SatelliteCity, G::EmptyGenerator, false};
    case ELocationType::RuinResource: return {O::RuinResourceGenerator, G::EmptyGenerator, false};
  }
  // Reached by a value outside the enum, such as a cast index; it yields the struct's defaults, an
  // empty cell.
  return {};
}

WatchtowerSearchState& WatchtowerSearchState::Current() {
  static WatchtowerSearchState state;
  return state;
}

namespace WatchtowerNavigation {

namespace {

// A function-local static is built on first use, so installing works even during static
// initialisation.
Opener& Installed() {
  static Opener opener;
  return opener;
}

}  // namespace

void InstallOpener(Opener opener) { Installed() = std::move(opener); }

// Calling an empty std::function throws, so the test comes first and gives false.
bool Open(std::optional<ELocationType> filter) { return Installed() && Installed()(filter); }

}  // namespace WatchtowerNavigation
}  // namespace orbisk
