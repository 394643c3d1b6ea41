// Turns error log lines written during the connect sequence into "error_app_start" events that name the step shown
// at the time. Start puts it in front of the installed log handler (once, however often it is called), Stop takes it
// out again, putting back the handler it found; everything it sees still reaches that handler. A handler installed
// while it is started is replaced by that Stop, so install handlers around the connect sequence, not inside it.
#pragma once

#include <string>

#include "core/log.h"
#include "game/i_connection_observer.h"

namespace orbisk {

class ConnectionObserver final : public ILogHandler, public IConnectionObserver {
 public:
  static ConnectionObserver& Instance();

  void SetState(std::string state) { _state = std::move(state); }
  const std::string& State() const noexcept { return _state; }
  // The localised status text is the step that reports name.
  void SetStatus(const std::string& termKey) override;
  void Start() override;
  void Stop() override;
  bool Started() const noexcept { return _started; }

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override;
  void LogException(const std::exception_ptr& error, const LogContext* context) override;

 private:
  std::string _state = "empty";
  bool _started = false, _reporting = false;
  ILogHandler* _next = nullptr;
};

}  // namespace orbisk
