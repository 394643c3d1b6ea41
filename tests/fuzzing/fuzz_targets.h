// The readers of outside bytes, each wrapped as a target that takes any bytes: a target returns normally for
// every input, rejecting bad input in the reader's own way, and traps when a reader breaks a promise it makes.
// The same targets run under the coverage-guided fuzzer (tests/fuzz) and, briefly and with fixed seeds, in ./test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orbisk::fuzzing {

using Input = std::span<const std::uint8_t>;
using Sample = std::vector<std::uint8_t>;

struct FuzzTarget {
  std::string_view name;
  void (*run)(Input bytes);
  // Well-formed inputs to start from; mutations of these reach far deeper than random bytes.
  std::vector<Sample> (*samples)();
};

// Every registered target, in registration order (which is link order; do not rely on it).
std::span<const FuzzTarget> Targets();
const FuzzTarget* FindTarget(std::string_view name);

struct Registration {
  explicit Registration(FuzzTarget target);
};

// A broken promise of a reader: stops the run where a fuzzer or a sanitizer reports it.
[[noreturn]] inline void Broken() { __builtin_trap(); }

// Log records that bad input is expected to raise are dropped while a target runs.
class QuietLog {
 public:
  QuietLog();
  ~QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

// A deterministic mutator for the brief runs: flips, inserts, deletes, repeats and splices bytes, and writes the
// boundary values of integers.
class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : _state(seed ? seed : 1) {}
  Sample Mutate(const Sample& input, const Sample& other);
  std::uint64_t Next();

 private:
  std::uint64_t _state;
};

}  // namespace orbisk::fuzzing

#define ORBISK_FUZZ_CONCAT2(a, b) a##b
#define ORBISK_FUZZ_CONCAT(a, b) ORBISK_FUZZ_CONCAT2(a, b)
// Registers a target: ORBISK_FUZZ_TARGET("frames", RunFrames, FrameSamples);
#define ORBISK_FUZZ_TARGET(name, run, samples)                                             \
  static const ::orbisk::fuzzing::Registration ORBISK_FUZZ_CONCAT(fuzzTarget_, __LINE__) { \
    { name, run, samples }                                                                 \
  }
