/*
 * Keeps the list of running tweens and advances them from a frame hook that Of installs on first
 * use. Start adds a node; Advance moves the nodes on and is the one place that drops ended ones,
 * so queries have to skip those themselves. After each advance the hook uses SecondsToChange to
 * tell the stage how long it may sleep. Loops that can run callbacks go over a copy of the list,
 * since a callback may reach Start and grow it.
 */
#include "engine/motion/tween_manager.h"

#include <algorithm>

#include "core/errors.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

TweenManager::TweenManager() : _hooked(Lifetimes::Define(Lifetime::Eternal(), "TweenManager")) {}

TweenManager::~TweenManager() { _hooked.Terminate(); }

namespace {
struct StageTweens {
  TweenManager manager;
  bool hooked = false;
};
}  // namespace

TweenManager& TweenManager::Of(Stage& stage) {
  auto& local = stage.Local<StageTweens>();
  if (!local.hooked) {
    local.hooked = true;
    TweenManager* manager = &local.manager;
    // The hook captures a raw manager pointer, so it is bound to a lifetime that the manager's
    // destructor ends.
    stage.AddFrameHook(FrameHook::AfterLateUpdate, manager->_hooked.Lifetime(), [manager, &stage] {
      manager->Advance(stage.Clock().DeltaTime(), stage.Clock().UnscaledDeltaTime());
      // A tween that waits for its delay changes nothing yet: the loop may sleep until it starts.
      if (const auto next = manager->SecondsToChange(stage.Clock().TimeScale())) stage.WakeIn(*next);
    });
  }
  return local.manager;
}

TweenManager& TweenManager::Current() { return Of(Stage::Current()); }

TweenHandle TweenManager::Start(std::shared_ptr<TweenNode> node) {
  if (!node) throw ArgumentNullError("node");
  if (node->InSequence()) throw InvalidOperationError("A part of a sequence runs with the sequence");
  // Starting a listed node again must not add it twice, or it would be advanced twice a frame.
  if (std::find(_running.begin(), _running.end(), node) == _running.end()) _running.push_back(node);
  return TweenHandle(std::move(node));
}

int TweenManager::Kill(const Handle<Tracked>& target, bool complete) {
  int killed = 0;
  // A copy: completion callbacks may start or kill tweens.
  auto running = _running;
  for (auto& node : running)
    if (!node->IsKilled() && node->KillTarget(target, complete)) ++killed;
  return killed;
}

void TweenManager::KillAll(bool complete) {
  auto running = _running;
  for (auto& node : running) node->Kill(complete);
}

bool TweenManager::IsTweening(const Handle<Tracked>& target) const {
  return std::any_of(_running.begin(), _running.end(), [&target](const std::shared_ptr<TweenNode>& node) {
    return !node->IsKilled() && !node->IsComplete() && node->Animates(target);
  });
}

std::optional<double> TweenManager::SecondsToChange(double timeScale) const {
  std::optional<double> soonest;
  for (const auto& node : _running) {
    if (node->InSequence()) continue;
    const std::optional<float> own = node->SecondsToChange();
    if (!own) continue;
    // A hair late rather than a frame early, so that the frame that comes finds the delay over.
    const double seconds = *own > 0 ? *own + 1e-3 : 0.0;
    // With game time stopped a delay never runs out, so that tween asks for no wake; one already
    // past its delay still reports 0.
    if (!node->unscaled && !(timeScale > 0) && seconds > 0) continue;
    // Turns game seconds into real ones: 0.5 s of delay left at a time scale of 0.5 gives 0.501 /
    // 0.5 = 1.002 real seconds.
    const double real = node->unscaled || seconds == 0 ? seconds : seconds / timeScale;
    soonest = soonest ? std::min(*soonest, real) : real;
  }
  return soonest;
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(_running.begin(), _running.end(), [](const std::shared_ptr<TweenNode>& n) {
    return !n->IsKilled() && !n->IsComplete();
  }));
}

void TweenManager::Advance(float gameSeconds, float realSeconds) {
  auto running = _running;
  for (auto& node : running) {
    // CheckGone comes before the pause test so that a paused tween whose target or link is gone is
    // still marked killed and dropped below. A complete one is skipped because advancing it would
    // fire onUpdate again.
    if (node->InSequence() || node->CheckGone() || node->IsPaused() || node->IsComplete()) continue;
    node->Advance(node->unscaled ? realSeconds : gameSeconds);
  }
  std::erase_if(_running, [](const std::shared_ptr<TweenNode>& node) {
    return node->InSequence() || node->IsKilled() || node->IsComplete();
  });
}

}  // namespace orbisk::engine
