// A boost bag whose values the test sets directly.
#pragma once

#include <map>

#include "gamedata/boosts_bag.h"

namespace orbisk::test {

// Answers both boost interfaces from two maps that a test may refill between calls. The hero's
// share comes on top of Values when withHero is true; the call without the flag leaves it out.
class FakeBoosts final : public ISimpleBoostsBag, public IExtendedBoostsBag {
 public:
  std::map<BoostKind, std::uint64_t> Values;
  std::map<BoostKind, std::uint64_t> HeroValues;

  std::uint64_t GetCurrentValue(BoostKind kind) const override { return Get(Values, kind); }
  std::uint64_t GetCurrentValue(BoostKind kind, bool withHero) const override {
    return Get(Values, kind) + (withHero ? Get(HeroValues, kind) : 0);
  }

 private:
  static std::uint64_t Get(const std::map<BoostKind, std::uint64_t>& map, BoostKind kind) {
    // Uses find because operator[] would insert and does not work on a const map; a kind that was
    // not set counts as 0.
    const auto found = map.find(kind);
    return found == map.end() ? 0 : found->second;
  }
};

}  // namespace orbisk::test
