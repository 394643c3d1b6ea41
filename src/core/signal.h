// The client's event: Signal<> with no payload, Signal<T1> and Signal<T1, T2>.
//
// The signal belongs to its owner's lifetime, given at construction: when that ends, every sink is dropped and
// Subscribe refuses with "Already terminated". Each subscription belongs to the subscriber's lifetime and ends with
// it; there is no unsubscribe call. Handlers run on the firing thread, in order of subscription; a failing one is
// logged and the others still run. Subscribe and Fire may be called from any thread, and from inside a handler.
#pragma once

#include <memory>

#include "core/log.h"
#include "core/signal_core.h"

namespace orbisk {

// The subscribing side of a signal, for objects that expose their event without letting others fire it.
template <class... Args>
class ISignalSubsribe {
 public:
  using Handler = typename detail::SignalCore<Args...>::Handler;
  // A handler with an identity: subscribing the same one twice while its first subscription lasts fails.
  using HandlerRef = typename detail::SignalCore<Args...>::HandlerRef;

  virtual ~ISignalSubsribe() = default;
  // Each call makes a sink of its own.
  virtual void Subscribe(const Lifetime& lifetime, Handler handler) = 0;
  virtual void Subscribe(const Lifetime& lifetime, HandlerRef handler) = 0;
};

template <class... Args>
class Signal final : public ISignalSubsribe<Args...> {
 public:
  using typename ISignalSubsribe<Args...>::Handler;
  using typename ISignalSubsribe<Args...>::HandlerRef;

  explicit Signal(const Lifetime& lifetime)
      : _lifetime(lifetime), _core(detail::SignalCore<Args...>::Create(lifetime)) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void Subscribe(const Lifetime& lifetime, Handler handler) override {
    Subscribe(lifetime, std::make_shared<const Handler>(std::move(handler)));
  }
  void Subscribe(const Lifetime& lifetime, HandlerRef handler) override {
    _core->Subscribe(_lifetime, lifetime, std::move(handler));
  }

  void Fire(const Args&... args) const {
    _core->Fire(
        true,
        [](const std::exception_ptr& error) {
          Log::Format(LogType::Error, "Error firing, exception: {0}", {DescribeException(error)});
        },
        args...);
  }

  bool IsEmpty() const { return _core->IsEmpty(); }

 private:
  Lifetime _lifetime;
  std::shared_ptr<detail::SignalCore<Args...>> _core;
};

}  // namespace orbisk
