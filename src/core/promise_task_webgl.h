// PromiseTaskWebGL: the promise task of a build without threads. It has no worker and never blocks: Wait returns at
// once and Result, while the task is unfinished, gives an empty value (the default of T) instead of waiting. Such a
// task can only be resolved; Reject is an InvalidOperationError. Callbacks are delivered as PromiseTask delivers
// them: through the dispatcher when there is one, else on the resolving thread.
#pragma once

#include <memory>
#include <type_traits>

#include "core/promise_task.h"

namespace orbisk {

template <class T = void>
class PromiseTaskWebGL final : public detail::PromiseTaskResolver<PromiseTaskWebGL<T>, T> {
  struct Key {};

 public:
  using typename IPromiseTask<T>::OnValue;
  using typename IPromiseTaskBase::OnEnd;
  using typename IPromiseTaskBase::OnError;
  using typename IPromiseTaskBase::OnProgress;

  // An unfinished task; the dispatcher may be null.
  static std::shared_ptr<PromiseTaskWebGL> Create(IDispatcher* dispatcher = nullptr) {
    return std::make_shared<PromiseTaskWebGL>(Key{}, dispatcher);
  }

  PromiseTaskWebGL(Key, IDispatcher* dispatcher) : _core(PromiseTask<T>::Create(dispatcher)) {}

  bool Finished() const noexcept override { return _core->Finished(); }
  bool Succeeded() const noexcept override { return _core->Succeeded(); }
  std::exception_ptr Error() const noexcept override { return _core->Error(); }
  void Wait() const override {}

  T Result() const override {
    if constexpr (std::is_void_v<T>) {
      if (_core->Finished()) _core->Result();
    } else {
      return _core->Finished() ? _core->Result() : T{};
    }
  }

  void Reject(std::exception_ptr) override {
    throw InvalidOperationError("A task without threads can only be resolved");
  }

  PromiseTaskWebGL& Then(const Lifetime& owner, OnValue onFulfilled, OnError onFailure = {},
                         OnProgress onProgress = {}) override {
    _core->Then(owner, std::move(onFulfilled), std::move(onFailure), std::move(onProgress));
    return *this;
  }

  void OnComplete(const Lifetime& owner, OnEnd onEnd) override { _core->OnComplete(owner, std::move(onEnd)); }

 private:
  friend class detail::PromiseTaskResolver<PromiseTaskWebGL, T>;

  // The task's state and deliveries: a task that no worker ever runs.
  struct Core {
    std::shared_ptr<PromiseTask<T>> task;
    PromiseTask<T>* operator->() const { return task.get(); }
    template <class V>
    void Resolve(V&& value) {
      if constexpr (std::is_void_v<T>)
        task->Resolve();
      else
        task->Resolve(*std::forward<V>(value));
    }
  };
  Core _core;
};

}  // namespace orbisk
