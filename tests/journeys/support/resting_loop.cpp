#include "journeys/support/resting_loop.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "app/client_loop.h"
#include "engine/scene/component.h"
#include "engine/scene/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/text/text_engine.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"

namespace orbisk::journeys {

std::string RestReport::Describe() const {
  std::ostringstream text;
  text << steps << " steps in " << seconds << " s (" << laidOut << " laid out, " << shaped << " shaped text)";
  if (!misses.empty()) {
    text << "; the picture changed while the loop slept at";
    for (double at : misses) text << ' ' << at << " s";
  }
  if (!frameWaiters.empty()) {
    text << "; waiting frame by frame:";
    for (const std::string& waiter : frameWaiters) text << ' ' << waiter;
  }
  return text.str();
}

RestReport Rest(Player& player, double seconds) {
  constexpr double kFrame = static_cast<double>(kFrameTicks) / TicksPerSecond;
  ClientLoop& loop = player.Loop();
  engine::Stage& stage = player.Stage();
  const bool drawing = loop.drawing;
  loop.drawing = true;
  loop.SetSkipUnchanged(true);
  auto& text = engine::ui::UiContext::Of(stage).Text();

  RestReport report;
  report.seconds = seconds;
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  double lively = -1;            // the last input, window event or dispatched work
  std::optional<double> wakeAt;  // while the loop sleeps: when it wakes
  for (int frame = 0; frame < frames; ++frame) {
    const double now = (frame + 1) * kFrame;  // the stage's time once the frame has run
    const int laidOut = engine::ui::LayoutRebuilder::RebuildCount(stage);
    const int shaped = text.ShapeCount();
    player.Frame();
    const bool woken = !wakeAt || now + 1e-6 >= *wakeAt || loop.LastFrameHadEvents() || loop.LastFrameDispatched();
    if (!woken) {
      if (loop.LastFrameDrawn()) report.misses.push_back(now);
      continue;
    }
    ++report.steps;
    if (engine::ui::LayoutRebuilder::RebuildCount(stage) != laidOut) ++report.laidOut;
    if (text.ShapeCount() != shaped) ++report.shaped;
    // The loop's choice after a frame (ClientLoop::Run).
    if (loop.LastFrameHadEvents() || loop.LastFrameDispatched()) lively = now;
    const std::optional<double> wake = stage.NextWake();
    if (loop.LastFrameDrawn() || now - lively < ClientLoop::kSettleSeconds || (wake && *wake < kFrame)) {
      wakeAt.reset();
    } else {
      wakeAt = now + std::min(ClientLoop::kLongestSleep, wake.value_or(ClientLoop::kLongestSleep));
    }
  }
  for (const auto& host : stage.Routines().HostsWaitingFrames()) {
    const engine::Component* component = host.Get();
    if (component)
      report.frameWaiters.push_back(std::string(typeid(*component).name()) + " on " + component->Object().Path());
  }
  loop.drawing = drawing;
  return report;
}

}  // namespace orbisk::journeys
