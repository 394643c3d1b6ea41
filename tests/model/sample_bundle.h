// The packed sample game data of this build, for the tests that read real descriptors.
#pragma once

#include <fstream>
#include <iterator>
#include <optional>

#include "protocol/bytes.h"
#include "support/build_paths.h"

namespace orbisk::test {

inline std::optional<Bytes> SampleBundle() {
  std::ifstream in(test_paths::GdBundle(), std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace orbisk::test
