/*
 * Checks that tokens written through one store are found by another over the same directory, that
 * only the owner may read or write the file, and that a damaged file reads as empty.
 */
#include "game/file_token_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>

#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(FileTokenStore, OnlyTheUserCanReadItAndANewStoreFindsTheTokens) {
  LogCapture log;
  auto dir = std::filesystem::temp_directory_path() / ("orbisk-tokens-" + std::to_string(std::random_device{}()));
  {
    FileTokenStore store(dir);
    EXPECT_EQ(store.Read("LoginToken"), std::nullopt);
    store.Write("LoginToken", "secret-1");
    store.Write("LOGIN_HISTORY", "a;b;c;d\n");
    store.Write("LOGIN_HISTORY", std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(store.FilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
  }
  FileTokenStore again(dir);
  EXPECT_EQ(again.Read("LoginToken"), "secret-1");
  EXPECT_EQ(again.Read("LOGIN_HISTORY"), std::nullopt);

  std::ofstream(again.FilePath()) << "not json";
  FileTokenStore damaged(dir);
  EXPECT_EQ(damaged.Read("LoginToken"), std::nullopt);
  // The capture covers the whole test, so a count of 1 also shows that the steps before the damage
  // logged no warning.
  EXPECT_EQ(log.Warnings().size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orbisk
