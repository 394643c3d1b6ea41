// What the scene benchmarks share: the table they fill, the frame's length, the process's resident memory and the
// thread's processor time.
#pragma once

#include <cstdlib>
#include <string_view>

#include "support/figures.h"

namespace orbisk::bench {

// A frame at the client's rate.
inline constexpr double kFrameMs = 1000.0 / 30;

// The table that main prints once every benchmark has run.
Figures& SceneFigures();

// The resident memory of the process, in MB.
double ResidentMegabytes();

// The processor time of the calling thread, in seconds: apart from the waits for a processor under the machine's load.
double ThreadCpuSeconds();

// A shorter run for trying the benchmarks out (ORBISK_BENCH_QUICK=1): fewer frames, restarts and switches.
inline bool Quick() {
  const char* quick = std::getenv("ORBISK_BENCH_QUICK");
  return quick && std::string_view(quick) == "1";
}

}  // namespace orbisk::bench
