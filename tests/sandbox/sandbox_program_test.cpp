#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "sandbox/sandbox_fixture.h"
#include "support/build_paths.h"

extern char** environ;

namespace orbisk::sandbox::testing {
namespace {

int FreePort() {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

bool Accepts(int port) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  std::error_code error;
  socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, error);
  return !error;
}

// The program on a data folder, started and stopped by the test.
class Program {
 public:
  explicit Program(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}
  ~Program() {
    if (_pid > 0) Stop(SIGKILL);
  }

  // How the child is set up before the program runs in it (a limit, a right given up).
  std::function<void()> prepare;

  // Starts it and waits until it takes connections; false when it does not come up (see ExitStatus).
  bool Start() {
    port = FreePort();
    std::vector<std::string> args = {
        test_paths::SandboxProgram(), "--port",  std::to_string(port), "--data-dir", _dataDir.string(), "--game-data",
        test_paths::GdBundle(),       "--cheats"};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    _pid = ::fork();
    if (_pid < 0) return false;
    if (_pid == 0) {
      if (prepare) prepare();
      ::execve(argv[0], argv.data(), environ);
      ::_exit(127);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
      if (Accepts(port)) return true;
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = 0;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // The exit status, or -1 when a signal ended it.
  int Stop(int signal) {
    ::kill(_pid, signal);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int port = 0;
  // How the program ended when it did not come up.
  int exitStatus = 0;

 private:
  std::filesystem::path _dataDir;
  pid_t _pid = 0;
};

// One player of the kill test, over a raw connection: every request adds one to two items of its own at once, and
// the player counts the requests sent and those answered.
class Burster {
 public:
  explicit Burster(int index) : _items{"KillTestA" + std::to_string(index), "KillTestB" + std::to_string(index)} {}

  // Signs in (registering the first time); false when the connection ended first.
  bool SignIn(int port) {
    try {
      _peer.emplace(port);
      if (token.empty()) {
        RegistrationRequest registration;
        registration.UserName = "device";
        registration.Language = "English";
        const auto reply = Ask<RegistrationResponse>("Register", registration);
        if (!reply || !reply->RegistrationResult || !reply->RegistrationResult->Result) return false;
        token = reply->Token;
      }
      LoginRequest login;
      login.Token = token;
      const auto logged = Ask<LoginResponse>("Login", login);
      return logged && logged->LoginResult && logged->LoginResult->Result;
    } catch (const std::exception&) {
      return false;
    }
  }

  // What the kept state holds of the two items; none when it cannot be read.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> Counts() {
    const auto state = Ask<UserFullState>("GetFullState", Void{});
    if (!state || !state->Inventory) return std::nullopt;
    std::pair<std::uint64_t, std::uint64_t> counts{0, 0};
    for (const auto& item : state->Inventory->Items) {
      if (item->Itemid.Value() == _items[0]) counts.first = item->Count;
      if (item->Itemid.Value() == _items[1]) counts.second = item->Count;
    }
    return counts;
  }

  // Sends requests until the connection ends.
  void Burst() {
    while (AddOnce()) {
    }
  }

  // One request; false when the connection ended.
  bool AddOnce() {
    LootBag bag;
    for (const auto& id : _items) {
      auto item = MakeRef<InventoryItem>();
      item->Itemid = id;
      item->Count = 1;
      bag.Items.push_back(item);
    }
    ++sent;
    const auto ack = Ask<BoolAck>("Cheat_AddToInventory", bag);
    if (!ack) return false;
    if (ack->Result) ++answered;
    return true;
  }

  std::string token;
  std::uint64_t sent = 0, answered = 0;

 private:
  template <class Reply, class Request>
  Ref<Reply> Ask(const std::string& method, const Request& request) {
    const auto id = ++_callId;
    try {
      _peer->Call(id, method, OurSerializer::Serialize(request));
      // A refusal is answered at once and a killed program ends the connection, so only a slow answer waits here;
      // a loaded machine must not make it look refused.
      while (auto frame = _peer->Next(std::chrono::seconds(60))) {
        if (frame->MessageType == RpcMessageType::Response && frame->CallId == id)
          return OurSerializer::Deserialize<Reply>(frame->Data.Value());
      }
    } catch (const std::exception&) {
    }
    return {};
  }

  std::array<std::string, 2> _items;
  std::optional<RawPeer> _peer;
  std::int32_t _callId = 0;
};

// A SIGKILL at random moments while two players send requests: the database always opens again, and what it holds
// is what the requests made: every answered request, perhaps the one under way, never half of one. The run has a
// fixed seed; ORBISK_SANDBOX_KILLS sets the number of kills (5 by default, 200 for a long run).
TEST(SandboxProgram, AKillAtAnyMomentKeepsEveryAnsweredRequestAndNoHalfOfOne) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-kills-" + std::to_string(std::random_device{}()));
  const char* wanted = std::getenv("ORBISK_SANDBOX_KILLS");
  const int kills = wanted ? std::max(1, std::atoi(wanted)) : 5;
  std::mt19937 random(20261230);
  Program program(dataDir);
  Burster first(0), second(1);
  const std::array<Burster*, 2> players{&first, &second};
  for (int round = 0; round <= kills; ++round) {
    ASSERT_TRUE(program.Start()) << "the sandbox did not start again after kill " << round;
    for (auto* player : players) {
      ASSERT_TRUE(player->SignIn(program.port)) << "after kill " << round;
      const auto counts = player->Counts();
      ASSERT_TRUE(counts) << "round " << round;
      EXPECT_EQ(counts->first, counts->second) << "half of a request was kept, round " << round;
      EXPECT_GE(counts->first, player->answered) << "an answered request was lost, round " << round;
      EXPECT_LE(counts->first, player->sent) << "round " << round;
      // From here on the counts start from what was kept.
      player->answered = player->sent = counts->first;
    }
    if (round == kills) break;
    std::vector<std::thread> bursts;
    for (auto* player : players) bursts.emplace_back([player] { player->Burst(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 400));
    program.Stop(SIGKILL);
    for (auto& burst : bursts) burst.join();
  }
  EXPECT_GT(first.answered + second.answered, 0u) << "no request got through";
  EXPECT_EQ(program.Stop(SIGTERM), 0);
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  std::filesystem::remove_all(dataDir);
}

// A full disk: files can grow no further than a limit. At start the program refuses with a message; when the
// limit is met later, changes are refused while reads are still answered, and what was kept is there afterwards.
TEST(SandboxProgram, AFullDiskRefusesTheStartOrLaterChangesAndLosesNothingKept) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-full-" + std::to_string(std::random_device{}()));
  Program program(dataDir);
  program.prepare = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
  };
  EXPECT_FALSE(program.Start()) << "started with no room for its world";
  EXPECT_EQ(program.exitStatus, 1);

