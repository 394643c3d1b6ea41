// Randomness, injected so that tests can script it. Not thread-safe: each thread keeps its own source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbisk {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // 32 uniformly random bits; everything else is derived from these.
  virtual uint32_t NextUInt32() = 0;

  // In [0, 1).
  double NextDouble() { return NextUInt32() * (1.0 / 4294967296.0); }
  // In [0, maxExclusive); 0 when maxExclusive is 0 or less.
  int Next(int maxExclusive);
  // In [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // In [min, max].
  float Range(float min, float max);
};

// A fast generator (xoshiro128**), seeded from the system's entropy unless a seed is given.
class Random final : public IRandom {
 public:
  Random();
  explicit Random(uint64_t seed);
  uint32_t NextUInt32() override;

 private:
  uint32_t _s[4];
};

// Hands out the given values in order and starts again after the last. For tests.
class ScriptedRandom final : public IRandom {
 public:
  // ArgumentError for an empty list.
  explicit ScriptedRandom(std::vector<uint32_t> values);
  // Values in [0, 1), each turned into the lowest bits whose NextDouble is at least that value.
  static ScriptedRandom FromDoubles(const std::vector<double>& values);
  uint32_t NextUInt32() override;

 private:
  std::vector<uint32_t> _values;
  size_t _next = 0;
};

}  // namespace orbisk
