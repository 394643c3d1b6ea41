// The sandbox's world kept in its database against kept in memory: the same mix of requests from one player, as
// many handled per second by each, over a raw connection that waits for each reply.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "protocol/our_serializer.h"
#include "sandbox/sandbox_fixture.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {
namespace {

using sandbox::SandboxServer;
using sandbox::testing::RawPeer;

class Player {
 public:
  explicit Player(int port) : _peer(port) {
    RegistrationRequest registration;
    registration.UserName = "device";
    registration.Language = "English";
    const auto registered = Ask<RegistrationResponse>("Register", registration);
    LoginRequest login;
    login.Token = registered ? registered->Token : std::string();
    const auto logged = Ask<LoginResponse>("Login", login);
    signedIn = logged && logged->LoginResult && logged->LoginResult->Result;
  }

  // One round of the mix: a change of the inventory, the full state, a page of reports. False on a missing reply.
  bool Round() {
    LootBag bag;
    auto item = MakeRef<InventoryItem>();
    item->Itemid = "Food";
    item->Count = 1;
    bag.Items.push_back(item);
    ReportRangeRequest page;
    page.Limit = 10;
    return Ask<BoolAck>("Cheat_AddToInventory", bag) && Ask<UserFullState>("GetFullState", Void{}) &&
           Ask<ReportContainer>("GetReports", page);
  }

  bool signedIn = false;

 private:
  template <class Reply, class Request>
  Ref<Reply> Ask(const std::string& method, const Request& request) {
    const auto id = ++_callId;
    _peer.Call(id, method, OurSerializer::Serialize(request));
    while (auto frame = _peer.Next()) {
      if (frame->MessageType == RpcMessageType::Response && frame->CallId == id)
        return OurSerializer::Deserialize<Reply>(frame->Data.Value());
    }
    return {};
  }

  RawPeer _peer;
  std::int32_t _callId = 0;
};

// Requests handled per second on the mix (three requests a round), the world kept in `store`.
double RequestsPerSecond(const std::filesystem::path& dataDir, const std::string& store) {
  SandboxServer::Options options;
  options.DataDir = dataDir;
  options.Store = store;
  options.GameData = sandbox::testing::GameDataFile();
  options.GrantCheats = true;
  SandboxServer server(options);
  Player player(server.Port());
  EXPECT_TRUE(player.signedIn);
  for (int i = 0; i < 20; ++i) player.Round();
  const int rounds = Quick() ? 300 : 2000;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    if (!player.Round()) {
      ADD_FAILURE() << "no reply in round " << i;
      return 0;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
  return 3 * rounds / took.count();
}

TEST(Sandbox, TheWorldInItsDatabaseAgainstInMemory) {
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("orbisk-sandbox-bench-" + std::to_string(std::random_device{}()));
  const auto inMemory = RequestsPerSecond(dataDir / "memory", ":memory:");
  const auto kept = RequestsPerSecond(dataDir / "kept", "");
  std::filesystem::remove_all(dataDir);
  auto& figures = SceneFigures();
  figures.Note("sandbox requests handled per second, world in memory", inMemory, "/s");
  figures.Note("sandbox requests handled per second, world in its database", kept, "/s");
  ASSERT_GT(kept, 0);
  figures.AtMost("sandbox time per request, database against memory", inMemory / kept, 2, "x");
}

}  // namespace
}  // namespace orbisk::bench
