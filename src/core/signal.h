// The client's event: Signal<> with no payload, Signal<T1> and Signal<T1, T2>.
//
// The signal belongs to its owner's lifetime, given at construction: when that ends, every sink is dropped and
// Subscribe refuses with "Already terminated". Each subscription belongs to the subscriber's lifetime and ends with
// it; there is no unsubscribe call. Handlers run on the firing thread, in order of subscription; a failing one is
// logged and the others still run. Subscribe and Fire may be called from any thread, and from inside a handler.
#pragma once

#include "core/errors.h"
#include "core/log.h"
#include "core/signal_core.h"

namespace orbisk {

// The subscribing side of a signal, for objects that expose their event without letting others fire it.
template <class... Args>
class ISignalSubsribe {
 public:
  using Handler = typename detail::SignalCore<Args...>::Handler;
  using HandlerRef = typename detail::SignalCore<Args...>::HandlerRef;

  virtual ~ISignalSubsribe() = default;
  virtual void Subscribe(const Lifetime& lifetime, Handler handler) = 0;
  virtual void Subscribe(const Lifetime& lifetime, HandlerRef handler) = 0;
};

template <class... Args>
class Signal final : public detail::SignalBase<ISignalSubsribe<Args...>, Args...> {
 public:
  using detail::SignalBase<ISignalSubsribe<Args...>, Args...>::SignalBase;

  void Fire(const Args&... args) const {
    this->Core().Fire(
        [](const std::exception_ptr& error) {
          Log::Format(LogType::Error, "Error firing, exception: {0}", {DescribeException(error)});
        },
        args...);
  }

  bool IsEmpty() const { return this->Core().IsEmpty(); }
};

}  // namespace orbisk
