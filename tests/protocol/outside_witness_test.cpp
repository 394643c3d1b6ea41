// libprotobuf, reading the same schema by reflection, is the outside witness of every codec: it fills each
// message with values, we read its bytes (failing on any field we do not know) and write them again, and the
// bytes must come out the same and read back equal. A codec with a wrong tag, wire type or width fails here even
// though it would agree with itself.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "protocol/descriptor/forward.h"
#include "protocol/message_serializer.h"
#include "support/build_paths.h"
#include "wire_test/forward.h"

namespace orbisk {
namespace {

namespace pb = google::protobuf;
using F = pb::FieldDescriptor;

// Below this depth only required fields are filled, to keep the records small.
constexpr int kFillDepth = 4;

// Owns the descriptors and the factory behind every message it hands out, so a Witness must
// outlive the messages obtained from New.
class Witness {
 public:
  explicit Witness(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    pb::FileDescriptorSet set;
    if (!set.ParseFromString(bytes.str())) throw std::runtime_error("cannot read " + path);
    // BuildFile resolves imports against files already in the pool, so the set has to list each
    // file after those it depends on.
    for (const auto& file : set.file()) {
      if (!_pool.BuildFile(file)) throw std::runtime_error("cannot build " + file.name());
    }
  }

  // Returns null for a name the pool does not hold. The prototype stays with the factory; the new
  // message belongs to the caller.
  std::unique_ptr<pb::Message> New(std::string_view fullName) {
    const auto* descriptor = _pool.FindMessageTypeByName(std::string(fullName));
    if (!descriptor) return nullptr;
    return std::unique_ptr<pb::Message>(_factory.GetPrototype(descriptor)->New());
  }

 private:
  // Declared before the factory, which is built with a pointer to it. Members are destroyed in
  // reverse order, so the factory goes first.
  pb::DescriptorPool _pool;
  pb::DynamicMessageFactory _factory{&_pool};
};

// Fills every field with a value that differs from its default, so that both sides write it.
class Filler {
 public:
  // Recurses through Set and Add, which call back with depth + 1 for nested messages. The depth
  // limit is what ends the recursion for types that contain themselves through optional or
  // repeated fields.
  void Fill(pb::Message& message, int depth) {
    const auto* descriptor = message.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const auto* field = descriptor->field(i);
      // Past the depth only what is required, which our side always writes.
      if (depth >= kFillDepth && !field->is_required()) continue;
      if (field->is_repeated()) {
        // Two elements rather than one, so that the joining of elements, packed or not, is
        // exercised as well.
        for (int n = 0; n < 2; ++n) Add(message, field, depth);
      } else {
        Set(message, field, depth);
      }
    }
  }

 private:
  // Starts at a place that shifts with the counter, so different fields get different values.
  // Repeated and required fields take the first candidate, which is why Add can use the result
  // unchecked. An optional field may end with null, and Set then leaves it unset.
  const pb::EnumValueDescriptor* EnumValue(const F* field) {
    const auto* type = field->enum_type();
    // The number an optional field must avoid: its declared default, or 0 where the schema
    // declares none. Our side could omit such a value that libprotobuf writes as present.
    const int leftOut = field->has_default_value() ? field->default_value_enum()->number() : 0;
    for (int n = 0; n < type->value_count(); ++n) {
      const auto* value = type->value((n + ++_counter) % type->value_count());
      if (field->is_repeated() || field->is_required() || value->number() != leftOut) return value;
    }
    return nullptr;
  }

  std::string Text(const F* field) {
    auto text = "s" + std::to_string(++_counter);
    return field->has_default_value() && text == field->default_value_string() ? text + "x" : text;
  }

  // Picks values that reveal a wrong width or sign. An odd n gives negatives (n = 3 sets an int32
  // to -3, n = 2 sets 2000), 64-bit values go beyond 32 bits, and unsigned ones have their top bit
  // set. The fractions are exact in binary, so they survive the trip unchanged.
  void Set(pb::Message& m, const F* field, int depth) {
    const auto* r = m.GetReflection();
    const auto n = ++_counter;
    switch (field->cpp_type()) {
      case F::CPPTYPE_INT32: return r->SetInt32(&m, field, n % 2 ? -n : n * 1000);
      case F::CPPTYPE_INT64: return r->SetInt64(&m, field, n % 2 ? -n * 10000000000ll : n * 10000000000ll + 1);
      case F::CPPTYPE_UINT32: return r->SetUInt32(&m, field, 4000000000u - static_cast<unsigned>(n));
      case F::CPPTYPE_UINT64: return r->SetUInt64(&m, field, (1ull << 63) + static_cast<unsigned>(n));
      case F::CPPTYPE_DOUBLE: return r->SetDouble(&m, field, n + 0.25);
      case F::CPPTYPE_FLOAT: return r->SetFloat(&m, field, static_cast<float>(n) + 0.5f);
      // With only two values, the opposite of the default is the one that differs.
      case F::CPPTYPE_BOOL: return r->SetBool(&m, field, !field->default_value_bool());
      case F::CPPTYPE_ENUM:
        if (const auto* value = EnumValue(field)) r->SetEnum(&m, field, value);
        return;
      case F::CPPTYPE_STRING: return r->SetString(&m, field, Text(field));
      // MutableMessage marks the field present even if Fill then adds nothing, so empty nested
      // messages are covered too.
      case F::CPPTYPE_MESSAGE: return Fill(*r->MutableMessage(&m, field), depth + 1);
    }
  }

