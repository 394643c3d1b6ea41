/*
 * Keeps a view-model's list of attached binders and passes each raised member name on to them. The
 * list holds handles, so a binder that is destroyed leaves an empty entry, which the next raise
 * that is not held back removes.
 */
#include "ui/binding/bindable_behaviour.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "game/game.h"
#include "ui/binding/binder.h"

namespace orbisk {

void BindableBehaviour::AttachBinder(Binder& binder) {
  if (!IsAttached(binder)) _binders.push_back(engine::HandleOf(binder));
}

void BindableBehaviour::DetachBinder(Binder& binder) {
  auto it = std::ranges::find(_binders, engine::HandleOf(binder));
  if (it != _binders.end()) _binders.erase(it);
}

bool BindableBehaviour::IsAttached(const Binder& binder) const {
  return std::ranges::any_of(_binders, [&](const engine::Handle<Binder>& b) { return b.Get() == &binder; });
}

bool BindableBehaviour::BindingHeld() const { return ReadsPlayerState() && !Game::HasState(); }

PlayerState& BindableBehaviour::State() const {
  if (!Game::HasState()) throw InvalidOperationError(LogName() + " reads the player's state, and there is none");
  return Game::State();
}

void BindableBehaviour::MakeBindReadyAndRebindAll() {
  // The flag is set before the raise so that a binder enabled during the walk finds the view-model
  // ready and binds too.
  _readyForBind = true;
  RaisePropertyChanged(All);
}

void BindableBehaviour::RaisePropertyChanged(std::string_view member) {
#ifndef NDEBUG
  if (member != All && !MemberName::IsMemberOf(typeid(*this), member)) {
    Log::Error(ClassName() + " raised '" + std::string(member) + "', which is no member of its table", this);
  }
#endif
  // Returning before the adoption leaves _adoptHidden set, so a later raise still takes up the
  // hidden binders.
  if (BindingHeld()) return;
  if (_adoptHidden && Component::IsAttached()) {
    // Cleared before the loop, since adopting can bind and a getter that raises a change would
    // otherwise start the adoption again.
    _adoptHidden = false;
    for (const auto& binder : Object().GetComponentsInChildren<Binder>(engine::Inactive::Include)) {
      binder->AdoptWhileHidden(*this);
    }
  }
  std::erase_if(_binders, [](const engine::Handle<Binder>& b) { return b.IsEmpty(); });
  // A rebind may attach or detach binders, which would invalidate iterators into _binders, so the
  // walk uses a copy.
  const std::vector<engine::Handle<Binder>> walk = _binders;
  for (const auto& handle : walk) {
    Binder* binder = handle.Get();
    if (!binder || !IsAttached(*binder)) continue;
    try {
      binder->RebindOnPropertyChanged(member);
    } catch (...) {
      Log::Exception(std::current_exception(), binder);
    }
  }
}

}  // namespace orbisk
