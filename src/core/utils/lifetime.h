// utils::Lifetime<T>: a small, single-threaded scope whose end hands a value of type T to its actions.
//
// Apart from the client's Lifetime (core/lifetime.h): actions run oldest first, an action that raises stops the run
// and reaches the caller of Terminate, and nothing is locked, so one thread uses it. LifeTime() bridges to an
// ordinary Lifetime that ends with this one. Both classes are shared handles: copies are the same scope.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lifetime.h"

namespace orbisk::utils {

template <class T>
class Lifetime {
 public:
  using Action = std::function<void(const T&)>;
  // An action with an identity, for AddAction's test of an action that is already there.
  using ActionRef = std::shared_ptr<const Action>;
  class Definition;

  // The scope that never ends. Since nothing could ever run them, what is registered on it is not kept.
  static const Lifetime& Eternal() {
    static const Lifetime eternal(std::make_shared<State>(true));
    return eternal;
  }

  static Definition Define(const Lifetime& parent, std::string id) { return Definition::Define(parent, std::move(id)); }
  static Definition Intersection(std::initializer_list<Lifetime> lifetimes) {
    return Definition::Intersection(lifetimes);
  }

  // Registers an action; ArgumentError when this very action is already registered. An action added after the end
  // never runs.
  void AddAction(ActionRef action) const {
    if (!action || !*action) throw ArgumentNullError("action");
    if (_state->eternal) return;
    for (const auto& other : _state->actions) {
      if (other == action) throw ArgumentError();
    }
    _state->actions.push_back(std::move(action));
  }
  void AddAction(Action action) const { AddAction(std::make_shared<const Action>(std::move(action))); }

  // Registers `onTerminate`, then runs `onOpen`; after the end, does neither.
  void AddBracket(const std::function<void()>& onOpen, Action onTerminate) const {
    if (_state->terminated) return;
    AddAction(std::move(onTerminate));
    if (onOpen) onOpen();
  }

  bool IsTerminated() const noexcept { return _state->terminated; }

  // An ordinary Lifetime that ends when this one does; made at the first call, the same one afterwards.
  const orbisk::Lifetime& LifeTime() const {
    if (_state->bridge.IsEmpty()) {
      auto definition = Lifetimes::Define(orbisk::Lifetime::Eternal());
      AddAction([definition](const T&) { definition.Terminate(); });
      _state->bridge = definition.Lifetime();
    }
    return _state->bridge;
  }

  friend bool Same(const Lifetime& a, const Lifetime& b) noexcept { return a._state == b._state; }

 private:
  struct State {
    explicit State(bool isEternal) : eternal(isEternal) {}
    const bool eternal;
    bool terminated = false;
    std::vector<ActionRef> actions;
    orbisk::Lifetime bridge;
  };

  explicit Lifetime(std::shared_ptr<State> state) : _state(std::move(state)) {}
  Lifetime() : _state(std::make_shared<State>(false)) {}

  // Runs the actions oldest first with the value. An action that raises stops the run; the list then stays.
  void Terminate(const T& value) const {
    _state->terminated = true;
    // A copy: an action may add to the list it is run from.
    auto actions = _state->actions;
    for (const auto& action : actions) (*action)(value);
    _state->actions.clear();
  }

  std::shared_ptr<State> _state;
};

template <class T>
class Lifetime<T>::Definition {
 public:
  using Scope = utils::Lifetime<T>;
  using Action = typename Scope::Action;

  explicit Definition(std::string id) : _state(std::make_shared<State>(std::move(id))) {}

  // A definition that ends with `parent`, with the parent's value.
  static Definition Define(const Scope& parent, std::string id) {
    Definition definition(std::move(id));
    parent.AddAction([definition](const T& value) { definition.Terminate(value); });
    return definition;
  }
  // A definition that ends with the first of `lifetimes` to end, with its value.
  static Definition Intersection(std::initializer_list<Scope> lifetimes) {
    Definition definition = Define(Scope::Eternal(), "defaultName");
    auto terminate = std::make_shared<const Action>([definition](const T& value) { definition.Terminate(value); });
    for (const auto& input : lifetimes) input.AddAction(terminate);
    return definition;
  }

  const std::string& Id() const noexcept { return _state->id; }
  // Taken by value and moved in; the check misreads the move inside the class template.
  void SetId(std::string id) { _state->id = std::move(id); }  // NOLINT(performance-unnecessary-value-param)
  bool IsTerminated() const noexcept { return _state->terminated; }
  const Scope& Lifetime() const noexcept { return _state->lifetime; }

  // Ends the lifetime with `value`; a second call does nothing.
  void Terminate(const T& value) const {
    if (_state->terminated) return;
    _state->terminated = true;
    _state->lifetime.Terminate(value);
  }

 private:
  struct State {
    explicit State(std::string i) : id(std::move(i)) {}
    std::string id;
    bool terminated = false;
    Scope lifetime;
  };
  std::shared_ptr<State> _state;
};

}  // namespace orbisk::utils
