// IConnectionObserver: told of the connect sequence while it runs, so that what goes wrong under way can be reported
// with the step that was shown at the time. Start comes first in every attempt (again for a new attempt), SetStatus
// with each status text's term key, Stop once the sequence is done.
#pragma once

#include <string>

namespace orbisk {

class IConnectionObserver {
 public:
  virtual ~IConnectionObserver() = default;
  virtual void Start() = 0;
  virtual void SetStatus(const std::string& termKey) = 0;
  virtual void Stop() = 0;
};

}  // namespace orbisk
