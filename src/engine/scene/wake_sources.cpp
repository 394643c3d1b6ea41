/*
 * Holds callbacks tied to lifetimes and, when asked, calls those still alive to find the shortest
 * wait.
 */
#include "engine/scene/wake_sources.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/stage.h"

namespace orbisk::engine {

WakeSources& WakeSources::Of(Stage& stage) { return stage.Local<WakeSources>(); }

void WakeSources::Add(const Lifetime& owner, std::function<std::optional<double>()> source) {
  // Ended entries are dropped here, since Soonest is const and can only skip them.
  std::erase_if(_sources, [](const Source& entry) { return entry.owner.IsTerminated(); });
  if (!owner.IsTerminated() && source) _sources.push_back({owner, std::move(source)});
}

std::optional<double> WakeSources::Soonest() const {
  std::optional<double> soonest;
  for (const Source& source : _sources) {
    if (source.owner.IsTerminated()) continue;
    const std::optional<double> asked = source.ask();
    // NaN counts as no answer, and negative times become 0: answers of -2 and 5 give 0.
    if (!asked || std::isnan(*asked)) continue;
    const double seconds = std::max(0.0, *asked);
    soonest = soonest ? std::min(*soonest, seconds) : seconds;
  }
  return soonest;
}

}  // namespace orbisk::engine
