/*
 * One process-wide front, built on first use, hands each text to its registered sinks.
 */
#include "gamedata/common_logger.h"

#include <algorithm>

namespace orbisk {

CommonLogger& CommonLogger::Instance() {
  static CommonLogger instance;
  return instance;
}

void CommonLogger::Debug(std::string_view message) {
  for (auto* sink : _impls) sink->Debug(message);
}

void CommonLogger::Error(std::string_view message) {
  for (auto* sink : _impls) sink->Error(message);
}

void CommonLogger::Error(const std::exception_ptr& error, std::string_view message) {
  for (auto* sink : _impls) sink->Error(error, message);
}

void CommonLogger::AddSink(ICommonLoggerImpl* sink) { _impls.push_back(sink); }

// Every entry equal to the pointer goes, so a sink added twice got each text twice and needs one
// removal.
void CommonLogger::RemoveSink(ICommonLoggerImpl* sink) { std::erase(_impls, sink); }

}  // namespace orbisk
