// IStateTutorial: what the player's state asks of the guided tutorial, which lives floors above it. The
// application attaches the tutorial's manager once it is made (PlayerState::AttachTutorial); until then no tutorial
// runs and the snapshot's progress waits in the state.
#pragma once

#include <functional>

#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class IStateTutorial {
 public:
  virtual ~IStateTutorial() = default;
  // The snapshot's progress record; the tutorial keeps and changes this very record.
  virtual void SetState(const Ref<TutorialProgress>& progress) = 0;
  virtual bool TutorialInProgress() const = 0;
  // The campaign tutorial has ended.
  virtual void ListenTutorialFinished(const Lifetime& lifetime, std::function<void()> action) = 0;
};

}  // namespace orbisk
