// The descriptor schema's types as the serializer carries them: under the keys that the game's types leave free,
// and able to read what protoc writes of the game's own schema and write it back whole.
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "protocol/descriptor/messages.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "support/build_paths.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

namespace pb = google::protobuf;
namespace d = descriptor;

TEST(DescriptorSchema, ItsTypesTakeTheKeysThatTheGamesLeaveFree) {
  const struct {
    const std::type_info& type;
    int key;
  } cases[] = {
      {typeid(d::FileDescriptorSet), 0},
      {typeid(d::FileDescriptorProto), 1},
      {typeid(d::UninterpretedOption), 15},
      {typeid(d::SourceCodeInfo), 16},
      {typeid(d::DescriptorProto_ExtensionRange), 825},
      {typeid(d::FieldDescriptorProto_Type), 826},
      {typeid(d::FieldDescriptorProto_Label), 827},
      {typeid(d::FileOptions_OptimizeMode), 828},
      {typeid(d::FieldOptions_CType), 829},
      {typeid(d::UninterpretedOption_NamePart), 830},
      {typeid(d::SourceCodeInfo_Location), 831},
      {typeid(UserId), 150},
      {typeid(LoginRequest), 783},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageSerializer::GetKeyImpl(c.type), c.key) << c.type.name();
  EXPECT_EQ(MessageSerializer::Types().Count(), 825) << "the game's table holds the game's types only";
}

TEST(DescriptorSchema, ReadsTheGameSchemasDescriptionAndWritesItBackWhole) {
  std::ifstream in(test_paths::SchemaDescriptors(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string original = text.str();
  ASSERT_FALSE(original.empty());

  const ProtocolValue read = MessageSerializer::Deserialize(0, BytesOf(original));
  const auto set = read.As<d::FileDescriptorSet>();
  ASSERT_TRUE(set);
  bool sawLogin = false;
  for (const auto& file : set->file) {
    for (const auto& message : file->message_type) sawLogin |= message->name.Value() == "LoginRequest";
  }
  EXPECT_TRUE(sawLogin);

  Bytes written;
  MessageSerializer::Serialize(0, read, written);
  pb::FileDescriptorSet theirs, back;
  ASSERT_TRUE(theirs.ParseFromString(original));
  ASSERT_TRUE(back.ParseFromArray(written.data(), static_cast<int>(written.size())));
  // Fields we do not declare come back too. A zero is left out, as in every type of the schema, and reads back as
  // the same zero.
  std::string differences;
  pb::util::MessageDifferencer differencer;
  differencer.set_message_field_comparison(pb::util::MessageDifferencer::EQUIVALENT);
  differencer.ReportDifferencesToString(&differences);
  EXPECT_TRUE(differencer.Compare(theirs, back)) << differences.substr(0, 2000);
}

TEST(DescriptorSchema, ALocationWritesItsPathAndSpanPacked) {
  auto location = MakeRef<d::SourceCodeInfo_Location>();
  location->path = {4, 0, 2, 1};
  location->span = {10, 2, 30};
  Bytes written;
  MessageSerializer::Serialize(831, ProtocolValue::Of(location), written);
  EXPECT_EQ(written, Hex("0a 04 04 00 02 01 12 03 0a 02 1e"));
  const auto back = MessageSerializer::Deserialize(831, written).As<d::SourceCodeInfo_Location>();
  EXPECT_EQ(back->path, location->path);
  EXPECT_EQ(back->span, location->span);
}

}  // namespace
}  // namespace orbisk
