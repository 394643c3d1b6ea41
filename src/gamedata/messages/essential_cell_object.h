// The map's cell records as the rules see them (level and generator kind), and the test for a deposit whose mining
// boost counts.
#pragma once

#include <concepts>
#include <cstdint>

#include "gamedata/player_rule_views.h"
#include "protocol/messages.h"

namespace orbisk {

// A view of a cell record that the rules read; the record must outlive the view.
template <class Record>
  requires requires(const Record& r) {
    { r.ObjectLevel } -> std::convertible_to<std::int32_t>;
    { r.GeneratorKind } -> std::convertible_to<std::int32_t>;
  }
class EssentialCellObject final : public IEssentialKingdomCellObject {
 public:
  explicit EssentialCellObject(const Record& record) : _record(record) {}
  std::int32_t ObjectLevel() const override { return _record.ObjectLevel; }
  std::int32_t GeneratorKind() const override { return _record.GeneratorKind; }

 private:
  const Record& _record;
};

namespace KingdomCellObjectEx {
// A deposit of level 1 or more that some generator made.
inline bool IsValidResourceDeposit(const IEssentialKingdomCellObject& cell) {
  return cell.ObjectLevel() >= 1 && cell.GeneratorKind() != 0;
}
}  // namespace KingdomCellObjectEx

}  // namespace orbisk
