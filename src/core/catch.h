// Catch: runs a callback and logs what it raises instead of letting it escape, so that one failing handler neither
// stops the others nor reaches the caller.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace orbisk {

struct Catch {
  // Runs `action`; a failure is logged as one error record with `format`, whose {0} is the failure's full text.
  // The format is written in the code, e.g. "Exception while firing event AlliancesManager->OnInfoChanged: {0}".
  template <class F>
  static void Error(F&& action, std::string_view format) {
    try {
      std::forward<F>(action)();
    } catch (...) {
      LogCaught(format, std::current_exception());
    }
  }
  // The same, calling `action(value)`.
  template <class F, class T>
  static void Error(F&& action, T&& value, std::string_view format) {
    try {
      std::forward<F>(action)(std::forward<T>(value));
    } catch (...) {
      LogCaught(format, std::current_exception());
    }
  }

 private:
  static void LogCaught(std::string_view format, const std::exception_ptr& error);
};

}  // namespace orbisk
