// WaitStatus: what a start-up waits for: a count of loads still running (Retain when one starts, Release when it
// ends, Complete at 0) and the progress of each, which it averages. Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace orbisk::assets {

class WaitStatus;

// The progress (0 to 1) of one load that a status waits for; made through the status, which it registers in.
class WaitProgress {
 public:
  float Progress = 0;
};

class WaitStatus {
 public:
  void Retain() noexcept { ++_count; }
  void Release() noexcept { --_count; }
  bool Complete() const noexcept { return _count == 0; }
  int Count() const noexcept { return _count; }

  // A new entry, registered in this status.
  WaitProgress& AddProgress() { return *_progress.emplace_back(std::make_unique<WaitProgress>()); }
  // The average of the entries; 1 without any.
  float Progress() const noexcept {
    if (_progress.empty()) return 1;
    float sum = 0;
    for (const auto& entry : _progress) sum += entry->Progress;
    return sum / static_cast<float>(_progress.size());
  }

 private:
  int _count = 0;
  std::vector<std::unique_ptr<WaitProgress>> _progress;
};

}  // namespace orbisk::assets
