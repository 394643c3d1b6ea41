/*
 * Turns a boost into the texts, pictures and bar values that a row's binders read, and fills a
 * panel with such rows. Initialize stores the boost and rebinds, and the getters then work from
 * the stored fields at each read. Plain boosts are first merged by kind, while upgrade boosts go
 * to their rows as they come.
 */
#include "ui/widgets/game/boost_item_widget.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/text_format.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "model/items/boost_value_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/name_or_number.h"
#include "ui/behaviours/image_tables.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Kinds are told apart by the end of their name, so renaming an enum value can change how its row
// is shown.
bool KindEndsWith(BoostKind kind, std::string_view tail) {
  const std::string name = NameOrNumber(kind);
  // The size test comes first because the subtraction is unsigned: a name of 3 characters against
  // a tail of 4 would wrap to a huge position, and substr would throw.
  return name.size() >= tail.size() && std::string_view(name).substr(name.size() - tail.size()) == tail;
}

}  // namespace

void BoostItemWidget::Describe(engine::Members<BoostItemWidget>& members) {
  members.Property("BoostIcon", &BoostItemWidget::BoostIcon)
      .Property("BoostName", &BoostItemWidget::BoostName)
      .Property("BoostValue", &BoostItemWidget::BoostValue)
      .Property("BoostValueIcon", &BoostItemWidget::BoostValueIcon)
      .ForCode()
      .Property("BoostValuesSum", &BoostItemWidget::BoostValuesSum)
      .ForCode()
      .Property("BoostValueIsIcon", &BoostItemWidget::BoostValueIsIcon)
      .ForCode()
      .Property("BoostHaveProgress", &BoostItemWidget::BoostHaveProgress)
      .Property("ProgressValueCurrent", &BoostItemWidget::ProgressValueCurrent)
      .Property("ProgressValueNext", &BoostItemWidget::ProgressValueNext)
      .Property("ProgressStringValue", &BoostItemWidget::ProgressStringValue);
}

void BoostItemWidget::Initialize(const SimpleBoostValue& boost) {
  // The upgrade and capacity boosts of an earlier call stay.
  _set = true;
  _boost = boost;
  MakeBindReadyAndRebindAll();
}

void BoostItemWidget::Initialize(const std::shared_ptr<const UpgradeBoostValue>& boost) {
  _set = boost != nullptr;
  _boostUpgrade = boost;
  // A capacity boost of an earlier call stays unless this one is a capacity boost too.
  if (auto capacity = std::dynamic_pointer_cast<const CapacityBoostValue>(boost)) _boostCapacity = capacity;
  // Copies just the SimpleBoostValue part, so the getters for name, icon and value work alike for
  // both set-ups. A null boost leaves a default value here, and _set, now false, keeps those
  // getters from showing it.
  _boost = boost ? static_cast<const SimpleBoostValue&>(*boost) : SimpleBoostValue{};
  MakeBindReadyAndRebindAll();
}

std::optional<std::string> BoostItemWidget::KindImageName() const {
  return EnumToImageMap::SpriteNameOnStage(_boost.Kind);
}

IconPreloader::Sprite BoostItemWidget::BoostIcon() const {
  if (!_set) return nullptr;
  const IconPreloader icons = WidgetServices::Icons();
  // A capacity boost brings its own icon name, which goes before any picture of its kind.
  if (_boostCapacity) return icons.LoadExternalSprite(_boostCapacity->GetBoostIconName());
  // Without a table of the UI root's, the art's own picture of the kind.
  if (auto name = KindImageName()) return icons.LoadExternalSprite(*name);
  return icons.LoadIcon(_boost.Kind);
}

IconPreloader::Sprite BoostItemWidget::BoostValueIcon() const { return BoostIcon(); }

std::string BoostItemWidget::BoostName() const {
  if (!_set) return {};
  if (_boostCapacity) {
    // The term is built from the building: one named X looks up "XResourceCapacity".
    return LocalizationTerms::Get(Format("{0}ResourceCapacity", NameOrNumber(_boostCapacity->Building)));
  }
  std::string name = BoostValueEx::GetLocalizedName(_boost);
  // The localized name of a "LevelValue" kind serves as a pattern here, filled with the value the
  // upgrade leads to.
  if (_boostUpgrade && KindEndsWith(_boost.Kind, "LevelValue")) return Format(name, _boostUpgrade->ValueNext);
  return name;
}

