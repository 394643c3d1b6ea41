/*
 * Collects a run's figures as rows in the order they are added, then judges and prints them
 * together. Adding, judging and printing each take the same lock, so a table printed from another
 * thread holds only whole rows. The percentile helpers work on their own copy of the samples and
 * share no state with the table.
 */
#include "support/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orbisk::bench {

void Figures::AtMost(std::string what, double figure, double limit, std::string unit) {
  std::lock_guard lock(_mutex);
  _rows.push_back({std::move(what), figure, limit, std::move(unit), Row::Kind::Limited, {}});
}

void Figures::Note(std::string what, double figure, std::string unit) {
  std::lock_guard lock(_mutex);
  // The limit of 0 is a filler: the verdict passes a Note by its kind and compares no numbers.
  _rows.push_back({std::move(what), figure, 0, std::move(unit), Row::Kind::Note, {}});
}

void Figures::Unmeasured(std::string what, std::string why) {
  std::lock_guard lock(_mutex);
  _rows.push_back({std::move(what), 0, 0, {}, Row::Kind::Unmeasured, std::move(why)});
}

bool Figures::AllMet() const {
  std::lock_guard lock(_mutex);
  return AllMetLocked();
}

bool Figures::AllMetLocked() const {
  // An empty table passes, as all_of is true for no rows.
  return std::ranges::all_of(_rows, [](const Row& row) {
    if (row.kind == Row::Kind::Unmeasured) return false;
    // NaN misses too: a figure that could not be computed is no pass.
    return row.kind == Row::Kind::Note || row.figure <= row.limit;
  });
}

int Figures::Print() const {
  std::lock_guard lock(_mutex);
  std::printf("%-64s %12s %12s  %s\n", "What", "Figure", "Limit", "");
  for (const Row& row : _rows) {
    switch (row.kind) {
      case Row::Kind::Limited:
        std::printf("%-64s %9.3f %-2s %9.3f %-2s  %s\n", row.what.c_str(), row.figure, row.unit.c_str(), row.limit,
                    row.unit.c_str(), row.figure <= row.limit ? "met" : "MISSED");
        break;
      case Row::Kind::Note:
        std::printf("%-64s %9.3f %-2s %12s\n", row.what.c_str(), row.figure, row.unit.c_str(), "");
        break;
      case Row::Kind::Unmeasured:
        std::printf("%-64s %12s %12s  NOT MEASURED: %s\n", row.what.c_str(), "-", "-", row.why.c_str());
        break;
    }
  }
  std::fflush(stdout);
  // AllMet() would lock _mutex a second time on this thread, which std::mutex does not allow.
  return AllMetLocked() ? 0 : 1;
}

double Percentile(std::vector<double> samples, double percent) {
  if (samples.empty()) return 0;
  std::ranges::sort(samples);
  const double rank = std::ceil(percent / 100.0 * static_cast<double>(samples.size()));
  // Five samples at 50 percent give ceil(2.5) = 3, so index 2. At 0 percent the rank is raised to
  // 1, or the subtraction would wrap round.
  const auto index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(samples.size()))) - 1;
  return samples[index];
}

// For an even count this is the lower middle sample, not a mean: 1, 2, 3, 4 gives 2.
double Median(std::vector<double> samples) { return Percentile(std::move(samples), 50); }

}  // namespace orbisk::bench
