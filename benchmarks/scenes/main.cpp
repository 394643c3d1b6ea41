// The scene benchmarks: the real client against the sandbox, without a display, each benchmark a test of its own
// that adds its figures to one table. The run fails when a benchmark fails or a figure misses its limit.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <fstream>
#include <string>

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

}  // namespace orbisk::bench

int main(int argc, char** argv) {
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
