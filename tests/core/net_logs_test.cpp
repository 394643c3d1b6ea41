#include "core/net_logs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbisk {
namespace {

// A login request as the protocol code will give it to the log: its secret comes out masked.
struct LoginRequest final : INetLogValue {
  std::string user = "player-1";
  std::string token = "s3cr3t-social-token";
  std::string MaskedText() const override { return "{ user: " + user + ", token: " + NetLogs::Mask(token) + " }"; }
};

struct Numbered final : INetLogValue {
  explicit Numbered(int n) : n(n) {}
  int n;
  std::string MaskedText() const override { return std::to_string(n); }
};

TEST(NetLogs, KeepsOnlyTheMaskedTextNeverTheMessage) {
  int64_t now = 100;
  NetLogs logs(1000, [&] { return now; });
  auto request = std::make_unique<LoginRequest>();
  logs.Push(1, "Login", *request, PacketLogIO::Call);
  request->token = "changed";
  request.reset();  // the log must not hold on to it
  auto records = logs.Collection();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "{ user: player-1, token: *** }");
  EXPECT_EQ(records[0].text.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(records[0].time, 100);
  EXPECT_EQ(records[0].io, PacketLogIO::Call);
  EXPECT_EQ(NetLogs::Mask(""), "");
  EXPECT_EQ(Name(PacketLogIO::Notify), "Notify");
}

TEST(NetLogs, KeepsTheNewestUpToTheLimit) {
  NetLogs logs(1000);
  for (int i = 0; i < 1005; ++i) logs.Push(i, "Call", Numbered(i), PacketLogIO::Call);
  EXPECT_EQ(logs.Collection().size(), 1000u);
  EXPECT_EQ(logs.Collection().front().text, "5");

  logs.SetLimit(10);  // takes effect at the next push, which trims the surplus in one go
  EXPECT_EQ(logs.Collection().size(), 1000u);
  logs.Push(-1, "Push", Numbered(9999), PacketLogIO::Notify);
  auto records = logs.Collection();
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records.front().text, "996");
  EXPECT_EQ(records.back().text, "9999");

  logs.SetLimit(0);
  logs.Push(1, "Call", Numbered(1), PacketLogIO::Call);
  EXPECT_TRUE(logs.Collection().empty());
  logs.SetLimit(5);
  logs.Push(1, "Call", Numbered(1), PacketLogIO::Call);
  logs.Clear();
  EXPECT_TRUE(logs.Collection().empty());
}

}  // namespace
}  // namespace orbisk
