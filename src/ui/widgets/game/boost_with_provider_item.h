// BoostWithProviderItem: a row of one boost value, by boost kind or by provider (a building, a research, a talent,
// equipment and so on), with an optional value to compare it with and the mark of that comparison.
// BoostWithProviderGroupItem: such a row that opens onto the rows of its boosters, one per boost with its provider.
// The boost details of a battle report fill them: by kind, own boosts against the other side's, or by provider.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"

namespace orbisk {

enum class CompareResult : int32_t { Equals = 0, Less = 1, More = 2 };
ORBISK_ENUM_NAMES(CompareResult, Equals, Less, More)

class BoostWithProviderItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BoostWithProviderItem>& members);

  // Each form sets its own fields and leaves the others as they were, then rebinds.
  void Init(BoostKind kind, std::optional<std::uint64_t> value, std::optional<std::uint64_t> compareValue);
  void Init(ProviderKind kind, std::optional<std::uint64_t> value, std::optional<std::uint64_t> compareValue);
  void Init(const Ref<BoostWithProvider>& boost, std::optional<std::uint64_t> value,
            std::optional<std::uint64_t> compareValue);
  void Init(std::optional<std::uint64_t> value, std::optional<std::uint64_t> compareValue);
  void Init(const BoostValueWithProvider& boost);

  std::string Name() const;
  std::string ProviderName() const;
  std::string ProviderDetailName() const;
  // "-" for a row without a boost kind; a missing value counts as 0.
  std::string Value() const;
  std::string CompareValue() const;
  CompareResult CompareResultType() const;

  static bool SameBoost(const Ref<BoostWithProvider>& a, const Ref<BoostWithProvider>& b);

 protected:
  Ref<BoostWithProvider> _boostWithProvider;
  std::optional<BoostKind> _boostKind;
  std::optional<ProviderKind> _providerKind;
  std::optional<std::uint64_t> _value;
  std::optional<std::uint64_t> _compareValue;
};

class BoostWithProviderGroupItem : public BoostWithProviderItem {
 public:
  static void Describe(engine::Members<BoostWithProviderGroupItem>& members);

  // By kind: the row's value is the sum of the boosts, its compare value the sum of the compare list (0 without).
  void Init(BoostKind kind, std::vector<Ref<BoostValueWithProvider>> boosts,
            std::optional<std::vector<Ref<BoostValueWithProvider>>> compareBoosts);
  // By provider: no values of its own.
  void Init(ProviderKind kind, std::vector<Ref<BoostValueWithProvider>> boosters);

  bool IsOpen() const noexcept { return _isOpen; }
  void SetIsOpen(bool open);
  void SwitchState() { SetIsOpen(!_isOpen); }
  // The boosts inside the group; with a compare list the boosts of both, each once, in order of first appearance.
  Collection Boosters() const;
  std::vector<Ref<BoostWithProvider>> BoosterList() const;
  // Fills only rows new to the list: a reused row keeps what it showed.
  void SetupBoostWithProvider(const CollectionRow& row);

 private:
  std::vector<Ref<BoostValueWithProvider>> _boosters;
  std::optional<std::vector<Ref<BoostValueWithProvider>>> _compareBoosters;
  bool _isOpen = false;
};

}  // namespace orbisk
