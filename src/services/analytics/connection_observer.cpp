/*
 * Sits in the log chain between Start and Stop: each call goes to the previous handler first, and
 * an error line is then also sent as an event carrying the current state text.
 */
#include "services/analytics/connection_observer.h"

#include "model/localization/localization_terms.h"
#include "services/analytics/analytics.h"

namespace orbisk {

ConnectionObserver& ConnectionObserver::Instance() {
  static ConnectionObserver observer;
  return observer;
}

void ConnectionObserver::SetStatus(const std::string& termKey) { SetState(LocalizationTerms::Get(termKey)); }

void ConnectionObserver::Start() {
  if (_started) return;
  _next = Log::SetHandler(this);
  _started = true;
}

void ConnectionObserver::Stop() {
  if (!_started) return;
  // When Start found the stderr handler, null is passed here instead of its address.
  Log::SetHandler(_next == &Log::StderrHandler() ? nullptr : _next);
  _next = nullptr;
  _started = false;
}

void ConnectionObserver::LogFormat(LogType type, const LogContext* context, std::string_view format,
                                   std::span<const std::string> args) {
  _next->LogFormat(type, context, format, args);
  // Errors only; an event whose own delivery logs is never reported again.
  if (type != LogType::Error || _reporting) return;
  _reporting = true;
  Analytics::LogErrorAppStart(_state, FormatComposite(format, args) + "\n");
  _reporting = false;
}

// Exceptions are only passed on; no event is made from them here.
void ConnectionObserver::LogException(const std::exception_ptr& error, const LogContext* context) {
  _next->LogException(error, context);
}

}  // namespace orbisk
