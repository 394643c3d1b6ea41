/*
 * Registration objects fill one shared list of targets, which Targets and FindTarget read.
 * QuietLog swaps in a log handler that drops every record and puts the former one back when the
 * outermost instance ends. Mutator draws each choice from its own 64-bit state, so the same seed
 * and the same sequence of calls give the same inputs.
 */
#include "fuzzing/fuzz_targets.h"

#include <algorithm>
#include <limits>

#include "core/log.h"

namespace orbisk::fuzzing {
namespace {

// A local static is built on first use, so the list exists even when a Registration in another
// file runs first during static initialization. Growth may move the elements: a pointer or span
// taken earlier does not survive a later registration.
std::vector<FuzzTarget>& Registry() {
  static std::vector<FuzzTarget> targets;
  return targets;
}

class DropAll final : public ILogHandler {
 public:
  void LogFormat(LogType, const LogContext*, std::string_view, std::span<const std::string>) override {}
  void LogException(const std::exception_ptr&, const LogContext*) override {}
};

DropAll& Dropper() {
  static DropAll dropper;
  return dropper;
}

thread_local ILogHandler* g_previous = nullptr;
thread_local int g_depth = 0;

}  // namespace

std::span<const FuzzTarget> Targets() { return Registry(); }

const FuzzTarget* FindTarget(std::string_view name) {
  for (const auto& target : Registry()) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

Registration::Registration(FuzzTarget target) { Registry().push_back(target); }

QuietLog::QuietLog() {
  // Only the outermost instance swaps. A nested one would save the dropper as the previous
  // handler, and the real one would never come back.
  if (g_depth++ == 0) g_previous = Log::SetHandler(&Dropper());
}

QuietLog::~QuietLog() {
  if (--g_depth == 0) Log::SetHandler(g_previous);
}

std::uint64_t Mutator::Next() {
  // splitmix64: fast, and every seed gives its own stream.
  std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Sample Mutator::Mutate(const Sample& input, const Sample& other) {
  Sample out = input;
  const int rounds = 1 + static_cast<int>(Next() % 4);
  for (int round = 0; round < rounds; ++round) {
    const std::size_t size = out.size();
    // Below size, or 0 for an empty sample, which also avoids a modulo by zero.
    const std::size_t at = size ? Next() % size : 0;
    switch (Next() % 8) {
      case 0:  // flip a bit
        if (size) out[at] ^= static_cast<std::uint8_t>(1u << (Next() % 8));
        break;
      case 1:  // a random byte
        if (size) out[at] = static_cast<std::uint8_t>(Next());
        break;
      case 2: {  // insert a few bytes
        const std::size_t count = 1 + Next() % 8;
        Sample bytes(count);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(Next());
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, size)), bytes.begin(), bytes.end());
        break;
      }
      case 3: {  // delete a run
        if (!size) break;
        // Clamped to what remains: with size 10 and at 7, at most 3 bytes go.
        const std::size_t count = std::min<std::size_t>(1 + Next() % 16, size - at);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + count));
        break;
      }
      case 4: {  // a boundary value of a 1, 2 or 4 byte integer
        static constexpr std::uint32_t kValues[] = {0,      1,      0x7F,       0x80,        0xFF,        0x7FFF,
                                                    0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0x10000};
        const std::uint32_t value = kValues[Next() % std::size(kValues)];
        const std::size_t width = std::size_t{1} << (Next() % 3);
        // Low byte first, and never past the end: 0x7FFF at width 2 writes FF 7F, while 0x10000 at
        // width 2 writes 00 00.
        for (std::size_t i = 0; i < width && at + i < size; ++i)
          out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        break;
      }
      case 5: {  // repeat a run
        if (!size) break;
        const std::size_t count = std::min<std::size_t>(1 + Next() % 32, size - at);
        // Copied out first, because a vector may not insert a range of its own elements.
        const Sample run(out.begin() + static_cast<std::ptrdiff_t>(at),
                         out.begin() + static_cast<std::ptrdiff_t>(at + count));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
        break;
      }
      case 6: {  // splice in a piece of another sample
        if (other.empty()) break;
        const std::size_t from = Next() % other.size();
        const std::size_t count = std::min<std::size_t>(1 + Next() % 64, other.size() - from);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(std::min(at, size)),
                   other.begin() + static_cast<std::ptrdiff_t>(from),
                   other.begin() + static_cast<std::ptrdiff_t>(from + count));
        break;
      }
      default:  // cut the end
        // Since at is below size, at least one byte goes; at 0 empties the sample, and later
        // rounds can then grow it only by inserting or splicing.
        if (size) out.resize(at);
        break;
    }
  }
  return out;
}

}  // namespace orbisk::fuzzing
