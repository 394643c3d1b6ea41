// The data-flow signal: one payload, with an interface that carries both Subscribe and Fire, so that a transport can
// hand its events out as ISignal<TValue>. It behaves as the client's Signal<T1> (core/signal.h); only the record of a
// failing handler differs, naming the signal's type.
#pragma once

#include "core/errors.h"
#include "core/log.h"
#include "core/signal_core.h"

namespace orbisk::flow {

template <class TValue>
class ISignal {
 public:
  using Handler = typename detail::SignalCore<TValue>::Handler;
  using HandlerRef = typename detail::SignalCore<TValue>::HandlerRef;

  virtual ~ISignal() = default;
  virtual void Subscribe(const Lifetime& lifetime, Handler handler) = 0;
  virtual void Subscribe(const Lifetime& lifetime, HandlerRef handler) = 0;
  virtual void Fire(const TValue& value) = 0;
};

template <class TValue>
class Signal final : public detail::SignalBase<ISignal<TValue>, TValue> {
 public:
  using detail::SignalBase<ISignal<TValue>, TValue>::SignalBase;

  void Fire(const TValue& value) override {
    this->Core().Fire(
        [](const std::exception_ptr& error) {
          Log::Format(LogType::Error, "Error [{0}]: Error firing, exception: {1}",
                      {TypeName(typeid(Signal)), DescribeException(error)});
        },
        value);
  }
};

}  // namespace orbisk::flow