  // Elements have no default to avoid, so false and the empty string are used here as well: each
  // must still be written, or the list would come back shorter.
  void Add(pb::Message& m, const F* field, int depth) {
    const auto* r = m.GetReflection();
    const auto n = ++_counter;
    switch (field->cpp_type()) {
      case F::CPPTYPE_INT32: return r->AddInt32(&m, field, -n);
      case F::CPPTYPE_INT64: return r->AddInt64(&m, field, n * 10000000000ll);
      case F::CPPTYPE_UINT32: return r->AddUInt32(&m, field, static_cast<unsigned>(n));
      case F::CPPTYPE_UINT64: return r->AddUInt64(&m, field, (1ull << 40) + static_cast<unsigned>(n));
      case F::CPPTYPE_DOUBLE: return r->AddDouble(&m, field, -n - 0.125);
      case F::CPPTYPE_FLOAT: return r->AddFloat(&m, field, static_cast<float>(n) * 2.0f);
      case F::CPPTYPE_BOOL: return r->AddBool(&m, field, n % 2 == 0);
      case F::CPPTYPE_ENUM: return r->AddEnum(&m, field, EnumValue(field));
      case F::CPPTYPE_STRING: return r->AddString(&m, field, n % 3 ? Text(field) : std::string());
      case F::CPPTYPE_MESSAGE: return Fill(*r->AddMessage(&m, field), depth + 1);
    }
  }

  // Shared by all nesting levels of one message, so neighbouring fields rarely hold equal values
  // and swapped tags show up.
  int _counter = 0;
};

void CheckEveryMessage(const TypeRegistry& registry, const std::string& descriptors) {
  Witness witness(descriptors);
  int checked = 0;
  for (int key = 0; key < registry.Count(); ++key) {
    // Keys run from 0 to Count() - 1. Enums have no fields to fill, so they are passed over.
    const auto* found = registry.Find(key);
    if (!found || found->IsEnum) continue;
    const auto& entry = *found;
    SCOPED_TRACE(std::string(entry.FullName));
    auto theirs = witness.New(entry.FullName);
    ASSERT_TRUE(theirs) << "libprotobuf does not know the type";
    // A new Filler for each type starts its counter at zero, so a type's values do not depend on
    // which types came before it.
    Filler().Fill(*theirs, 0);
    const auto theirBytes = theirs->SerializeAsString();

    // Fail is essential: a field our codec lacks would otherwise be carried along as unknown bytes
    // and written back, hiding the gap from the byte comparison.
    const auto ours = registry.Deserialize(key, BytesOf(theirBytes), {}, UnknownFields::Fail);
    Bytes ourBytes;
    registry.Serialize(key, ours, ourBytes);
    // Demands the same field order and the same choice of packed or single elements, not merely
    // the same content.
    EXPECT_EQ(std::string(ourBytes.begin(), ourBytes.end()), theirBytes);

    auto back = witness.New(entry.FullName);
    ASSERT_TRUE(back->ParseFromArray(ourBytes.data(), static_cast<int>(ourBytes.size())));
    EXPECT_TRUE(pb::util::MessageDifferencer::Equals(*theirs, *back));
    ++checked;
  }
  // Without this, a registry that yields no messages would pass with nothing compared.
  EXPECT_GT(checked, 0);
}

TEST(OutsideWitness, ReadsAndWritesEveryMessageOfTheSchemaAsLibprotobufDoes) {
  CheckEveryMessage(MessageSerializer::Types(), test_paths::SchemaDescriptors());
}

TEST(OutsideWitness, ReadsAndWritesEveryMessageOfTheTestSchemaAsLibprotobufDoes) {
  CheckEveryMessage(wire_test::ProtocolTypes(), test_paths::WireTestDescriptors());
}

TEST(OutsideWitness, ReadsAndWritesEveryMessageOfTheDescriptorSchemaAsLibprotobufDoes) {
  CheckEveryMessage(descriptor::ProtocolTypes(), test_paths::DescriptorSchemaDescriptors());
}

}  // namespace
}  // namespace orbisk
