/*
 * Sends records through the remote logger to a UDP socket on the loopback interface and checks the
 * datagrams that arrive. Make points a logger at the listener's port with a fixed clock and
 * device, and NextRecord receives one datagram, unzips it and parses it. The Gelf tests go below
 * the logger, to the JSON text, the splitting into chunks and the transport with a recording
 * client. Datagrams wait in the socket until they are read, so a record that must not be sent is
 * caught as an unexpected next one.
 */
#include "game/remote_logger.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "game/gelf_publisher.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// A UDP socket on a free loopback port.
class UdpListener {
 public:
  UdpListener() : _socket(::socket(AF_INET, SOCK_DGRAM, 0)) {
    // The port stays zero, which lets the system choose one at bind. getsockname then reads the
    // choice back in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << "no free loopback port";
    socklen_t size = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
  }
  ~UdpListener() { ::close(_socket); }
  int Port() const { return _port; }
  // The next datagram, or none within a second.
  std::optional<Bytes> Next() {
    pollfd wait{_socket, POLLIN, 0};
    // poll gives 0 on a timeout and -1 on an error, and both count as no datagram.
    if (::poll(&wait, 1, 1000) <= 0) return std::nullopt;
    // Larger than any UDP payload, so recv cannot cut a datagram short.
    Bytes datagram(65536);
    auto size = ::recv(_socket, datagram.data(), datagram.size(), 0);
    datagram.resize(size < 0 ? 0 : size);
    return datagram;
  }

 private:
  int _socket;
  int _port = 0;
};

std::string Gunzip(const Bytes& bytes) {
  z_stream stream{};
  // 15 is the largest window size, and adding 16 makes zlib expect a gzip header and trailer.
  inflateInit2(&stream, 15 + 16);
  // One mebibyte must hold the whole result, because inflate is called just once with Z_FINISH.
  // Longer output would not reach Z_STREAM_END and would fail the expectation.
  std::string out(1 << 20, '\0');
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

class RemoteLoggerTest : public ::testing::Test {
 protected:
  std::unique_ptr<RemoteLogger> Make(bool debug) {
    RemoteLogger::Options options;
    options.Host = "127.0.0.1";
    options.Port = listener.Port();
    options.Device = {
        .Name = "<unknown>", .Id = "dev-1", .Model = "Box", .Type = "Desktop", .OperatingSystem = "Linux"};
    options.AppVersion = "0.1.0";
    options.Clock = &clock;
    options.IsDebug = [debug] { return debug; };
    auto logger = std::make_unique<RemoteLogger>(options);
    logger->Publisher()->WaitForLookup();
    return logger;
  }
  nlohmann::ordered_json NextRecord() {
    auto datagram = listener.Next();
    // Without a datagram the result is a JSON null, so comparisons with its fields fail instead of
    // the parser being given nothing.
    if (!datagram) return {};
    return nlohmann::ordered_json::parse(Gunzip(*datagram));
  }

  LogCapture log;
  UdpListener listener;
  ManualWallClock clock{DateTime(2026, 3, 1)};
};

TEST_F(RemoteLoggerTest, RecordsReachTheCollectorAsGzippedGelf) {
  auto logger = Make(true);
  // Longer than the 250 characters the short message keeps, so the two message fields must differ
  // in length.
  const std::string text(300, 'x');
  const std::string args[] = {text};
  logger->LogFormat(LogType::Warning, nullptr, "{0}", args);
  auto record = NextRecord();
  std::vector<std::string> keys;
  for (auto& [key, value] : record.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"_facility", "version", "short_message", "full_message", "level", "host",
                                            "timestamp", "_userId", "_deviceId", "_deviceModel", "_deviceType",
                                            "_deviceoperatingSystem", "_appVersion", "_targetServer"}));
  EXPECT_EQ(record["_facility"], "Orbisk.Client");
  EXPECT_EQ(record["short_message"].get<std::string>().size(), 250u);
  EXPECT_EQ(record["full_message"].get<std::string>().size(), 300u);
  EXPECT_EQ(record["level"], 4);
  EXPECT_EQ(record["host"], "UD-dev-1");
  // Whole seconds since 1970 by the manual clock, as the integer division drops fractions.
  EXPECT_EQ(record["timestamp"], (DateTime(2026, 3, 1).Ticks() - DateTime(1970, 1, 1).Ticks()) / kTicksPerSecond);
  EXPECT_EQ(record["_userId"], "NRY");
  EXPECT_EQ(record["_targetServer"], "Prelogin");

  logger->LogFormat(LogType::Error, logger.get(), "its own", {});
  logger->LogException(std::make_exception_ptr(InvalidOperationError("boom")), nullptr);
  auto exception = NextRecord();
  EXPECT_EQ(exception["short_message"], "boom") << "the record with the logger as context is never sent";
  EXPECT_EQ(exception["level"], 0);
  EXPECT_FALSE(exception.contains("_userId"));
  EXPECT_TRUE(exception.contains("_stackTrace"));
}

