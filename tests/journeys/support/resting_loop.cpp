/*
 * Runs every frame of the rest on the client but counts only those the real loop would have
 * stepped. After each counted frame Rest works out the loop's next move: step again at once, with
 * the reason kept in `next`, or sleep until `wakeAt`. Frames played during such a sleep are
 * checked only for a changed picture, which is recorded as a miss. The report gathers the counts,
 * the reasons and the misses, and Describe turns them into one line for a failure message.
 */
#include "journeys/support/resting_loop.h"

#include <algorithm>
#include <cstdint>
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
#include "game/game.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

const char* NameOf(RestReport::Why why) {
  switch (why) {
    case RestReport::Why::First: return "first";
    case RestReport::Why::Lively: return "input or dispatched work";
    case RestReport::Why::AfterDrawn: return "after a drawn frame";
    case RestReport::Why::Settling: return "settling";
    case RestReport::Why::NextFrameAsked: return "next frame asked";
    case RestReport::Why::RoutineDue: return "a routine's time";
    case RestReport::Why::WakeAsked: return "a wake asked";
    case RestReport::Why::LongestSleep: return "the longest sleep";
  }
  return "?";
}

}  // namespace

// Reasons that never occurred have no entry; the rest come in the order of the enum.
std::map<RestReport::Why, int> RestReport::CountByWhy() const {
  std::map<Why, int> counts;
  for (const Step& step : stepped) ++counts[step.why];
  return counts;
}

