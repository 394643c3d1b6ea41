// Results of work handed to the thread pool, completed on the main thread.
//
// A result holds one success and one failure callback, each with its owner; a later Then replaces what it gives.
// Everything here belongs to the main thread and takes no lock: completion arrives through the dispatcher.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/lifetime.h"

namespace orbisk {

template <class T = void>
class IThreadPoolResult;

template <>
class IThreadPoolResult<void> {
 public:
  using OnSuccess = std::function<void()>;
  using OnFail = std::function<void(const std::exception_ptr&)>;

  virtual ~IThreadPoolResult() = default;
  virtual bool IsCompleted() const = 0;
  // The failure of the work; null on success or while pending.
  virtual std::exception_ptr Error() const = 0;
  // On a completed result calls the matching callback at once and keeps nothing; otherwise stores each one given.
  // A callback never runs once its owner has ended.
  virtual IThreadPoolResult& Then(const Lifetime& owner, OnSuccess onSuccess, OnFail onFail = {}) = 0;
};

template <class T>
class IThreadPoolResult : public IThreadPoolResult<void> {
 public:
  using OnValue = std::function<void(const T&)>;
  using IThreadPoolResult<void>::Then;

  // The work's value; rethrows its failure.
  virtual const T& Result() const = 0;
  virtual IThreadPoolResult& Then(const Lifetime& owner, OnValue onSuccess, OnFail onFail = {}) = 0;
};

namespace detail {

template <class F>
struct OwnedCallback {
  Lifetime owner;
  F callback;

  explicit operator bool() const { return static_cast<bool>(callback); }
  template <class... A>
  void operator()(const A&... args) const {
    if (!owner.IsTerminated()) callback(args...);
  }
};

// The part of a result that does not depend on the value.
template <class Interface>
class ThreadPoolResultBase : public Interface {
 public:
  using OnSuccess = IThreadPoolResult<void>::OnSuccess;
  using OnFail = IThreadPoolResult<void>::OnFail;
  using Interface::Then;

  bool IsCompleted() const override { return _isCompleted; }
  std::exception_ptr Error() const override { return _error; }
  void SetError(std::exception_ptr error) { _error = std::move(error); }

  IThreadPoolResult<void>& Then(const Lifetime& owner, OnSuccess onSuccess, OnFail onFail = {}) override {
    if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
    if (_isCompleted) {
      if (_error) {
        if (onFail) OwnedCallback<OnFail>{owner, std::move(onFail)}(_error);
      } else if (onSuccess) {
        OwnedCallback<OnSuccess>{owner, std::move(onSuccess)}();
      }
      return *this;
    }
    if (onSuccess) _onSuccess = {owner, std::move(onSuccess)};
    StoreFail(owner, std::move(onFail));
    return *this;
  }

  // Completes the result, once: calls the failure callback when Error is set, else the success one, then forgets
  // both. Later calls do nothing.
  void Resolve() {
    if (_isCompleted) return;
    _isCompleted = true;
    auto onSuccess = std::exchange(_onSuccess, {});
    auto onFail = std::exchange(_onFail, {});
    if (_error) {
      if (onFail) onFail(_error);
    } else if (onSuccess) {
      onSuccess();
    }
  }
  void Resolve(std::exception_ptr error) {
    if (_isCompleted) return;
    _error = std::move(error);
    Resolve();
  }

 protected:
  void StoreFail(const Lifetime& owner, OnFail onFail) {
    if (onFail) _onFail = {owner, std::move(onFail)};
  }

 private:
  bool _isCompleted = false;
  std::exception_ptr _error;
  OwnedCallback<OnSuccess> _onSuccess;
  OwnedCallback<OnFail> _onFail;
};

}  // namespace detail

template <class T = void>
class ThreadPoolResult final : public detail::ThreadPoolResultBase<IThreadPoolResult<T>> {
  using Base = detail::ThreadPoolResultBase<IThreadPoolResult<T>>;

 public:
  using typename IThreadPoolResult<T>::OnValue;
  using Base::Resolve;
  using Base::Then;
  using typename Base::OnFail;

  // InvalidOperationError while the work has not completed.
  const T& Result() const override {
    if (auto error = this->Error()) std::rethrow_exception(error);
    if (!_data) throw InvalidOperationError("The work has not completed yet.");
    return *_data;
  }

  IThreadPoolResult<T>& Then(const Lifetime& owner, OnValue onSuccess, OnFail onFail = {}) override {
    if (owner.IsEmpty()) throw ArgumentNullError("lifetime");
    if (!this->IsCompleted()) {
      if (onSuccess) _onSuccessT = {owner, std::move(onSuccess)};
      this->StoreFail(owner, std::move(onFail));
    } else if (auto error = this->Error()) {
      if (onFail) detail::OwnedCallback<OnFail>{owner, std::move(onFail)}(error);
    } else if (onSuccess && _data) {
      detail::OwnedCallback<OnValue>{owner, std::move(onSuccess)}(*_data);
    }
    return *this;
  }

  // Completes the result with the work's value: the callbacks without value first, then the typed one.
  void Resolve(T data) {
    if (this->IsCompleted()) return;
    _data.emplace(std::move(data));
    Base::Resolve();
    auto onSuccess = std::exchange(_onSuccessT, {});
    if (onSuccess && !this->Error()) onSuccess(*_data);
  }

 private:
  std::optional<T> _data;
  detail::OwnedCallback<OnValue> _onSuccessT;
};

template <>
class ThreadPoolResult<void> final : public detail::ThreadPoolResultBase<IThreadPoolResult<void>> {};

}  // namespace orbisk
