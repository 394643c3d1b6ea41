#include "core/whole_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orbisk {
namespace {

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() / ("whole_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }

  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const auto path = _folder / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path _folder;
};

// Sizes about the reader's block and the one byte past a file's size it reads to find the end.
TEST_F(WholeFile, ReadsEveryByteOfFilesOfAnySize) {
  for (const std::size_t size : {0UL, 1UL, 65535UL, 65536UL, 65537UL, 300001UL}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
    const auto path = Write("f" + std::to_string(size), bytes);
    const auto text = ReadWholeFile<std::string>(path);
    ASSERT_TRUE(text.has_value()) << size;
    EXPECT_EQ(*text, bytes) << size;
    const auto raw = ReadWholeFile<std::vector<std::byte>>(path);
    ASSERT_TRUE(raw.has_value()) << size;
    ASSERT_EQ(raw->size(), size);
    EXPECT_TRUE(std::equal(raw->begin(), raw->end(), bytes.begin(), [](std::byte a, char b) {
      return a == static_cast<std::byte>(b);
    })) << size;
  }
}

// A file that tells no size (the kernel's own files say 0) is read on to its end all the same.
TEST_F(WholeFile, ReadsPastTheSizeAFileTells) {
  const auto status = ReadWholeFile<std::string>("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST_F(WholeFile, HasNothingForAMissingFileOrAFolder) {
  EXPECT_FALSE(ReadWholeFile<std::string>(_folder / "missing").has_value());
  EXPECT_FALSE(ReadWholeFile<std::vector<std::uint8_t>>(_folder).has_value());
}

}  // namespace
}  // namespace orbisk
