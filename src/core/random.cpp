/*
 * Turns 32-bit draws into numbers within a range, and supplies two sources of draws: a seeded
 * generator and a list replayed in a cycle. The integer methods return early on an empty range
 * without drawing, so the source does not advance.
 */
#include "core/random.h"

#include <cmath>
#include <random>

#include "core/errors.h"
#include "core/numeric.h"

namespace orbisk {

int IRandom::Next(int maxExclusive) {
  if (maxExclusive <= 0) return 0;
  // Multiply and shift: no modulo, and one draw per number, which keeps scripted tests predictable.
  return static_cast<int>((static_cast<uint64_t>(NextUInt32()) * static_cast<uint64_t>(maxExclusive)) >> 32);
}

int IRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, since the span from INT_MIN to INT_MAX does not fit an int.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt32()) * span) >> 32));
}

float IRandom::Range(float min, float max) {
  // 24 bits: every step is a float, and max itself is reachable.
  float t = static_cast<float>(NextUInt32() >> 8) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

namespace {
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie in 1 to 31: at 0 the right shift would be by 32, which is undefined.
constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random() : Random((static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()) {}

Random::Random(uint64_t seed) {
  // Spreads the seed over 128 bits. The two outputs always differ, so even seed 0 avoids the
  // all-zero state, from which the generator would return only zeros.
  uint64_t state = seed;
  uint64_t a = SplitMix(state), b = SplitMix(state);
  _s[0] = static_cast<uint32_t>(a);
  _s[1] = static_cast<uint32_t>(a >> 32);
  _s[2] = static_cast<uint32_t>(b);
  _s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt32() {
  uint32_t result = Rotl(_s[1] * 5, 7) * 9;
  uint32_t t = _s[1] << 9;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 11);
  return result;
}

ScriptedRandom::ScriptedRandom(std::vector<uint32_t> values) : _values(std::move(values)) {
  if (_values.empty()) throw ArgumentError("A scripted random source needs at least one value", "values");
}

ScriptedRandom ScriptedRandom::FromDoubles(const std::vector<double>& values) {
  std::vector<uint32_t> bits;
  bits.reserve(values.size());
  // Rounding up matters at boundaries: 0.1 gives 429496730, for which Next(10) is 1; rounded down,
  // it would be 0.
  for (double v : values) bits.push_back(SaturatingCast<uint32_t>(std::ceil(v * 4294967296.0)));
  return ScriptedRandom(std::move(bits));
}

uint32_t ScriptedRandom::NextUInt32() {
  uint32_t value = _values[_next];
  // The constructor refuses an empty list, so the modulus is never zero.
  _next = (_next + 1) % _values.size();
  return value;
}

}  // namespace orbisk
