// BindableBehaviour: the base of every view-model (screens, tabs, popup contents, widgets).
//
// Binders that name it as their target attach while they are enabled (it is their IBindersNotifier). The view-model
// changes its state and then raises the member's name (or "*" for all); the binders of that member read it again. The
// ready flag only decides whether a binder binds when it is enabled: a screen waiting for its data makes itself
// unready, and MakeBindReadyAndRebindAll binds everything once the data is there.
//
// A view-model that reads the player's state says so (ReadsPlayerState) and reads the state of the current game
// through State() without testing for it; while there is none (a stage without a game) it holds its binders back, so
// no binder reads a state that is not there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/binding/binders_notifier.h"
#include "ui/binding/member_name.h"

namespace orbisk {

class Binder;
class PlayerState;

class BindableBehaviour : public engine::Component, public IBindersNotifier {
 public:
  // The name that rebinds every binder (MemberName::All).
  static constexpr std::string_view All = "*";

  // Attaching a binder twice keeps one entry; detaching one that is not attached does nothing.
  void AttachBinder(Binder& binder) final;
  void DetachBinder(Binder& binder) final;
  bool ReadyForBind() const final { return _readyForBind && !BindingHeld(); }
  bool IsAttached(const Binder& binder) const;
  size_t AttachedCount() const noexcept { return _binders.size(); }

  void MakeBindUnready() noexcept { _readyForBind = false; }
  void MakeBindReadyAndRebindAll();
  void RebindAll() { RaisePropertyChanged(All); }

  // Whether the view-model holds its binders back: while it does, none binds when enabled and a raise rebinds none,
  // so nothing reads it. A view-model that reads the player's state holds them until it has one.
  virtual bool BindingHeld() const;

  // Rebinds the attached binders of `member` (exact name) or all of them for "*". The walk goes over the binders
  // attached when it began: one that a handler detaches meanwhile is skipped, and the others are all reached. In
  // builds with assertions (debug, sanitize), a name that the member table of the object's class lacks is logged as
  // an error: no binder can ever hear it.
  void RaisePropertyChanged(std::string_view member);

 protected:
  BindableBehaviour() = default;
  // A copy (a clone's) starts with no binders: its own attach when they are enabled.
  // Its hidden elements' binders, never created in the copy, are taken up at the first change raised.
  BindableBehaviour(const BindableBehaviour& other)
      : Component(other), _readyForBind(other._readyForBind), _adoptHidden(true) {}

  // Whether the view-model reads the player's state.
  virtual bool ReadsPlayerState() const { return false; }
  // The state of the current game. InvalidOperationError when there is none.
  PlayerState& State() const;

 private:
  bool _readyForBind = true;
  bool _adoptHidden = false;
  std::vector<engine::Handle<Binder>> _binders;
};

}  // namespace orbisk
