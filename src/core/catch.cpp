/*
 * Describes the exception handed over by the header's templates and logs it as an error.
 */
#include "core/catch.h"

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

void Catch::LogCaught(std::string_view format, const std::exception_ptr& error) {
  Log::Format(LogType::Error, format, {DescribeException(error)});
}

}  // namespace orbisk
