/*
 * Runs UrlOpener against a small shell script to see exactly what a started program receives. The
 * fixture writes the script into a folder of its own, the tests open addresses through it, and
 * Received reads back the file the script leaves. Refusals are shown by the absence of that file.
 */
#include "engine/system/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace orbisk::engine {
namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes the count of its arguments and each argument on a line of its own.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("orbisk_url_opener_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    script = dir / "opener";
    // The script writes args.tmp and then renames it to args, so Received, which waits for args,
    // does not read a half-written file.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string()
                          << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }

  // What the opener was given, once it has run.
  std::string Received() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::stringstream text;
    text << std::ifstream(dir / "args").rdbuf();
    // Removed so that the next call waits for its own opener run instead of reading the last
    // one's.
    fs::remove(dir / "args");
    return text.str();
  }

  fs::path dir;
  fs::path script;
};

TEST_F(FakeOpener, HandsTheAddressOverAsOneArgumentThatNoShellReads) {
  const UrlOpener opener(script.string());
  const std::string hostile =
      "https://example.com/a?b=1&c=$(touch " + (dir / "pwned").string() + ");touch " + (dir / "pwned").string();
  ASSERT_TRUE(opener.Open(hostile));
  EXPECT_EQ(Received(), "1\n" + hostile + "\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));

  const std::string mail = "mailto:help@example.com?subject=Hi%20there&body=two words 'quoted' \"too\"";
  ASSERT_TRUE(opener.Open(mail));
  EXPECT_EQ(Received(), "1\n" + mail + "\n");
}

TEST_F(FakeOpener, RefusesOtherSchemesAndMalformedAddresses) {
  const UrlOpener opener(script.string());
  for (const std::string url : {"HTTPS://EXAMPLE.COM/", "http://127.0.0.1:8080/x", "mailto:a@b.c"})
    EXPECT_TRUE(UrlOpener::IsOpenable(url)) << url;
  for (const std::string& url : std::vector<std::string>{
           "", "javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/", "http://", "https:///etc/passwd",
           "mailto:", "--help", "xdg-open http://a", "http://a\nb", std::string("http://a\0b", 10)}) {
    EXPECT_FALSE(UrlOpener::IsOpenable(url)) << url;
    EXPECT_FALSE(opener.Open(url)) << url;
  }
  // A program started by mistake needs a moment to write its file, so the check does not come at
  // once.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(dir / "args"));
  EXPECT_FALSE(UrlOpener((dir / "missing").string()).Open("https://example.com/"));
}

}  // namespace
}  // namespace orbisk::engine
