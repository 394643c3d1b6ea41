// CommonLogger: the log front of the shared rule code (the game-data storage, the game constants). It passes each
// text to its sinks in order. The client registers none, so these texts reach no log: the shared rules report what
// the server also reports, and the client's own log stays for the client's own faults.
#pragma once

#include <exception>
#include <string_view>
#include <vector>

namespace orbisk {

class ICommonLoggerImpl {
 public:
  virtual ~ICommonLoggerImpl() = default;
  virtual void Debug(std::string_view message) = 0;
  virtual void Error(std::string_view message) = 0;
  virtual void Error(const std::exception_ptr& error, std::string_view message) = 0;
};

class CommonLogger final {
 public:
  static CommonLogger& Instance();

  void Debug(std::string_view message);
  void Error(std::string_view message);
  void Error(const std::exception_ptr& error, std::string_view message);

  // For tests and tools that want to see the texts; the caller keeps the sink alive until it removes it.
  void AddSink(ICommonLoggerImpl* sink);
  void RemoveSink(ICommonLoggerImpl* sink);

 private:
  std::vector<ICommonLoggerImpl*> _impls;
};

}  // namespace orbisk
