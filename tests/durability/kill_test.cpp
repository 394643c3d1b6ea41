// The files that the client keeps between starts (preferences, the login token, the game data, cached bundles),
// written by a process that is killed at random moments, on a full disk and in a read-only folder. Every time the
// next start reads them whole: the old version or the new one, and the account's token is never lost.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "assets/bundles/bundle_download_cache.h"
#include "core/errors.h"
#include "engine/prefs/preference_store.h"
#include "game/file_token_store.h"
#include "gamedata/client_internal_data_loader.h"
#include "support/build_paths.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

namespace fs = std::filesystem;

// One kind of kept file: how a version is written, and which version a fresh start finds (none before the first
// write). A damaged file fails the test where it is read.
struct Kept {
  std::string name;
  std::function<void(const fs::path& folder, int version)> write;
  std::function<std::optional<int>(const fs::path& folder)> read;
};

std::vector<std::byte> GameDataFile() {
  std::ifstream in(test_paths::GdBundle(), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> out(bytes.size());
  std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

// A bundle's bytes for a version: long enough that a kill lands inside the write, and telling their version.
std::vector<std::byte> BundleBytes(int version) {
  std::vector<std::byte> bytes(200'000 + version % 7 * 1000, static_cast<std::byte>(version));
  std::memcpy(bytes.data(), &version, sizeof version);
  return bytes;
}

std::vector<Kept> AllKeptFiles() {
  return {
      {"preferences",
       [](const fs::path& folder, int version) {
         engine::PreferenceStore store(folder);
         store.SetInt("Version", version);
         store.SetString("Payload", std::string(static_cast<std::size_t>(version % 4000), 'p'));
         store.Save();
       },
       [](const fs::path& folder) -> std::optional<int> {
         engine::PreferenceStore store(folder);
         if (!store.HasKey("Version")) return std::nullopt;
         const int version = store.GetInt("Version");
         EXPECT_EQ(store.GetString("Payload").size(), static_cast<std::size_t>(version % 4000));
         return version;
       }},
      {"token",
       [](const fs::path& folder, int version) {
         FileTokenStore(folder).Write("LoginToken", "token-" + std::to_string(version) + std::string(500, 't'));
       },
       [](const fs::path& folder) -> std::optional<int> {
         const auto token = FileTokenStore(folder).Read("LoginToken");
         if (!token) return std::nullopt;
         EXPECT_TRUE(token->starts_with("token-") && token->ends_with(std::string(500, 't'))) << *token;
         return std::stoi(token->substr(6));
       }},
      {"game data",
       [](const fs::path& folder, int) {
         static const auto bytes = GameDataFile();
         ClientInternalDataLoader loader(folder, nullptr);
         loader.SaveGD(ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
       },
       [](const fs::path& folder) -> std::optional<int> {
         if (!fs::exists(folder / ClientInternalDataLoader::FileName)) return std::nullopt;
         EXPECT_TRUE(ClientInternalDataLoader(folder, nullptr).HasData());
         return 0;
       }},
      {"bundle cache",
       [](const fs::path& folder, int version) {
         const auto bytes = BundleBytes(version);
         assets::BundleDownloadCache(folder).Store("icons", assets::BundleDownloadCache::Md5(bytes), bytes);
       },
       [](const fs::path& folder) -> std::optional<int> {
         // Any version on disk reads back whole under its own hash; the newest of them is the answer.
         std::optional<int> newest;
         std::error_code error;
         for (const auto& entry : fs::directory_iterator(folder / "icons", error)) {
           const std::string hash = entry.path().filename().string();
           if (hash.size() != 32) continue;  // a write in progress
           const auto bytes = assets::BundleDownloadCache(folder).Read("icons", hash);
           EXPECT_TRUE(bytes.has_value()) << "a damaged cached bundle: " << hash;
           if (!bytes) continue;
           int version = 0;
           std::memcpy(&version, bytes->data(), sizeof version);
           newest = std::max(newest.value_or(version), version);
         }
         return newest;
       }},
  };
}

class KeptFiles : public ::testing::TestWithParam<Kept> {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("orbisk-kept-" + std::to_string(::getpid()) + "-" + Slug(GetParam().name));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    ::chmod(folder.c_str(), 0755);
    fs::remove_all(folder);
  }
  static std::string Slug(std::string name) {
    for (char& c : name) c = c == ' ' ? '-' : c;
    return name;
  }

  // Runs `work` in a child process and returns its exit status; a child ends with _exit, running no destructor
  // of the test's.
  static int InChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  LogCapture log;
  fs::path folder;
};

TEST_P(KeptFiles, AKillAtAnyMomentLeavesTheOldVersionOrTheNew) {
  log.AllowAnyErrors();
  const Kept& kept = GetParam();
  kept.write(folder, 1);
  std::mt19937 random(12345);
  int lastSeen = 1;
  for (int round = 0; round < 40; ++round) {
    const int first = (round + 1) * 1000;
    const pid_t child = ::fork();
    if (child == 0) {
      for (int version = first;; ++version) kept.write(folder, version);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const auto found = kept.read(folder);
    ASSERT_TRUE(found.has_value()) << kept.name << " was lost in round " << round;
    if (kept.name != "game data") {
      EXPECT_GE(*found, lastSeen) << "an older version came back";
      lastSeen = *found;
    }
  }
}

TEST_P(KeptFiles, AFullDiskOrAReadOnlyFolderKeepsTheOldVersion) {
  log.AllowAnyErrors();
  const Kept& kept = GetParam();
  kept.write(folder, 7);

  // Files may grow no further than a few bytes: every write runs out of room, as on a full disk.
  const int full = InChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      kept.write(folder, 8);
    } catch (const IoError&) {
    }
    return 0;
  });
  EXPECT_EQ(full, 0);
  EXPECT_EQ(kept.read(folder), std::optional<int>(kept.name == "game data" ? 0 : 7)) << "after a full disk";

  // A folder nobody may write to; the process gives up the right to override that, should it be root's.
  const int readOnly = InChild([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::syscall(SYS_capget, &header, caps) == 0) {
      const unsigned drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
      caps[0].effective &= ~drop;
      ::syscall(SYS_capset, &header, caps);
    }
    ::chmod(folder.c_str(), 0555);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_directory()) ::chmod(entry.path().c_str(), 0555);
    }
    try {
      kept.write(folder, 9);
    } catch (const IoError&) {
    }
    return 0;
  });
  EXPECT_EQ(readOnly, 0);
  ::chmod(folder.c_str(), 0755);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) ::chmod(entry.path().c_str(), 0755);
  }
  EXPECT_EQ(kept.read(folder), std::optional<int>(kept.name == "game data" ? 0 : 7)) << "after a read-only folder";
}

std::string KeptName(const ::testing::TestParamInfo<Kept>& info) {
  std::string name = info.param.name;
  std::erase(name, ' ');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, KeptFiles, ::testing::ValuesIn(AllKeptFiles()), KeptName);

}  // namespace
}  // namespace orbisk
