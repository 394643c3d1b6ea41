// ActionBehaviour: one action a template chains into an event; ActionBehaviourEvent runs a list of them in order.
//
//   ActionEnableBehaviour         enables or disables `behaviour`
//   ActionSetActiveBehaviour      shows or hides `target`
//   ActionSetMultiActiveBehaviour shows or hides its BinderCase children's targets, in order
//   ActionSetMultiEnableBehaviour enables or disables `behaviours`, in order
#pragma once

#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class ActionBehaviour : public engine::Component {
 public:
  static void Describe(engine::Members<ActionBehaviour>& members);
  virtual void Execute() = 0;

 protected:
  ActionBehaviour() = default;
  ActionBehaviour(const ActionBehaviour&) = default;
};

class ActionBehaviourEvent {
 public:
  const std::vector<engine::Handle<ActionBehaviour>>& Actions() const { return _actions; }
  void Add(const engine::Handle<ActionBehaviour>& action) { _actions.push_back(action); }
  // Removes the first occurrence; false when it is not listed.
  bool Remove(const engine::Handle<ActionBehaviour>& action);
  // Runs every action in order; actions destroyed since are skipped.
  void Fire() const;

 private:
  std::vector<engine::Handle<ActionBehaviour>> _actions;
};

class ActionEnableBehaviour : public ActionBehaviour {
 public:
  static void Describe(engine::Members<ActionEnableBehaviour>& members);
  engine::Handle<engine::Component> behaviour;
  bool value = false;
  void Execute() override;
};

class ActionSetActiveBehaviour : public ActionBehaviour {
 public:
  static void Describe(engine::Members<ActionSetActiveBehaviour>& members);
  engine::Handle<engine::SceneObject> target;
  bool value = false;
  void Execute() override;
};

class ActionSetMultiActiveBehaviour : public ActionBehaviour {
 public:
  static void Describe(engine::Members<ActionSetMultiActiveBehaviour>& members);
  std::vector<engine::Handle<engine::SceneObject>> targets;
  bool value = false;
  void Execute() override;

 protected:
  void OnCreated() override;
};

class ActionSetMultiEnableBehaviour : public ActionBehaviour {
 public:
  static void Describe(engine::Members<ActionSetMultiEnableBehaviour>& members);
  std::vector<engine::Handle<engine::Component>> behaviours;
  bool value = false;
  void Execute() override;
};

}  // namespace orbisk