  program.prepare = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit some{200'000, 200'000};
    ::setrlimit(RLIMIT_FSIZE, &some);
  };
  ASSERT_TRUE(program.Start());
  Burster player(0);
  ASSERT_TRUE(player.SignIn(program.port));
  ASSERT_TRUE(player.Counts());
  // Each request makes the write-ahead file longer, until it may grow no more.
  bool refused = false;
  for (int i = 0; i < 3000 && !refused; ++i) {
    const auto answered = player.answered;
    player.AddOnce();
    refused = player.answered == answered;
  }
  ASSERT_TRUE(refused) << "the limit was never met";
  const auto counts = player.Counts();
  ASSERT_TRUE(counts) << "reads are answered on a full disk";
  EXPECT_EQ(counts->first, player.answered);
  EXPECT_EQ(program.Stop(SIGTERM), 0);

  program.prepare = {};
  ASSERT_TRUE(program.Start());
  ASSERT_TRUE(player.SignIn(program.port));
  const auto after = player.Counts();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->first, player.answered) << "every answered request is kept";
  EXPECT_EQ(after->second, player.answered);
  EXPECT_EQ(program.Stop(SIGTERM), 0);
  std::filesystem::remove_all(dataDir);
}

TEST(SandboxProgram, RefusesToStartInAFolderItCannotWrite) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-readonly-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dataDir);
  Program program(dataDir);
  program.prepare = [dataDir] {
    // The right to override the folder's mode goes for good, also over the program's start, should the test run as
    // root.
    ::chmod(dataDir.c_str(), 0555);
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
  };
  EXPECT_FALSE(program.Start());
  EXPECT_EQ(program.exitStatus, 1);
  ::chmod(dataDir.c_str(), 0755);
  std::filesystem::remove_all(dataDir);
}

TEST(SandboxProgram, ServesItsPortAndStopsCleanlyOnSigterm) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-program-" + std::to_string(std::random_device{}()));
  const auto port = std::to_string(FreePort());
  std::vector<std::string> args = {
      test_paths::SandboxProgram(), "--port", port, "--data-dir", dataDir.string(), "--game-data",
      test_paths::GdBundle()};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);

  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool up = false;
  while (!up && std::chrono::steady_clock::now() < limit) {
    up = Accepts(std::stoi(port));
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(up);
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(Accepts(std::stoi(port)));
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
