// BoostItemWidget: one row of a boost: its pictogram, name and signed value, and for a boost of an upgrade the
// value now and at the next level with a bar of each. BoostsPanel fills a container with such rows. Rows are
// reused by their lists; each set-up replaces everything an earlier one stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/upgrade_boost_value.h"

namespace orbisk {

class BoostItemWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BoostItemWidget>& members);

  void Initialize(const SimpleBoostValue& boost);
  // A capacity row is recognised by its class.
  void Initialize(const std::shared_ptr<const UpgradeBoostValue>& boost);

  IconPreloader::Sprite BoostIcon() const;
  std::string BoostName() const;
  std::string BoostValue() const;
  IconPreloader::Sprite BoostValueIcon() const;
  std::string BoostValuesSum() const { return {}; }
  bool BoostValueIsIcon() const;
  bool BoostHaveProgress() const;
  float ProgressValueCurrent() const;
  float ProgressValueNext() const;
  std::string ProgressStringValue() const;

  const SimpleBoostValue& Boost() const noexcept { return _boost; }
  const std::shared_ptr<const UpgradeBoostValue>& Upgrade() const noexcept { return _boostUpgrade; }

 private:
  std::optional<std::string> KindImageName() const;

  // Before its first set-up a row shows nothing.
  bool _set = false;
  SimpleBoostValue _boost;
  std::shared_ptr<const UpgradeBoostValue> _boostUpgrade;
  std::shared_ptr<const CapacityBoostValue> _boostCapacity;
};

class BoostsPanel : public AnItemsPanel {
 public:
  static void Describe(engine::Members<BoostsPanel>& members);

  // One row per kind, in the order each kind first comes, its values summed.
  void Initialize(const std::vector<SimpleBoostValue>& boosts);
  // One row per boost, as given.
  void Initialize(const std::vector<std::shared_ptr<const UpgradeBoostValue>>& boosts);

  // Sums as the server does: per kind, in 32-bit signed arithmetic.
  static std::vector<SimpleBoostValue> SumByKind(const std::vector<SimpleBoostValue>& boosts);

  engine::Handle<BoostItemWidget> itemTemplate;
  engine::Handle<engine::SceneObject> layoutSeparator;
};

}  // namespace orbisk
