// The registry: a key for every type, the by-key entry points and the service tables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/errors.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/services.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Checks that keys, types and names map to one another without clashes, and that reads and writes
// by key or by run-time type check what they are given. A key leads to an entry, the entry to its
// C++ type, and the type back to the same key; a type the registry does not know gives -1. An
// unknown key is silently ignored, but a value of the wrong type for a known key throws. The
// service tables are then tied to the same keys through their request and reply types.
TEST(Registry, EveryTypeHasItsOwnKey) {
  const auto& types = MessageSerializer::Types();
  std::set<std::string_view> names;
  for (int key = 0; key < types.Count(); ++key) {
    const auto* entry = types.Find(key);
    if (!entry) continue;
    EXPECT_EQ(MessageSerializer::GetKeyImpl(*entry->Type), key) << entry->FullName;
    EXPECT_TRUE(names.insert(entry->Name).second) << entry->Name;
  }
  EXPECT_EQ(MessageSerializer::GetKeyImpl(typeid(BoolAck)), ProtocolType<BoolAck>::Key);
  EXPECT_EQ(MessageSerializer::GetKeyImpl(typeid(ErrorMessageId)), ProtocolType<ErrorMessageId>::Key);
  EXPECT_EQ(MessageSerializer::GetKeyImpl(typeid(int)), -1);
  EXPECT_EQ(MessageSerializer::GetKeyImpl(typeid(std::vector<Ref<BoolAck>>)), -1);
}

// The literal numbers pin the keys: a change that shifts them fails here even if the registry
// still agrees with itself.
TEST(Registry, TypesHaveTheirFixedKeysAndTheOthersFillTheFreeOnes) {
  EXPECT_EQ(ProtocolType<AllianceId>::Key, 21);
  EXPECT_EQ(ProtocolType<BankOffer>::Key, 30);
  EXPECT_EQ(ProtocolType<QuestId>::Key, 430);
  EXPECT_EQ(ProtocolType<PriceTier>::Key, 465);
  EXPECT_EQ(ProtocolType<SubscriptionRequest>::Key, 803);
  EXPECT_EQ(ProtocolType<LogSeverity>::Key, 824);
  EXPECT_EQ(MessageSerializer::GetKeyImpl(typeid(BankOffers)), 450);
  const auto& types = MessageSerializer::Types();
  EXPECT_EQ(types.Find(30)->Name, "BankOffer");
  // The descriptor schema's keys stand empty; every protocol type has a key from 17 to 824.
  for (int key : {0, 16, 825}) EXPECT_EQ(types.Find(key), nullptr) << key;
  // Count bounds the keys and includes empty ones, so the types are counted by hand. From 17 to
  // 824 there are 808 keys, and more than 800 types leave at most seven of them free.
  int protocolTypes = 0;
  for (int key = 0; key < types.Count(); ++key) {
    if (!types.Find(key)) continue;
    EXPECT_GE(key, 17);
    EXPECT_LE(key, 824);
    ++protocolTypes;
  }
  EXPECT_GT(protocolTypes, 800);
}

TEST(Registry, KeysOutsideTheRegistryDoNothing) {
  const auto ack = ProtocolValue::Of(MakeRef<BoolAck>());
  // Past the descriptor schema's keys, which follow the game's.
  for (int key : {-1, 832, 100000}) {
    Bytes out;
    MessageSerializer::Serialize(key, ack, out);
    EXPECT_TRUE(out.empty());
    // An unknown key yields an empty value even though the bytes are a valid acknowledgement, so
    // callers must check IsEmpty instead of waiting for an exception.
    EXPECT_TRUE(MessageSerializer::Deserialize(key, Hex("08 01")).IsEmpty());
  }
}

TEST(Registry, ByKeyValuesMustBeOfTheKeysType) {
  const auto ackKey = ProtocolType<BoolAck>::Key;
  const auto enumKey = ProtocolType<ErrorMessageId>::Key;
  Bytes out;
  EXPECT_THROW(MessageSerializer::Serialize(ackKey, ProtocolValue::Of(MakeRef<UserId>()), out), InvalidCastError);
  // An empty value fails with a different error from a value of the wrong type.
  EXPECT_THROW(MessageSerializer::Serialize(ackKey, ProtocolValue(), out), NullReferenceError);
  EXPECT_THROW(MessageSerializer::Deserialize(enumKey, Hex("08 01"), ProtocolValue::Of(RpcMessageType::Call)),
               InvalidCastError);
  // A record given to a read is filled; an enum value given is never changed.
  const auto record = MakeRef<BoolAck>();
  // The result wraps the very record passed in, so every other holder of that record sees the
  // change.
  const auto read = MessageSerializer::Deserialize(ackKey, Hex("08 01"), ProtocolValue::Of(record));
  EXPECT_TRUE(Same(read.As<BoolAck>(), record));
  EXPECT_TRUE(record->Result);
  EXPECT_THROW(read.As<UserId>(), InvalidCastError);
  // The read returns a new value, here 0F or 15, and the one passed in keeps its old number.
  const auto given = ProtocolValue::Of(ErrorMessageId::Empty);
  EXPECT_EQ(MessageSerializer::Deserialize(enumKey, Hex("08 0F"), given).As<ErrorMessageId>(),
            ErrorMessageId::NotEnoughGold);
  EXPECT_EQ(given.As<ErrorMessageId>(), ErrorMessageId::Empty);
}

TEST(Registry, RecordsOfARunTimeTypeGoThroughTheFacade) {
  auto ack = MakeRef<BoolAck>();
  ack->Result = true;
  Bytes out;
  OurSerializer::Serialize(out, ProtocolValue::Of(ack));
  EXPECT_EQ(HexOf(out), "08 01");
  EXPECT_TRUE(OurSerializer::Deserialize(typeid(BoolAck), out).As<BoolAck>()->Result);
  // An unregistered type throws here, unlike an unknown key, which only gives an empty value.
  EXPECT_THROW(OurSerializer::Deserialize(typeid(int), out), InvalidOperationError);
  // A null record adds no bytes, so the buffer still holds the two from before.
  OurSerializer::Serialize(out, Ref<BoolAck>());
  EXPECT_EQ(out.size(), 2u);
}

TEST(Registry, ServicesListTheirMethodsWithTheKeysOfTheirTypes) {
  EXPECT_EQ(RpcMethods.size(), 256u);
  EXPECT_EQ(PushMethods.size(), 79u);
  EXPECT_EQ(RpcMethods[0].Name, "Register");
  EXPECT_EQ(RpcMethods[0].RequestKey, ProtocolType<RegistrationRequest>::Key);
  EXPECT_EQ(RpcMethods[0].ReplyKey, ProtocolType<RegistrationResponse>::Key);
  int methods = 0;
// The macro is expanded once per service method: a request or reply that is no protocol record
// stops the build, and the counter is compared with the size of the table.
#define COUNT_METHOD(Name, Request, Reply)                         \
  static_assert(ProtocolRecord<Request> && ProtocolRecord<Reply>); \
  ++methods;
  ORBISK_RPC_METHODS(COUNT_METHOD)
#undef COUNT_METHOD
  EXPECT_EQ(methods, 256);
}

}  // namespace
}  // namespace orbisk
