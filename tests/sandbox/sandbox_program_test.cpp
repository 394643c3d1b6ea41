#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

TEST(SandboxProgram, ServesItsPortAndStopsCleanlyOnSigterm) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-program-" + std::to_string(std::random_device{}()));
  const auto port = std::to_string(FreePort());
  std::vector<std::string> args = {ORBISK_SANDBOX_PROGRAM, "--port",        port, "--data-dir", dataDir.string(),
                                   "--game-data",          ORBISK_GD_BUNDLE};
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
