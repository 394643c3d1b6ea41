// Binders of an animator, which may not be initialised yet when the screen binds.
//
//   AnimatorBinder        with isBoolean, sets the animator's boolean `variableName` to the member (read when it is
//                         applied); otherwise fires the trigger `variableName` when the member (inverted by
//                         isInverse) is true. It waits for the animator to be initialised; a later bind replaces a
//                         waiting one, and disabling the binder drops it.
//   AnimationEnumBinder   fires the trigger of every case naming the enum value, in order
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "ui/binders/binder_case.h"
#include "ui/binding/binder.h"

namespace orbisk {

class AnimatorBinder : public Binder {
 public:
  static void Describe(engine::Members<AnimatorBinder>& members);
  engine::Handle<engine::Animator> animator;
  std::string variableName;
  bool isBoolean = false;
  bool isInverse = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;
  void OnDisabled() override;

 private:
  engine::Routine WaitAnimatorInitialization(std::function<void()> action);
  // Whether a trigger fires: the member, turned over when inverse.
  bool IsGetter() const { return _get() != isInverse; }
  std::function<bool()> _get;
  engine::RoutineHandle _routine;
};

class AnimationEnumBinder : public Binder {
 public:
  static void Describe(engine::Members<AnimationEnumBinder>& members);
  engine::Handle<engine::Animator> animator;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<std::optional<std::string>()> _get;
  std::vector<engine::Handle<BinderCase>> _cases;
};

}  // namespace orbisk