TEST_F(RemoteLoggerTest, OnlyExceptionsLeaveAReleaseBuild) {
  auto logger = Make(false);
  logger->LogFormat(LogType::Error, nullptr, "not sent", {});
  logger->LogException(std::make_exception_ptr(std::runtime_error("sent")), nullptr);
  auto record = NextRecord();
  EXPECT_EQ(record["short_message"], "sent");
  EXPECT_TRUE(record.contains("_stackTrace")) << "an exception of another kind carries the key too";
  // Absence can only be shown by the listener's wait running out, so this line takes the full
  // second.
  EXPECT_FALSE(listener.Next());
}

TEST_F(RemoteLoggerTest, AnErrorShipsTheCallersStackAndEchoesItHere) {
  auto logger = Make(true);
  logger->LogFormat(LogType::Error, nullptr, "failed", {});
  auto record = NextRecord();
  ASSERT_TRUE(record.contains("_stackTrace"));
  const auto messages = log.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "[CallstackCatched] : \n" + record["_stackTrace"].get<std::string>());
  // The echo has the logger as its context, so it is not shipped again.
  logger->LogFormat(LogType::Log, logger.get(), "{0}", std::vector<std::string>{messages.back()});
  EXPECT_FALSE(listener.Next());
}

TEST(Gelf, JsonEscapingAndIntegers) {
  GelfMessage message;
  message.Set("short_message", std::string("a\"b\\c/d\ne\x01"));
  message.Set("level", std::int64_t{3});
  // Set last but written before the other two: ToJson keeps an order of its own. It also writes
  // _facility, which was never set here.
  message.Set("version", std::string("1.1"));
  EXPECT_EQ(message.ToJson(),
            R"({"_facility":"GELF","version":"1.1","short_message":"a\"b\\c\/d\ne\u0001","level":3})");
}

TEST(Gelf, ChunkSizesAndTheMessageId) {
  const std::array<std::uint8_t, 8> id{1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    std::size_t size;
    std::vector<std::size_t> payloads;  // empty payload list with a datagram count of 0 means dropped
    std::size_t datagrams;
  };
  // Up to 8192 bytes go out whole; anything longer is split into pieces of 8180 bytes behind a
  // 12-byte header. The number of pieces is size / 8180 + 1, so 16360, exactly two pieces' worth,
  // still gets a third, empty one. 1047039 gives 127 + 1 = 128 pieces, and one byte more would
  // need 129 and is dropped.
  const Case cases[] = {
      {8192, {}, 1}, {8193, {8180, 13}, 2}, {16360, {8180, 8180, 0}, 3}, {1047039, {}, 128}, {1047040, {}, 0},
  };
  for (const auto& c : cases) {
    Bytes compressed(c.size, 0x55);
    auto datagrams = UdpTransport::Datagrams(compressed, id);
    ASSERT_EQ(datagrams.size(), c.datagrams) << c.size;
    if (c.datagrams == 1) EXPECT_EQ(datagrams[0].size(), c.size);
    for (std::size_t i = 0; i < c.payloads.size(); ++i) {
      EXPECT_EQ(datagrams[i].size(), 12 + c.payloads[i]);
      // The header is two fixed bytes, the eight bytes of the id, the index of the piece and the
      // number of pieces.
      EXPECT_EQ(datagrams[i][0], 0x1e);
      EXPECT_EQ(datagrams[i][1], 0x0f);
      EXPECT_EQ(datagrams[i][10], i);
      EXPECT_EQ(datagrams[i][11], c.payloads.size());
      EXPECT_TRUE(std::equal(id.begin(), id.end(), datagrams[i].begin() + 2));
    }
  }
  // The last two bytes of this address are 1 and 2. They lead the id with their bits read from the
  // other end, as 0x80 and 0x40.
  auto messageId = UdpTransport::MessageId((10u << 24) | (0u << 16) | (1u << 8) | 2u, 0, Bytes{1, 2, 3});
  EXPECT_EQ(messageId[0], 0x80);
  EXPECT_EQ(messageId[1], 0x40);
}

