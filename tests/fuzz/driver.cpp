// The coverage-guided fuzzer's entry: the target named by ORBISK_FUZZ gets every input. Run with the target's
// samples as the first corpus: ORBISK_FUZZ=frames orbisk_fuzz -max_total_time=600 corpus/ (the folder is filled with
// the samples when empty).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "fuzzing/fuzz_targets.h"

namespace {

const orbisk::fuzzing::FuzzTarget* g_target = nullptr;

void WriteSamples(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error) || !std::filesystem::is_empty(folder, error)) return;
  int index = 0;
  for (const auto& sample : g_target->samples()) {
    std::ofstream out(folder / ("sample-" + std::to_string(index++)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(sample.data()), static_cast<std::streamsize>(sample.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const char* name = std::getenv("ORBISK_FUZZ");
  g_target = name ? orbisk::fuzzing::FindTarget(name) : nullptr;
  if (!g_target) {
    std::fprintf(stderr, "Name a target in ORBISK_FUZZ. The targets are:\n");
    for (const auto& target : orbisk::fuzzing::Targets()) {
      std::fprintf(stderr, "  %.*s\n", static_cast<int>(target.name.size()), target.name.data());
    }
    std::exit(2);
  }
  for (int i = 1; i < *argc; ++i) {
    if ((*argv)[i][0] != '-') WriteSamples((*argv)[i]);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  g_target->run(orbisk::fuzzing::Input(data, size));
  return 0;
}
