// PerfTools: the frame-rate meter in the corner of the screen, at double size on screens at least 1200 pixels wide,
// with a button per configured scene that loads it in place of the others.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/perf_counters.h"

namespace orbisk {

namespace engine {
class DebugGui;
}

class PerfTools {
 public:
  // The clock must outlive the tools.
  PerfTools(const IMonotonicClock& clock, std::vector<std::string> scenes,
            std::function<void(const std::string&)> loadScene);

  PerfCounters& Counters() noexcept { return _counters; }
  std::string Text() const;
  void Draw(engine::DebugGui& gui);

 private:
  PerfCounters _counters;
  std::vector<std::string> _scenes;
  std::function<void(const std::string&)> _loadScene;
};

}  // namespace orbisk
