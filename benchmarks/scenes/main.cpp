// The scene benchmarks: the real client against the sandbox, without a display, each benchmark a test of its own
// that adds its figures to one table. The run fails when a benchmark fails or a figure misses its limit. A run
// stopped early (SIGTERM, SIGINT) prints the table of what it has measured so far and fails with 128 and the signal.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "engine/render/pipeline_warm_up.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {

Figures& SceneFigures() {
  static Figures figures;
  return figures;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

namespace {

// The stopping signals are blocked in every thread (the threads started later inherit the mask) and taken by a
// thread of their own, with sigwait: the table is printed there, outside any signal handler, under the table's lock
// while a benchmark may still be adding a row. The client's window library, which turns these signals into a quit
// event that a benchmark never reads, never sees them.
void PrintTheTableWhenStopped() {
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  sigaddset(&stops, SIGINT);
  if (pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0) return;
  std::thread([stops] {
    int stop = 0;
    if (sigwait(&stops, &stop) != 0) return;
    std::fprintf(stderr, "\nstopped by signal %d: the figures measured so far\n", stop);
    std::printf("\n");
    SceneFigures().Print();
    std::fflush(nullptr);
    std::_Exit(128 + stop);
  }).detach();
}

}  // namespace

}  // namespace orbisk::bench

int main(int argc, char** argv) {
  // First, before any thread starts.
  orbisk::bench::PrintTheTableWhenStopped();
  ::testing::InitGoogleTest(&argc, argv);
  // As the program does: its first frame compiles the software renderer's pipelines.
  orbisk::engine::SetWarmPipelinesFirst(true);
  // The figures are the main thread's processor time, apart from the waits: on a loaded machine a frame may wait for
  // the pool's reading of a sprite page for longer than a journey would, without failing the scene.
  setenv("ORBISK_SETTLE_SECONDS", "120", 0);
  const int tests = RUN_ALL_TESTS();
  std::printf("\n");
  const int figures = orbisk::bench::SceneFigures().Print();
  return tests != 0 ? tests : figures;
}