std::string RestReport::Describe() const {
  std::ostringstream text;
  text << steps << " steps in " << seconds << " s (" << laidOut << " laid out, " << shaped << " shaped text; " << drawn
       << " drawn, of the others " << laidOutUnseen << " laid out, " << shapedUnseen << " shaped text)";
  if (!stepped.empty()) {
    text << "; stepped for";
    for (const auto& [why, count] : CountByWhy()) text << ' ' << NameOf(why) << " ×" << count << ',';
    // The wakes after sleeps, by their time, and the runs of frames asked for one after another: what a trace of
    // the needless ones starts from.
    text << " woken at";
    for (std::size_t i = 0; i < stepped.size(); ++i) {
      const Step& step = stepped[i];
      // Relies on the enum's order: RoutineDue, WakeAsked and LongestSleep stand last and are the
      // reasons that end a sleep. A new reason has to be placed on the right side of RoutineDue.
      if (step.why >= Why::RoutineDue) text << ' ' << step.at << " s (" << NameOf(step.why) << ')';
      // Only the first step of a run goes on, so a run is printed once: steps First,
      // NextFrameAsked, NextFrameAsked, Settling give a single range from the second step to the
      // third.
      if (step.why != Why::NextFrameAsked || (i > 0 && stepped[i - 1].why == Why::NextFrameAsked)) continue;
      std::size_t last = i;
      while (last + 1 < stepped.size() && stepped[last + 1].why == Why::NextFrameAsked) ++last;
      text << ' ' << step.at << "–" << stepped[last].at << " s (" << NameOf(step.why) << ')';
    }
  }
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
  // Misses and drawn frames are told by LastFrameDrawn, so drawing has to be on, and unchanged
  // frames have to be skipped for a drawn frame to mean a changed picture.
  loop.drawing = true;
  loop.SetSkipUnchanged(true);
  auto& text = engine::ui::UiContext::Of(stage).Text();

  RestReport report;
  report.seconds = seconds;
  // Rounded to the nearest whole frame, since the division may land just under it.
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  double livelyAt = -1;                           // the last input, window event or dispatched work
  std::optional<double> wakeAt;                   // while the loop sleeps: when it wakes
  RestReport::Why next = RestReport::Why::First;  // why the loop steps the next frame, if nothing comes first
  for (int frame = 0; frame < frames; ++frame) {
    const double now = (frame + 1) * kFrame;  // the stage's time once the frame has run
    // The counters are running totals, so they are read before the frame and compared after it; a
    // frame with several rebuilds still counts once.
    const int laidOut = engine::ui::LayoutRebuilder::RebuildCount(stage);
    const int shaped = text.ShapeCount();
    const std::int64_t delivered = player.DeliveriesBetweenFrames();
    player.Frame();
    // The harness hands over what the other threads finished before the frame, where the loop would wake for it.
    const bool dispatched = loop.LastFrameDispatched() || player.DeliveriesBetweenFrames() != delivered;
    // An empty `wakeAt` means the loop was not asleep. The small tolerance keeps a wake due
    // exactly on this frame from slipping to the next one through floating-point rounding.
    const bool woken = !wakeAt || now + 1e-6 >= *wakeAt || loop.LastFrameHadEvents() || dispatched;
    // A frame slept through leaves `wakeAt` and `next` as they are, so the sleep goes on with its
    // reason. After a step at 2.0 s with a wake asked in 0.4 s, the frames before 2.4 s are passed
    // over here unless input or dispatched work comes.
    if (!woken) {
      if (loop.LastFrameDrawn()) report.misses.push_back(now);
      continue;
    }
    ++report.steps;
    const bool frameLaidOut = engine::ui::LayoutRebuilder::RebuildCount(stage) != laidOut;
    const bool frameShaped = text.ShapeCount() != shaped;
    report.laidOut += frameLaidOut;
    report.shaped += frameShaped;
    if (loop.LastFrameDrawn()) {
      ++report.drawn;
    } else {
      report.laidOutUnseen += frameLaidOut;
      report.shapedUnseen += frameShaped;
    }
    const bool lively = loop.LastFrameHadEvents() || dispatched;
    // `next` was chosen after the previous step; input or dispatched work in this frame takes
    // precedence over it.
    report.stepped.push_back({now, lively ? RestReport::Why::Lively : next});
    // The loop's choice after a frame (ClientLoop::Run).
    if (lively) livelyAt = now;
    const std::optional<double> wake = stage.NextWake();
    wakeAt.reset();
    // The order of these tests decides the recorded reason: a drawn frame that also asks for the
    // next one counts as NextFrameAsked. Only the last branch sets `wakeAt`, so the others keep
    // the loop stepping.
    if (wake && *wake < kFrame) {
      next = RestReport::Why::NextFrameAsked;
    } else if (loop.LastFrameDrawn()) {
      next = RestReport::Why::AfterDrawn;
    } else if (now - livelyAt < ClientLoop::kSettleSeconds) {
      next = RestReport::Why::Settling;
    } else {
      // With no wake asked, or one further off than the longest sleep, the longest sleep bounds
      // it.
      wakeAt = now + std::min(ClientLoop::kLongestSleep, wake.value_or(ClientLoop::kLongestSleep));
      const std::optional<double> routine = stage.Routines().SecondsToNextDue();
      if (!wake || *wake >= ClientLoop::kLongestSleep) {
        next = RestReport::Why::LongestSleep;
      } else {
        // The stage's wake is put down to a routine when one is due no later than it; a tie goes
        // to the routine.
        next = routine && *routine <= *wake ? RestReport::Why::RoutineDue : RestReport::Why::WakeAsked;
      }
    }
  }
  for (const auto& host : stage.Routines().HostsWaitingFrames()) {
    // The host may be gone by now, in which case the handle gives null and it is left out.
    const engine::Component* component = host.Get();
    if (component)
      report.frameWaiters.push_back(std::string(typeid(*component).name()) + " on " + component->Object().Path());
  }
  // Puts back the caller's drawing setting, which was turned on for the measurement.
  loop.drawing = drawing;
  return report;
}

void ClearMonstersAroundTheCity(sandbox::SandboxServer& server, int radius) {
  const KingdomLocation home = *Game::State().MapManager().Context().User().Location();
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& kingdom = world.Kingdom();
    // Both bounds are included, so the area is a square around the city: a radius of 2 covers 25
    // cells.
    for (int y = home.Y - radius; y <= home.Y + radius; ++y) {
      for (int x = home.X - radius; x <= home.X + radius; ++x) {
        const auto object = kingdom.ObjectAt(x, y);
        if (object && object->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::Monster))
          kingdom.SetObject(x, y, nullptr);
      }
    }
  });
}

}  // namespace orbisk::journeys
