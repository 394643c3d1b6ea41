/*
 * Shows a boost's value beside one to compare it with, and groups such rows under a kind or a
 * provider. The Init forms store their fields and end in a rebind, after which the getters compute
 * the texts and the comparison mark. A group keeps its own and its compare boosters, lists them
 * through Boosters, and SetupBoostWithProvider looks up both values for each new row. SameBoost
 * decides throughout which boosters are the same.
 */
#include "ui/widgets/game/boost_with_provider_item.h"

#include <algorithm>
#include <numeric>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/boost_value_ex.h"
#include "state/player_state.h"

namespace orbisk {
namespace {

// Null entries count as 0. The start value is a 64-bit zero because accumulate keeps its running
// sum in that type; a plain 0 would cut it to an int at each step. Unsigned wrap-around lets
// sign-extended negatives add up: 10 and 2^64 - 3 give 7.
std::uint64_t Sum(const std::vector<Ref<BoostValueWithProvider>>& boosts) {
  return std::accumulate(
      boosts.begin(), boosts.end(), std::uint64_t{0},
      [](std::uint64_t sum, const Ref<BoostValueWithProvider>& b) { return sum + (b ? b->Value : 0); });
}

// Gives nullopt, not 0, when the boost is absent, so that CompareResultType can tell a missing
// value from a zero one. If a boost occurs twice, the first entry counts.
std::optional<std::uint64_t> FirstValueOf(const std::vector<Ref<BoostValueWithProvider>>& boosts,
                                          const Ref<BoostWithProvider>& boost) {
  for (const auto& entry : boosts)
    if (entry && BoostWithProviderItem::SameBoost(entry->BoostWithProvider, boost)) return entry->Value;
  return std::nullopt;
}

}  // namespace

void BoostWithProviderItem::Describe(engine::Members<BoostWithProviderItem>& members) {
  members.Property("Name", &BoostWithProviderItem::Name)
      .Property("ProviderName", &BoostWithProviderItem::ProviderName)
      .Property("ProviderDetailName", &BoostWithProviderItem::ProviderDetailName)
      .Property("Value", &BoostWithProviderItem::Value)
      .Property("CompareValue", &BoostWithProviderItem::CompareValue)
      .Property("CompareResultType", &BoostWithProviderItem::CompareResultType)
      .ForCode();
}

// Two empty references are equal and an empty one differs from a filled one; the dereference below
// is reached only with both filled.
bool BoostWithProviderItem::SameBoost(const Ref<BoostWithProvider>& a, const Ref<BoostWithProvider>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

void BoostWithProviderItem::Init(BoostKind kind, std::optional<std::uint64_t> value,
                                 std::optional<std::uint64_t> compareValue) {
  _boostKind = kind;
  _value = value;
  _compareValue = compareValue;
  MakeBindReadyAndRebindAll();
}

void BoostWithProviderItem::Init(ProviderKind kind, std::optional<std::uint64_t> value,
                                 std::optional<std::uint64_t> compareValue) {
  _providerKind = kind;
  _value = value;
  _compareValue = compareValue;
  MakeBindReadyAndRebindAll();
}

void BoostWithProviderItem::Init(const Ref<BoostWithProvider>& boost, std::optional<std::uint64_t> value,
                                 std::optional<std::uint64_t> compareValue) {
  // Stored before the call below, since that call rebinds and ProviderDetailName reads this field.
  _boostWithProvider = boost;
  // A row without its boost keeps its kind and shows the values alone.
  if (boost)
    Init(boost->BoostKind, value, compareValue);
  else
    Init(value, compareValue);
}

void BoostWithProviderItem::Init(std::optional<std::uint64_t> value, std::optional<std::uint64_t> compareValue) {
  _value = value;
  _compareValue = compareValue;
  MakeBindReadyAndRebindAll();
}

void BoostWithProviderItem::Init(const BoostValueWithProvider& boost) {
  // Without a compare value the row's mark is Equals.
  Init(boost.BoostWithProvider, boost.Value, std::nullopt);
}

std::string BoostWithProviderItem::Name() const {
  return _boostKind ? BoostValueEx::GetLocalizedName(*_boostKind) : std::string();
}

std::string BoostWithProviderItem::ProviderName() const {
  return _providerKind ? BoostProviderEx::GetLocalizedName(*_providerKind) : std::string();
}

std::string BoostWithProviderItem::ProviderDetailName() const {
  // The detail name needs a provider id as well as the loaded game data and the player's state,
  // whose equipment is searched; lacking one of them, the text is empty.
  if (!_boostWithProvider || !_boostWithProvider->ProviderId || !Game::HasData() || !Game::HasState()) return {};
  return BoostProviderEx::GetLocalizedName(Game::Data(), Game::State().Equipment(), *_boostWithProvider->ProviderId);
}

std::string BoostWithProviderItem::Value() const {
  if (!_boostKind) return "-";
  return BoostValueEx::GetSignStringValue(_value.value_or(0), *_boostKind);
}

std::string BoostWithProviderItem::CompareValue() const {
  if (!_boostKind) return "-";
  return BoostValueEx::GetSignStringValue(_compareValue.value_or(0), *_boostKind);
}

CompareResult BoostWithProviderItem::CompareResultType() const {
  // A missing value is tested first, so it is Less even when the compare value is missing too.
  // Against a compare value of 7, none gives Less and 12 gives More; 12 against none gives Equals.
  if (!_value) return CompareResult::Less;
  if (!_compareValue || *_value == *_compareValue) return CompareResult::Equals;
  return *_value > *_compareValue ? CompareResult::More : CompareResult::Less;
}

void BoostWithProviderGroupItem::Describe(engine::Members<BoostWithProviderGroupItem>& members) {
  members.Base<BoostWithProviderItem>()
      .Property("IsOpen", &BoostWithProviderGroupItem::IsOpen, &BoostWithProviderGroupItem::SetIsOpen)
      .Property("Boosters", &BoostWithProviderGroupItem::Boosters)
      .Action("SwitchState", &BoostWithProviderGroupItem::SwitchState)
      .Action("SetupBoostWithProvider", &BoostWithProviderGroupItem::SetupBoostWithProvider);
}

void BoostWithProviderGroupItem::Init(BoostKind kind, std::vector<Ref<BoostValueWithProvider>> boosts,
                                      std::optional<std::vector<Ref<BoostValueWithProvider>>> compareBoosts) {
  _boosters = std::move(boosts);
  _compareBoosters = std::move(compareBoosts);
  // Set directly, without RaisePropertyChanged, because the Init below rebinds everything.
  _isOpen = false;
  // The sums read the members, as the parameters have been moved from. Without a compare list the
  // compare value is a real 0, not nullopt, so a sum of 12 is marked More.
  BoostWithProviderItem::Init(kind, Sum(_boosters), _compareBoosters ? Sum(*_compareBoosters) : 0);
}

void BoostWithProviderGroupItem::Init(ProviderKind kind, std::vector<Ref<BoostValueWithProvider>> boosters) {
  _boosters = std::move(boosters);
  _compareBoosters.reset();
  // The class name is needed because this class's own Init forms hide those of the base. The two
  // nullopt clear the values of an earlier set-up.
  BoostWithProviderItem::Init(kind, std::nullopt, std::nullopt);
}

void BoostWithProviderGroupItem::SetIsOpen(bool open) {
  if (open == _isOpen) return;
  // Changed before the notice goes out, so that a listener reading IsOpen gets the new state.
  _isOpen = open;
  RaisePropertyChanged("IsOpen");
}

std::vector<Ref<BoostWithProvider>> BoostWithProviderGroupItem::BoosterList() const {
  std::vector<Ref<BoostWithProvider>> list;
  const auto add = [&](const std::vector<Ref<BoostValueWithProvider>>& boosts) {
    for (const auto& boost : boosts) {
      if (!boost) continue;
      const bool known = std::ranges::any_of(
          list, [&](const Ref<BoostWithProvider>& seen) { return SameBoost(seen, boost->BoostWithProvider); });
      // Duplicates are dropped only when there is a compare list, even an empty one. Own boosts A,
      // B, A with compare boosts B, C give A, B, C; without a compare list they give A, B, A.
      if (!known || !_compareBoosters) list.push_back(boost->BoostWithProvider);
    }
  };
  add(_boosters);
  if (_compareBoosters) add(*_compareBoosters);
  return list;
}

Collection BoostWithProviderGroupItem::Boosters() const { return Collection::Of(BoosterList(), SameBoost); }

void BoostWithProviderGroupItem::SetupBoostWithProvider(const CollectionRow& row) {
  if (!row.isNew) return;
  // The pointer form of any_cast yields null for an element of another type, where the reference
  // form would throw.
  const auto* boost = std::any_cast<Ref<BoostWithProvider>>(&row.element);
  auto item = row.row ? row.row->GetComponent<BoostWithProviderItem>() : engine::Handle<BoostWithProviderItem>{};
  if (!boost || !item) return;
  // A boost found in just one list has nullopt for the other: one that only the compare list holds
  // shows its own value as a zero and is marked Less, and one that only the own list holds is
  // marked Equals.
  item->Init(*boost, FirstValueOf(_boosters, *boost),
             _compareBoosters ? FirstValueOf(*_compareBoosters, *boost) : std::nullopt);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BoostWithProviderItem)
ORBISK_REGISTER_COMPONENT(orbisk::BoostWithProviderGroupItem)
