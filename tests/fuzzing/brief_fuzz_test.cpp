// Each fuzz target, briefly: its samples, then a fixed number of mutations from a fixed seed, so that a run finds
// the same thing every time. A crash names the target and the input before the process goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "fuzzing/fuzz_targets.h"

// The sanitizers' hook for their last words; absent from a build without them. The name is theirs.
extern "C" void __sanitizer_set_death_callback(  // NOLINT(bugprone-reserved-identifier)
    void (*callback)(void)) __attribute__((weak));

namespace orbisk::fuzzing {
namespace {

constexpr int kMutations = 4000;

const FuzzTarget* g_target = nullptr;
const Sample* g_input = nullptr;

void WriteText(const char* text) { (void)!::write(2, text, __builtin_strlen(text)); }

// Signal-safe: writes the target's name and the input's bytes in hex.
void ReportInput() {
  if (!g_target || !g_input) return;
  WriteText("\nThe fuzz target \"");
  (void)!::write(2, g_target->name.data(), g_target->name.size());
  WriteText("\" broke on these bytes:\n");
  static constexpr char kHex[] = "0123456789abcdef";
  const std::size_t shown = std::min<std::size_t>(g_input->size(), 4096);
  for (std::size_t i = 0; i < shown; ++i) {
    const char pair[2] = {kHex[(*g_input)[i] >> 4], kHex[(*g_input)[i] & 15]};
    (void)!::write(2, pair, 2);
  }
  WriteText("\n");
}

extern "C" void OnFatalSignal(int signal) {
  ReportInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class BriefFuzzing : public ::testing::TestWithParam<const FuzzTarget*> {
 protected:
  static void SetUpTestSuite() {
    if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(ReportInput);
    for (int signal : {SIGILL, SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(signal, OnFatalSignal);
  }
  void Run(const FuzzTarget& target, const Sample& input) {
    g_target = &target;
    g_input = &input;
    target.run(input);
    g_input = nullptr;
  }
};

TEST_P(BriefFuzzing, SurvivesItsSamplesAndTheirMutations) {
  const FuzzTarget& target = *GetParam();
  const std::vector<Sample> samples = target.samples();
  ASSERT_FALSE(samples.empty());
  for (const auto& sample : samples) Run(target, sample);
  Run(target, Sample{});

  // Each mutation starts from a sample or from an earlier mutation, so changes pile up as a fuzzer's do.
  Mutator mutator(0x5EED0000u + target.name.size());
  std::vector<Sample> pool = samples;
  for (int i = 0; i < kMutations; ++i) {
    const Sample& from = pool[mutator.Next() % pool.size()];
    const Sample& other = samples[mutator.Next() % samples.size()];
    Sample input = mutator.Mutate(from, other);
    Run(target, input);
    if (pool.size() < 256 && input.size() < 1u << 16) pool.push_back(std::move(input));
  }
}

std::string TargetName(const ::testing::TestParamInfo<const FuzzTarget*>& info) {
  std::string name(info.param->name);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

std::vector<const FuzzTarget*> AllTargets() {
  std::vector<const FuzzTarget*> all;
  for (const auto& target : Targets()) all.push_back(&target);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Readers, BriefFuzzing, ::testing::ValuesIn(AllTargets()), TargetName);

TEST(FuzzTargets, EveryReaderOfOutsideBytesHasATarget) {
  for (const char* name : {"frames", "messages", "area-replies", "game-data", "manifest", "bundle", "map-files",
                           "preferences", "rich-text"}) {
    EXPECT_NE(FindTarget(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace orbisk::fuzzing
