// Collects what the shared rules tell their log front, for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "gamedata/common_logger.h"

namespace orbisk::test {

class CommonLogSink final : public ICommonLoggerImpl {
 public:
  CommonLogSink() { CommonLogger::Instance().AddSink(this); }
  ~CommonLogSink() override { CommonLogger::Instance().RemoveSink(this); }
  CommonLogSink(const CommonLogSink&) = delete;
  CommonLogSink& operator=(const CommonLogSink&) = delete;

  void Debug(std::string_view message) override { Debugs.emplace_back(message); }
  void Error(std::string_view message) override { Errors.emplace_back(message); }
  void Error(const std::exception_ptr&, std::string_view message) override { Errors.emplace_back(message); }

  std::vector<std::string> Debugs, Errors;
};

}  // namespace orbisk::test
