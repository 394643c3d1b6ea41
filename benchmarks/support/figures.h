// Figures of a benchmark run: each beside its limit, printed as a table, with the run's verdict.
//
//   Figures figures;
//   figures.AtMost("frame work, city", medianMs, 1.65, "ms");
//   return figures.Print();   // non-zero when any figure misses its limit
//
// The rows are guarded by a lock of their own, so that a run stopped early can print the table from another thread
// while a benchmark still adds to it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace orbisk::bench {

class Figures {
 public:
  // A figure that must not exceed `limit`.
  void AtMost(std::string what, double figure, double limit, std::string unit);
  // A figure shown for context, without a limit.
  void Note(std::string what, double figure, std::string unit);
  // A row that could not be measured, and why; it counts as a miss.
  void Unmeasured(std::string what, std::string why);

  bool AllMet() const;
  // Prints the table to standard output and gives the exit code of the run: 0 when every limit holds.
  int Print() const;

 private:
  // Under the lock.
  bool AllMetLocked() const;

  struct Row {
    std::string what;
    double figure = 0;
    double limit = 0;
    std::string unit;
    enum class Kind { Limited, Note, Unmeasured } kind = Kind::Limited;
    std::string why;
  };
  mutable std::mutex _mutex;
  std::vector<Row> _rows;
};

// The median and a percentile (0..100, nearest rank) of samples; 0 for none.
double Median(std::vector<double> samples);
double Percentile(std::vector<double> samples, double percent);

}  // namespace orbisk::bench
