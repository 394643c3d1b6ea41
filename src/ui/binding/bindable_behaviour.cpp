#include "ui/binding/bindable_behaviour.h"

#include <algorithm>

#include "core/errors.h"
#include "core/log.h"
#include "engine/members/member_registry.h"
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
  _readyForBind = true;
  RaisePropertyChanged(All);
}

#ifndef NDEBUG
namespace {

// Whether the member table of the object's run-time class knows `member` (a class without a table knows every
// name: nothing can be checked against it).
bool Knows(const BindableBehaviour& model, std::string_view member) {
  const engine::ClassInfo* info = engine::MemberRegistry::FindByType(typeid(model));
  return !info || info->FindProperty(member) || info->FindAction(member) || info->FindField(member);
}

}  // namespace
#endif

void BindableBehaviour::RaisePropertyChanged(std::string_view member) {
#ifndef NDEBUG
  if (member != All && !Knows(*this, member)) {
    Log::Error(ClassName() + " raised '" + std::string(member) + "', which is no member of its table", this);
  }
#endif
  if (BindingHeld()) return;
  if (_adoptHidden && Component::IsAttached()) {
    _adoptHidden = false;
    for (const auto& binder : Object().GetComponentsInChildren<Binder>(engine::Inactive::Include)) {
      binder->AdoptWhileHidden(*this);
    }
  }
  std::erase_if(_binders, [](const engine::Handle<Binder>& b) { return b.IsEmpty(); });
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
