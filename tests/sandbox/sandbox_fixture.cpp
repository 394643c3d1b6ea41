/*
 * Runs a sandbox server inside the test's process and gives the tests their common steps.
 * Connecting starts the server if none is there, registering yields a token, and logging in spends
 * that token, so the steps build on each other in that order. Replies to the RPC clients are
 * awaited by pumping the dispatcher, which both clients share. Setup that no request offers goes
 * straight into the world through the server's Run. The raw peer uses neither client nor
 * dispatcher: it blocks on its own socket and decodes frames itself.
 */
#include "sandbox/sandbox_fixture.h"

#include <poll.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <random>
#include <thread>

#include "protocol/our_serializer.h"
#include "sandbox/account_store.h"
#include "sandbox/city_works.h"
#include "sandbox/sandbox_world.h"
#include "support/build_paths.h"

namespace orbisk::sandbox::testing {

std::filesystem::path GameDataFile() { return test_paths::GdBundle(); }

// The random suffix keeps test processes that run side by side out of each other's data folders.
SandboxTest::SandboxTest()
    : dataDir(std::filesystem::temp_directory_path() /
              ("orbisk-sandbox-test-" + std::to_string(std::random_device{}()))),
      owner(Lifetimes::Define(Lifetime::Eternal(), "test")) {
  dispatcher.BindToCurrentThread();
  client = std::make_unique<RpcClient2>(owner.Lifetime(), dispatcher);
  client->OnError().Subscribe(owner.Lifetime(), [this](const std::string& reason) { errors.push_back(reason); });
}

// The connection and the clients go before the server stops, and the folder goes last, once no
// server works in it. The error code keeps a failed removal from throwing out of the destructor.
SandboxTest::~SandboxTest() {
  if (connection) connection->Terminate();
  owner.Terminate();
  client.reset();
  host.reset();
  if (server) server->Stop();
  dispatcher.PumpActionQueue();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

// Every server made from these options shares the fixture's folder and clock, so a second one
// started after a stop finds the first one's data. With TickByItself off, a test that advances the
// clock calls Tick itself to let the world catch up.
SandboxServer::Options SandboxTest::ServerOptions() const {
  SandboxServer::Options options;
  options.DataDir = dataDir;
  options.GameData = GameDataFile();
  options.Clock = &clock;
  options.TickByItself = false;
  return options;
}

void SandboxTest::StartServer() { server = std::make_unique<SandboxServer>(ServerOptions()); }

// The limit is measured on the steady clock, since the fixture's own clock moves only when a test
// moves it. A condition that already holds returns true without pumping.
bool SandboxTest::PumpUntil(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    dispatcher.PumpActionQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void SandboxTest::PumpFor(std::chrono::milliseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
    dispatcher.PumpActionQueue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A reported error also ends the wait, so a refused connection fails at the second check at once
// and not after the full ten seconds.
void SandboxTest::Connect() {
  if (!server) StartServer();
  connection.emplace(Lifetimes::Define(owner.Lifetime(), "Connection"));
  client->Connect(connection->Lifetime(), server->Address());
  ASSERT_TRUE(PumpUntil([&] { return client->Connected() || !errors.empty(); }));
  ASSERT_TRUE(client->Connected());
}

Ref<LoginResponse> SandboxTest::SignIn() {
  Connect();
  auto registration = MakeRef<RegistrationRequest>();
  registration->UserName = "device-1";
  registration->Language = "English";
  const auto registered = Await(client->Register(registration));
  if (!registered) return {};
  token = registered->Token;
  auto login = MakeRef<LoginRequest>();
  login->Token = token;
  return Await(client->Login(login));
}

// Needs a server already running, as it starts none. The full state is fetched as part of signing
// in, and a missing one counts as failure.
Ref<LoginResponse> SandboxTest::SignInAnother() {
  host = std::make_unique<RpcClient2>(owner.Lifetime(), dispatcher);
  hostConnection.emplace(Lifetimes::Define(owner.Lifetime(), "Host"));
  host->Connect(hostConnection->Lifetime(), server->Address());
  if (!PumpUntil([&] { return host->Connected(); })) return {};
  auto registration = MakeRef<RegistrationRequest>();
  registration->UserName = "device-2";
  auto login = MakeRef<LoginRequest>();
  login->Token = Await(host->Register(registration))->Token;
  const auto reply = Await(host->Login(login));
  return reply && reply->MyUserId && Await(host->GetFullState(MakeRef<Void>())) ? reply : nullptr;
}

void SignedInTest::SetUp() {
  const auto login = SignIn();
  ASSERT_TRUE(login && login->LoginResult && login->LoginResult->Result && login->MyUserId);
  account = login->MyUserId->Id;
  ASSERT_TRUE(Await(client->GetFullState(kVoid)));
}

bool SandboxTest::FoundAlliance(RpcClient2& rpc, const std::string& name, const std::string& tag) {
  auto params = MakeRef<CreateAllianceParams>();
  params->AllianceName = name;
  params->AllianceTag = tag;
  const auto created = Await(rpc.CreateAlliance(params));
  return created && created->Response && created->Response->Result;
}

// Places the building at level 25 directly, with no build order or waiting time. The pushes are
// gathered while the player changes and delivered afterwards.
void SandboxTest::BuildWatchtower() {
  server->Run([](SandboxWorld& world) {
    auto* player = world.FindPlayer(AccountStore::FirstId);
    ASSERT_TRUE(player);
    const auto& data = world.GameData().Bundle();
    const auto plate = FirstFreePlate(*player, data, BuildingType::WatchTower);
    ASSERT_TRUE(plate);
    Outbox pushes;
    PlaceBuilding(*player, data, *plate, BuildingType::WatchTower, 25, world.Now(), pushes);
    world.Deliver(player->Account.Id, pushes);
  });
}

Ref<BoolAck> SandboxTest::SendArmy(const UserFullState& state, std::int32_t dx, std::int32_t dy, std::uint64_t amount) {
  auto request = MakeRef<StartArmyMarchRequest>();
  request->ArmyChars = MakeRef<MarchArmyCharacteristics>();
  request->ArmyChars->Army = MakeRef<ArmyState>();
  // The troop and the location are copied because the state holds them by reference: changing them
  // in place would alter the caller's snapshot. From a city at X 10, a `dx` of 3 marches to X 13
  // and the snapshot still says 10.
  auto troop = MakeRef<Troop>(*state.UserArmy->CityTroops.front());
  troop->Amount = amount;
  request->ArmyChars->Army->Troops.push_back(troop);
  request->ArmyChars->Destination = MakeRef<KingdomLocation>(*state.CityLocation);
  request->ArmyChars->Destination->X += dx;
  request->ArmyChars->Destination->Y += dy;
  return Await(client->StartArmyMarch(request));
}

// The context is declared first because the socket is built on it and must be destroyed before it.
struct RawPeer::Socket {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
};

// Throws when nothing listens on the port.
RawPeer::RawPeer(int port) : _socket(std::make_unique<Socket>()) {
  _socket->socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
}

// Defined here, where Socket is a complete type, as the unique_ptr needs that to delete it.
RawPeer::~RawPeer() = default;

void RawPeer::SendBytes(const Bytes& bytes) { asio::write(_socket->socket, asio::buffer(bytes)); }

void RawPeer::Call(std::int32_t callId, const std::string& method, Bytes body) {
  RpcFrame frame;
  frame.MessageType = RpcMessageType::Call;
  frame.CallId = callId;
  frame.MethodName = method;
  frame.Data = std::move(body);
  Bytes bytes;
  AppendFrame(bytes, frame);
  SendBytes(bytes);
}

// Buffered frames are handed out before the socket is read, since one read may bring several.
// `wait` bounds each poll and not the whole call: with 2 s, a frame coming in three pieces 1.5 s
// apart is still returned, after about 4.5 s.
Ref<RpcFrame> RawPeer::Next(std::chrono::milliseconds wait) {
  std::array<std::uint8_t, 4096> buffer{};
  for (;;) {
    if (auto frame = _decoder.Next()) return frame;
    pollfd ready{_socket->socket.native_handle(), POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return {};
    std::error_code error;
    const auto n = _socket->socket.read_some(asio::buffer(buffer), error);
    if (error || n == 0) return {};
    _decoder.Append(ByteView(buffer.data(), n));
  }
}

}  // namespace orbisk::sandbox::testing
