// HostileRecords: records of any type of the schema as a hostile server would fill them: numbers at their
// extremes (so ids that nobody knows), texts full of tags and braces, lists empty, short or long, sub-records
// missing or nested deep. Made by reflection over the schema's descriptors, so every push and reply type is
// reached without being named.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/bytes.h"

namespace orbisk::journeys {

class HostileRecords {
 public:
  // `descriptors`: the descriptor set that the schema compiler writes.
  HostileRecords(const std::string& descriptors, std::uint64_t seed);
  ~HostileRecords();

  // The bytes of a record of the type, or empty bytes when the schema has no such type.
  Bytes Make(std::string_view fullName);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk::journeys
