/*
 * A process-wide list of takers works as a stack with the newest last, and CopyName hands the name
 * to the last one. The public functions first drop entries whose lifetime has ended, so views may
 * close in any order.
 */
#include "ui/navigation/chat_navigation.h"

#include <utility>
#include <vector>

namespace orbisk::ChatNavigation {

namespace {
struct Target {
  Lifetime lifetime;
  std::function<void(const std::string&)> take;
};

std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

void DropEnded() {
  std::erase_if(Targets(), [](const Target& target) { return target.lifetime.IsTerminated(); });
}
}  // namespace

void SetCopyNameTarget(const Lifetime& lifetime, std::function<void(const std::string&)> target) {
  DropEnded();
  // An empty function is never stored, so CopyName can call the last entry unchecked.
  if (lifetime.IsTerminated() || !target) return;
  Targets().push_back(Target{lifetime, std::move(target)});
}

bool CopyName(const std::string& name) {
  DropEnded();
  if (Targets().empty()) return false;
  // A copy, as taking the name may install another target.
  auto take = Targets().back().take;
  take(name);
  return true;
}

bool HasCopyNameTarget() {
  DropEnded();
  return !Targets().empty();
}

}  // namespace orbisk::ChatNavigation
