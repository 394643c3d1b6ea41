// A sandbox on a free port with its own data folder and a clock that the test moves, and the two kinds of peer:
// the client's own RPC client, pumped on the test's thread, and a raw socket that sees the frames as they are.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_dispatcher.h"
#include "core/lifetime.h"
#include "core/wall_clock.h"
#include "net/frame_codec.h"
#include "net/rpc_client2.h"
#include "protocol/messages.h"
#include "sandbox/sandbox_server.h"
#include "support/log_capture.h"

namespace orbisk::sandbox::testing {

// The packed game data of this build.
std::filesystem::path GameDataFile();

// The body of the requests that take none.
inline const Ref<Void> kVoid = MakeRef<Void>();

class SandboxTest : public ::testing::Test {
 protected:
  SandboxTest();
  ~SandboxTest() override;

  SandboxServer::Options ServerOptions() const;
  void StartServer();

  // Pumps the dispatcher until `done` holds; fails the test after 10 s of real time.
  bool PumpUntil(const std::function<bool()>& done);
  // Pumps for a short real time, for what must not happen.
  void PumpFor(std::chrono::milliseconds span);

  template <class T>
  Ref<T> Await(const std::shared_ptr<IPromiseTask<Ref<T>>>& task) {
    EXPECT_TRUE(PumpUntil([&] { return task->Finished(); })) << "no reply";
    return task->Finished() ? task->Result() : Ref<T>{};
  }

  // Connects the client and waits until the connection is open.
  void Connect();
  // Registers and logs in; returns the login reply.
  Ref<LoginResponse> SignIn();
  // A second player, signed in from a device of its own (`host`): its login, or none.
  Ref<LoginResponse> SignInAnother();
  // Founds an alliance of the player signed in on `rpc`; whether the sandbox took it.
  bool FoundAlliance(RpcClient2& rpc, const std::string& name, const std::string& tag);
  // A watchtower of the top level in the city of the first account, watching as far as the search reaches.
  void BuildWatchtower();
  // `amount` of the city's first troops marched `dx`, `dy` cells from the city of `state`; the order's reply.
  Ref<BoolAck> SendArmy(const UserFullState& state, std::int32_t dx, std::int32_t dy, std::uint64_t amount);

  LogCapture log;
  std::filesystem::path dataDir;
  ManualWallClock clock{DateTime(2026, 3, 1)};
  std::unique_ptr<SandboxServer> server;
  FrameDispatcher dispatcher;
  LifetimeDefinition owner;
  std::unique_ptr<RpcClient2> client;
  std::optional<LifetimeDefinition> connection;
  std::vector<std::string> errors;
  std::string token;
  std::unique_ptr<RpcClient2> host;
  std::optional<LifetimeDefinition> hostConnection;
};

// A player signed in, whose first snapshot has been taken, so that the server pushes from now on; `account` is the
// player's id. A fixture that sets up more calls this first, under ASSERT_NO_FATAL_FAILURE.
class SignedInTest : public SandboxTest {
 protected:
  void SetUp() override;

  std::int64_t account = 0;
};

// A blocking socket that speaks frames, for checks on the bytes themselves.
class RawPeer {
 public:
  explicit RawPeer(int port);
  ~RawPeer();

  void SendBytes(const Bytes& bytes);
  // Sends a call with an empty or given body.
  void Call(std::int32_t callId, const std::string& method, Bytes body = {});
  // The next frame, or empty when the connection ends or nothing comes within `wait`.
  Ref<RpcFrame> Next(std::chrono::milliseconds wait = std::chrono::seconds(2));

 private:
  struct Socket;
  std::unique_ptr<Socket> _socket;
  FrameDecoder _decoder;
};

}  // namespace orbisk::sandbox::testing
