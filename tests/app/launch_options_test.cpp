/*
 * Covers ParseLaunchOptions and DataFolderOf, which turns the parsed options and the environment
 * into the data folder. A parse gives either options or an output text with an exit code, so a
 * test asserts that options are there before it reads through them.
 */
#include "app/launch_options.h"

#include <cstdlib>

#include "app/game_setup.h"

#include <gtest/gtest.h>

namespace orbisk {
namespace {

TEST(LaunchOptions, ReadsEveryOption) {
  auto parsed = ParseLaunchOptions(
      {"--server", "127.0.0.1:4100", "--data-dir", "/tmp/x", "--build", "pc", "--size", "1280x720", "--debug"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->serverHost, "127.0.0.1");
  EXPECT_EQ(parsed.options->serverPort, 4100);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/x");
  EXPECT_EQ(parsed.options->build, LaunchBuild::Pc);
  EXPECT_EQ(parsed.options->width, 1280);
  EXPECT_EQ(parsed.options->height, 720);
  EXPECT_TRUE(parsed.options->debug);
}

// A desktop opens the PC's layout unless asked for the phone's, and the help says so.
TEST(LaunchOptions, ThePcLayoutIsTheDefault) {
  auto parsed = ParseLaunchOptions({});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->build, LaunchBuild::Pc);
  EXPECT_EQ(ParseLaunchOptions({"--build", "phone"}).options->build, LaunchBuild::Phone);
  const auto help = ParseLaunchOptions({"--help"}).output;
  EXPECT_NE(help.find("pc (the default"), std::string::npos) << help;
  EXPECT_NE(help.find("=pc"), std::string::npos) << help;
}

TEST(LaunchOptions, BadOptionsGiveAMessageAndAnErrorCode) {
  // Each entry fails for its own reason: "12x" has no height, 20x20 is well formed but refused,
  // "nohost" has no port, 0 and 99999 are no usable ports, and the last --size lacks its value.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "12x"},       {"--size", "20x20"}, {"--server", "nohost"}, {"--server", "h:0"},
      {"--server", "h:99999"}, {"--build", "tv"},   {"--nonsense"},         {"--size"},
  };
  for (const auto& args : bad) {
    auto parsed = ParseLaunchOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_NE(parsed.exitCode, 0) << args[0];
    EXPECT_FALSE(parsed.output.empty()) << args[0];
  }
}

TEST(LaunchOptions, HelpAndVersionExitCleanly) {
  // Both flags give no options although nothing failed, so missing options alone do not mean an
  // error; the exit code tells the two apart.
  for (const char* flag : {"--help", "--version"}) {
    auto parsed = ParseLaunchOptions({flag});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_FALSE(parsed.output.empty());
  }
}

}  // namespace
}  // namespace orbisk

namespace orbisk {
namespace {

TEST(DataFolder, TheOptionElseTheXdgDataFolder) {
  LaunchOptions options;
  options.dataDir = "/tmp/given";
  EXPECT_EQ(DataFolderOf(options), "/tmp/given");
  // The sources are taken away one by one to reach the next: first the option, then XDG_DATA_HOME,
  // which leaves .local/share under HOME.
  options.dataDir.reset();
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(DataFolderOf(options), "/tmp/xdg/orbisk");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DataFolderOf(options), "/home/player/.local/share/orbisk");
}

}  // namespace
}  // namespace orbisk
