// Equality, hashes and text forms written by hand beside the generated records.
#include <gtest/gtest.h>

#include <unordered_set>

#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// The stars stand in for a token that is set. An empty token prints as nothing, so the text still
// tells whether one was given.
TEST(HandWritten, TextFormsNeverShowATokenButShowTheRest) {
  RegistrationResponse response;
  response.Token = "secret-login-token";
  response.RegistrationResult = MakeRef<BoolAck>();
  response.RegistrationResult->Result = true;
  EXPECT_EQ(ToString(response), "Token: ***, RegistrationResult: Result: True, ErrorMessageId: Empty");
  EXPECT_EQ(ToString(RegistrationResponse{}), "Token: , RegistrationResult: ");

  LoginResponse login;
  login.MyUserId = MakeRef<UserId>();
  login.MyUserId->Id = 42;
  login.RedirectHost = "eu.example";
  // A set ServerVersion prints as its type name, while the unset LoginResult leaves its place
  // empty.
  login.ServerVersion = MakeRef<ServerVersion>();
  EXPECT_EQ(ToString(login),
            "LoginResult: , ServerVersion: ServerVersion, RedirectHost: eu.example, MyUserId: Id: 42, "
            "ServerMaintenanceEndTicksUtc: 0");
}

TEST(HandWritten, TimersMatchByIdWhateverElseTheServerSent) {
  const auto plain = OurSerializer::Deserialize<TimerId>(Hex("0A 01 61"));
  // The extra 10 01 is field 2, which TimerId does not declare. It is kept among the unknown
  // fields, but equality and hash must both ignore it, or a lookup by timer would miss.
  const auto withNewField = OurSerializer::Deserialize<TimerId>(Hex("0A 01 61 10 01"));
  EXPECT_FALSE(withNewField->UnknownFields.empty());
  // These are two separate records, so comparing the references compares what they hold, not where
  // they live.
  EXPECT_EQ(plain, withNewField);
  EXPECT_EQ(std::hash<TimerId>{}(*plain), std::hash<TimerId>{}(*withNewField));
  EXPECT_NE(*plain, *OurSerializer::Deserialize<TimerId>(Hex("0A 01 62")));
  EXPECT_EQ(ToString(*plain), "TimerId:a");
}

TEST(HandWritten, IdsCompareAndHashByValue) {
  UserId a;
  // The upper half of this id is 1 and the lower half 2. The expected hash of 3 shows that both
  // halves count, since the lower one alone would give 2.
  a.Id = 0x100000002;
  UserId b = a;
  b.UnknownFields = {0x10, 0x01};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<UserId>{}(a), 3u);
  EXPECT_EQ(ToString(a), "Id: 4294967298");
  ProtoGuid guid;
  guid.FirstPart = 1;
  guid.SecondPart = 2;
  // The sum gives 397 xor 2, which is 399. Swapping the parts would give 795, so their order
  // matters.
  EXPECT_EQ(std::hash<ProtoGuid>{}(guid), (1u * 397u) ^ 2u);
  EXPECT_EQ(ToString(guid), "1_2");
  std::unordered_set<ProtoGuid> set = {guid, guid};
  EXPECT_EQ(set.size(), 1u);
}

}  // namespace
}  // namespace orbisk
