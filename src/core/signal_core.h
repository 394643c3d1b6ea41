// The list of sinks behind both signal families: subscriptions bound to lifetimes, fired from a snapshot.
//
// Each subscription is a sink of its own with an active flag. The list is shared with the fires walking it: Fire
// takes a reference to the list as it stands under the lock and calls the handlers outside it, and a subscription
// added or removed while a fire holds the list replaces it with a changed copy, so that the list a fire walks never
// changes under it and a fire copies nothing. Handlers may therefore subscribe, end lifetimes, fire again and let
// the signal go; a sink whose subscription ended earlier in the same fire (its lifetime ended, or the owner's) is
// skipped, so a handler never runs after its owner let go of it. A sink that another thread is already calling when
// it ends may still finish that call.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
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
  void Fire(const Report& report, const Args&... args) {
    typename SinkList::Walk walk;
    {
      std::lock_guard lock(_mutex);
      if (!_sinks || _sinks->sinks.empty()) return;
      walk = typename SinkList::Walk(_sinks);
    }
    // Only the walked list is touched from here on: a handler may destroy the signal and with it this core.
    for (const auto& sink : walk.Sinks()) {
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
    return !_sinks || _sinks->sinks.empty();
  }

  SignalCore() = default;
  SignalCore(const SignalCore&) = delete;
  SignalCore& operator=(const SignalCore&) = delete;
  ~SignalCore() { SinkList::Release(_sinks); }

 private:
  struct Sink {
    explicit Sink(HandlerRef h) : handler(std::move(h)) {}
    HandlerRef handler;
    std::atomic<bool> active{true};
  };

  // The sinks, counted by their holders: the core while the list is current, and each fire that walks it.
  struct SinkList {
    std::vector<std::shared_ptr<Sink>> sinks;
    std::atomic<int> holders{1};

    static void Release(SinkList* list) {
      if (list && list->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete list;
    }

    // A fire's hold on the list it walks, taken under the core's lock.
    class Walk {
     public:
      Walk() = default;
      explicit Walk(SinkList* list) : _list(list) { _list->holders.fetch_add(1, std::memory_order_relaxed); }
      Walk(const Walk&) = delete;
      Walk& operator=(const Walk&) = delete;
      Walk& operator=(Walk&& other) noexcept {
        std::swap(_list, other._list);
        return *this;
      }
      ~Walk() { Release(_list); }
      const std::vector<std::shared_ptr<Sink>>& Sinks() const { return _list->sinks; }

     private:
      SinkList* _list = nullptr;
    };
  };

  // The sinks to change, under the lock: the current list where no fire holds it, else a copy that takes its place,
  // while the fires go on walking the list they took. A signal that never had a sink has no list.
  std::vector<std::shared_ptr<Sink>>& Writable() {
    if (!_sinks) {
      _sinks = new SinkList();
    } else if (_sinks->holders.load(std::memory_order_acquire) != 1) {
      // No fire can take the list while the lock is held; the acquire orders the reads of those that let it go
      // before the writes that follow.
      auto* copy = new SinkList{_sinks->sinks};
      SinkList::Release(_sinks);
      _sinks = copy;
    }
    return _sinks->sinks;
  }

  void Add(const std::shared_ptr<Sink>& sink) {
    std::lock_guard lock(_mutex);
    // The owner ended between the check in Subscribe and now: refuse, as Subscribe would have.
    if (_ended) throw InvalidOperationError("Already terminated");
    if (_sinks) {
      for (const auto& other : _sinks->sinks) {
        if (other->handler == sink->handler) {
          throw InvalidOperationError("The handler \u201c" + TypeName(sink->handler->target_type()) +
                                      "\u201d is already sinking the signal.");
        }
      }
    }
    Writable().push_back(sink);
  }

  void Remove(Sink& sink) {
    std::lock_guard lock(_mutex);
    sink.active.store(false, std::memory_order_release);
    if (!_sinks) return;
    const auto& sinks = _sinks->sinks;
    for (size_t i = 0; i < sinks.size(); ++i) {
      if (sinks[i].get() == &sink) {
        auto& writable = Writable();
        writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Clear() {
    SinkList* dropped = nullptr;
    {
      std::lock_guard lock(_mutex);
      _ended = true;
      if (_sinks) {
        for (const auto& sink : _sinks->sinks) sink->active.store(false, std::memory_order_release);
      }
      std::swap(dropped, _sinks);
    }
    SinkList::Release(dropped);
  }

  std::mutex _mutex;
  SinkList* _sinks = nullptr;  // held by the core and by the fires walking it; none until the first sink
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
