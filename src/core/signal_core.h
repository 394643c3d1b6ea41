// The list of sinks behind both signal families: subscriptions bound to lifetimes, fired from a copy.
//
// Each subscription is a sink of its own with an active flag. Fire walks a copy of the list taken under the lock and
// calls the handlers outside it, so handlers may subscribe, end lifetimes and fire again; a sink whose subscription
// ended earlier in the same fire (its lifetime ended, or the owner's) is skipped, so a handler never runs after its
// owner let go of it. A sink that another thread is already calling when it ends may still finish that call.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/errors.h"
#include "core/lifetime.h"

namespace orbisk::detail {

template <class... Args>
class SignalCore : public std::enable_shared_from_this<SignalCore<Args...>> {
 public:
  using Handler = std::function<void(const Args&...)>;
  using HandlerRef = std::shared_ptr<const Handler>;

  // Registers the clearing of every sink on `owner`. The lifetime keeps only a weak reference to the list.
  static std::shared_ptr<SignalCore> Create(const Lifetime& owner) {
    if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
    auto core = std::make_shared<SignalCore>();
    std::weak_ptr<SignalCore> weak = core;
    owner.AddAction([weak] {
      if (auto strong = weak.lock()) strong->Clear();
    });
    return core;
  }

  void Subscribe(const Lifetime& owner, const Lifetime& subscriber, HandlerRef handler) {
    if (owner.IsTerminated()) throw InvalidOperationError("Already terminated");
    if (subscriber.IsEmpty()) throw ArgumentNullError("lifetime");
    if (!handler || !*handler) throw ArgumentNullError("handler");
    auto sink = std::make_shared<Sink>(std::move(handler));
    std::weak_ptr<SignalCore> weak = this->weak_from_this();
    bool added = false;
    try {
      subscriber.AddBracket(
          [&] {
            Add(sink);
            added = true;
          },
          [weak, sink] {
            if (auto strong = weak.lock()) strong->Remove(*sink);
          });
    } catch (...) {
      // The subscriber's lifetime ended between the sink's adding and the registration of its removal: nothing
      // would ever remove it, so take it out again.
      if (added) Remove(*sink);
      throw;
    }
  }

  // Calls every active sink with the payload; a failing handler is handed to `report` and the others still run.
  template <class Report>
  void Fire(bool skipWhenEmpty, const Report& report, const Args&... args) {
    std::vector<std::shared_ptr<Sink>> copy;
    {
      std::lock_guard lock(_mutex);
      if (skipWhenEmpty && _sinks.empty()) return;
      copy = _sinks;
    }
    for (const auto& sink : copy) {
      if (!sink->active.load(std::memory_order_acquire)) continue;
      try {
        (*sink->handler)(args...);
      } catch (...) {
        report(std::current_exception());
      }
    }
  }

  bool IsEmpty() {
    std::lock_guard lock(_mutex);
    return _sinks.empty();
  }

  SignalCore() = default;

 private:
  struct Sink {
    explicit Sink(HandlerRef h) : handler(std::move(h)) {}
    HandlerRef handler;
    std::atomic<bool> active{true};
  };

  void Add(const std::shared_ptr<Sink>& sink) {
    std::lock_guard lock(_mutex);
    // The owner ended between the check in Subscribe and now: refuse, as Subscribe would have.
    if (_ended) throw InvalidOperationError("Already terminated");
    for (const auto& other : _sinks) {
      if (other->handler == sink->handler) {
        throw InvalidOperationError("The handler \u201c" + TypeName(sink->handler->target_type()) +
                                    "\u201d is already sinking the signal.");
      }
    }
    _sinks.push_back(sink);
  }

  void Remove(Sink& sink) {
    std::lock_guard lock(_mutex);
    sink.active.store(false, std::memory_order_release);
    for (auto it = _sinks.begin(); it != _sinks.end(); ++it) {
      if (it->get() == &sink) {
        _sinks.erase(it);
        return;
      }
    }
  }

  void Clear() {
    std::vector<std::shared_ptr<Sink>> dropped;
    {
      std::lock_guard lock(_mutex);
      _ended = true;
      for (const auto& sink : _sinks) sink->active.store(false, std::memory_order_release);
      dropped.swap(_sinks);
    }
  }

  std::mutex _mutex;
  std::vector<std::shared_ptr<Sink>> _sinks;
  bool _ended = false;
};

// What both signal classes share: the owner, the sinks and the two forms of Subscribe of their interface.
template <class Interface, class... Args>
class SignalBase : public Interface {
 public:
  using Handler = typename SignalCore<Args...>::Handler;
  using HandlerRef = typename SignalCore<Args...>::HandlerRef;

  explicit SignalBase(const Lifetime& lifetime) : _lifetime(lifetime), _core(SignalCore<Args...>::Create(lifetime)) {}
  SignalBase(const SignalBase&) = delete;
  SignalBase& operator=(const SignalBase&) = delete;

  // Each call makes a sink of its own.
  void Subscribe(const Lifetime& lifetime, Handler handler) override {
    Subscribe(lifetime, std::make_shared<const Handler>(std::move(handler)));
  }
  // A handler with an identity: subscribing the same one twice while its first subscription lasts fails.
  void Subscribe(const Lifetime& lifetime, HandlerRef handler) override {
    _core->Subscribe(_lifetime, lifetime, std::move(handler));
  }

 protected:
  SignalCore<Args...>& Core() const { return *_core; }

 private:
  Lifetime _lifetime;
  std::shared_ptr<SignalCore<Args...>> _core;
};

}  // namespace orbisk::detail
