// The range request of one page of a report list: page n (from 1) of size L skips (n - 1) × L reports.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::ReportRanges {

// ArgumentOutOfRangeError for a page below 1, a size below 1, or an offset beyond 32 bits.
inline Ref<ReportRangeRequest> ForPage(std::int32_t page, std::int32_t pageSize) {
  if (page < 1) throw ArgumentOutOfRangeError("page", std::to_string(page), "Pages count from 1");
  if (pageSize < 1)
    throw ArgumentOutOfRangeError("pageSize", std::to_string(pageSize), "A page holds at least one report");
  const auto offset = static_cast<std::int64_t>(page - 1) * pageSize;
  if (offset > INT32_MAX) throw ArgumentOutOfRangeError("page", std::to_string(page), "The page lies beyond any list");
  auto request = MakeRef<ReportRangeRequest>();
  request->StartOffset = static_cast<std::int32_t>(offset);
  request->Limit = pageSize;
  return request;
}

}  // namespace orbisk::ReportRanges