std::string BoostItemWidget::BoostValue() const {
  return _set ? BoostValueEx::GetSignStringValue(_boost) : std::string();
}

bool BoostItemWidget::BoostValueIsIcon() const { return KindEndsWith(_boost.Kind, "Flag"); }

// The progress getters test the upgrade itself and not _set: a row set up with null has no
// upgrade, and so reports no progress, 0 and an empty text.
bool BoostItemWidget::BoostHaveProgress() const { return _boostUpgrade && _boostUpgrade->HaveProgress(); }

float BoostItemWidget::ProgressValueCurrent() const { return _boostUpgrade ? _boostUpgrade->ProgressCurrent() : 0.0f; }

float BoostItemWidget::ProgressValueNext() const { return _boostUpgrade ? _boostUpgrade->ProgressNext() : 0.0f; }

std::string BoostItemWidget::ProgressStringValue() const {
  return _boostUpgrade ? _boostUpgrade->StringValue() : std::string();
}

void BoostsPanel::Describe(engine::Members<BoostsPanel>& members) {
  members.Base<AnItemsPanel>()
      .Field("itemTemplate", &BoostsPanel::itemTemplate)
      .Field("layoutSeparator", &BoostsPanel::layoutSeparator);
}

std::vector<SimpleBoostValue> BoostsPanel::SumByKind(const std::vector<SimpleBoostValue>& boosts) {
  // The values of a kind add up as the server adds them, in signed 32 bits; a sum below 0 reads back sign-extended.
  std::vector<SimpleBoostValue> sums;
  // Runs parallel to sums: the total at an index belongs to the kind at that index, so both must
  // grow together.
  std::vector<std::int32_t> totals;
  for (const SimpleBoostValue& boost : boosts) {
    // Keeps the low 32 bits read as signed: a stored 2^64 - 8 becomes -8, and with a 5 of the same
    // kind the total is -3.
    const auto value = static_cast<std::int32_t>(boost.Value);
    auto found = std::ranges::find(sums, boost.Kind, &SimpleBoostValue::Kind);
    if (found == sums.end()) {
      SimpleBoostValue sum;
      sum.Kind = boost.Kind;
      sums.push_back(std::move(sum));
      totals.push_back(value);
    } else {
      auto& total = totals[static_cast<std::size_t>(found - sums.begin())];
      // Overflow wraps round instead of being undefined: 2147483647 plus 1 gives -2147483648.
      total = WrappingAdd(total, value);
    }
  }
  // Widening through the signed 64-bit type keeps the sign: a total of -3 is stored as 2^64 - 3,
  // where a direct cast from an unsigned 32-bit value would give 4294967293.
  for (std::size_t i = 0; i < sums.size(); ++i)
    sums[i].Value = static_cast<std::uint64_t>(static_cast<std::int64_t>(totals[i]));
  return sums;
}

void BoostsPanel::Initialize(const std::vector<SimpleBoostValue>& boosts) {
  RefillItems<BoostItemWidget, SimpleBoostValue>(
      itemTemplate, SumByKind(boosts),
      [](BoostItemWidget& row, const SimpleBoostValue& boost) { row.Initialize(boost); }, layoutSeparator);
}

void BoostsPanel::Initialize(const std::vector<std::shared_ptr<const UpgradeBoostValue>>& boosts) {
  using Row = std::shared_ptr<const UpgradeBoostValue>;
  // Nothing is merged here, so two boosts of one kind remain two entries. The row's Initialize
  // takes a null entry and shows it blank.
  RefillItems<BoostItemWidget, Row>(
      itemTemplate, boosts, [](BoostItemWidget& row, const Row& boost) { row.Initialize(boost); }, layoutSeparator);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BoostItemWidget)
ORBISK_REGISTER_COMPONENT(orbisk::BoostsPanel)