TEST(Gelf, TheTransportChunksWithTheOwnAddressAndRefusesChunksWithoutOne) {
  struct Recording final : UdpTransportClient {
    // The transport takes its client over by unique_ptr, so the datagrams are kept in a vector
    // that belongs to the test.
    explicit Recording(std::vector<Bytes>& sent) : sent(sent) {}
    void Send(ByteView datagram, const IpEndPoint&) override { sent.emplace_back(datagram.begin(), datagram.end()); }
    std::vector<Bytes>& sent;
  };
  std::string noise;
  std::uint32_t state = 7;
  // Random-looking letters from a fixed seed, the same on every run. A letter out of 26 carries
  // about 4.7 bits, so 20000 of them need some 11750 bytes even when compressed, which is more
  // than one datagram takes.
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>('a' + (state >> 16) % 26);
  }
  std::vector<Bytes> sent;
  const UdpTransport withAddress(std::make_unique<Recording>(sent), (10u << 24) | (1u << 8) | 2u);
  withAddress.Send("127.0.0.1", 12201, "{}");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Gunzip(sent[0]), "{}");
  sent.clear();
  withAddress.Send(IpEndPoint{0x7f000001, 12201}, noise);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0][2], 0x80) << "the own address's third byte leads the id";
  EXPECT_EQ(sent[0][3], 0x40);

  sent.clear();
  const UdpTransport withoutAddress(std::make_unique<Recording>(sent), std::nullopt);
  // The refusal comes before anything is sent, as the empty vector shows, so no part of a message
  // goes out.
  EXPECT_THROW(withoutAddress.Send(IpEndPoint{0x7f000001, 12201}, noise), InvalidOperationError);
  EXPECT_TRUE(sent.empty());
  // The overload with a host string accepts an address in digits, as above; a name is an argument
  // error.
  EXPECT_THROW(withoutAddress.Send("collector", 12201, "{}"), ArgumentError);
}

TEST_F(RemoteLoggerTest, ALargeRecordArrivesInChunks) {
  auto logger = Make(true);
  std::string noise;
  std::uint32_t state = 1;
  for (int i = 0; i < 40000; ++i) {
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>('a' + (state >> 16) % 26);
  }
  const std::string args[] = {noise};
  logger->LogFormat(LogType::Log, nullptr, "{0}", args);
  auto first = listener.Next();
  ASSERT_TRUE(first);
  ASSERT_GT(first->size(), 12u);
  EXPECT_EQ((*first)[0], 0x1e);
  const std::size_t count = (*first)[11];
  EXPECT_GE(count, 2u);
  // Only the bytes behind each 12-byte header belong to the gzip stream. They are joined in order
  // of arrival, and the index check in the loop confirms that this is the order of the pieces.
  Bytes compressed(first->begin() + 12, first->end());
  for (std::size_t i = 1; i < count; ++i) {
    auto chunk = listener.Next();
    ASSERT_TRUE(chunk);
    EXPECT_EQ((*chunk)[10], i);
    compressed.insert(compressed.end(), chunk->begin() + 12, chunk->end());
  }
  EXPECT_EQ(nlohmann::json::parse(Gunzip(compressed))["full_message"], noise);
}

}  // namespace
}  // namespace orbisk
