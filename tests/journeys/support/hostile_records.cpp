/*
 * Builds records from a compiled schema and fills them with random draws that favour extreme
 * values. The constructor loads the descriptors into a pool; Make looks a type up there, creates
 * an empty message and lets Fill walk its fields, with Set and Add going back into Fill for
 * sub-records. Every draw comes from one shared state, so the same seed gives the same draws only
 * with the same sequence of Make calls. A draw added anywhere changes all that follow.
 */
#include "journeys/support/hostile_records.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace orbisk::journeys {
namespace {

namespace pb = google::protobuf;
using F = pb::FieldDescriptor;

// From this depth on only required fields are filled, which ends types that contain themselves
// through optional or repeated fields.
constexpr int kMaxDepth = 5;

// Pieces rather than whole texts: Text joins several, so a tag may open in one and close in
// another or not at all.
constexpr std::string_view kTexts[] = {
    "<color=#ff0000>{0}</color>{1}{{}}",
    "<b><size=999999>",
    "</color></b></size>",
    "<img=../../secret>",
    "{0}{1}{2}{99}{-1}{",
    "}}}{{{",
    "%s%n%x",
    "\xE2\x80\xAE\xF0\x9F\x98\x80",
    "",
    "0",
    "-1",
    "9999999999999999999999",
};

}  // namespace

struct HostileRecords::Impl {
  pb::DescriptorPool pool;
  // Declared after the pool it points to, so that it is destroyed first, together with the
  // prototypes it made.
  pb::DynamicMessageFactory factory{&pool};
  std::uint64_t state;

  // The state moves by a fixed odd step and so passes through every 64-bit value before it
  // repeats; the shifts and products then mix it. The unsigned overflow is intended.
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  bool Chance(unsigned inHundred) { return Next() % 100 < inHundred; }

  // One draw in four is any 64-bit number, the rest come from the table. Narrower fields keep the
  // low bits only: the largest 64-bit value becomes -1 in an int32 field, and the smallest becomes
  // 0.
  std::int64_t Number() {
    static constexpr std::int64_t kNumbers[] = {0,
                                                1,
                                                -1,
                                                std::numeric_limits<std::int32_t>::max(),
                                                std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int64_t>::max(),
                                                std::numeric_limits<std::int64_t>::min(),
                                                999'999'999,
                                                1 << 24,
                                                7};
    return Chance(25) ? static_cast<std::int64_t>(Next()) : kNumbers[Next() % std::size(kNumbers)];
  }
  double Real() {
    static constexpr double kReals[] = {0.0,
                                        -0.0,
                                        1e308,
                                        -1e308,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        0.5};
    return kReals[Next() % std::size(kReals)];
  }
  // Joins none to three pieces, so empty texts are common; three in a hundred also end in a long
  // run of open braces.
  std::string Text() {
    std::string text;
    const int pieces = static_cast<int>(Next() % 4);
    for (int i = 0; i < pieces; ++i) text += kTexts[Next() % std::size(kTexts)];
    if (Chance(3)) text.append(2048, '{');
    return text;
  }
  // Thirty in a hundred lists are empty. Of the others one in twenty has 60 to 119 entries, and
  // the rest have one to three.
  int Count() {
    if (Chance(30)) return 0;
    if (Chance(5)) return 60 + static_cast<int>(Next() % 60);
    return 1 + static_cast<int>(Next() % 3);
  }

  void Fill(pb::Message& message, int depth) {
    const auto* descriptor = message.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const auto* field = descriptor->field(i);
      // Missing sub-records and values, more so deeper down; required fields must be there to be read at all.
      if (!field->is_required() && (Chance(25) || (depth >= kMaxDepth))) continue;
      if (field->is_repeated()) {
        // Lists multiply with each level, so below depth 2 a list of sub-records is cut to two;
        // lists of plain values keep their length.
        const int count = field->cpp_type() == F::CPPTYPE_MESSAGE && depth > 2 ? std::min(Count(), 2) : Count();
        for (int n = 0; n < count; ++n) Add(message, field, depth);
      } else {
        Set(message, field, depth);
      }
    }
  }

  // Picks among the declared values, so no unknown enum number is made. An enum has at least one
  // value, so the divisor is not zero.
  const pb::EnumValueDescriptor* Enum(const F* field) {
    const auto* type = field->enum_type();
    return type->value(static_cast<int>(Next() % static_cast<std::uint64_t>(type->value_count())));
  }

  // Sub-records are created in place and filled one level deeper. In a oneof, setting a member
  // clears the one set before, so the last one filled stays.
  void Set(pb::Message& m, const F* field, int depth) {
    const auto* r = m.GetReflection();
    switch (field->cpp_type()) {
      case F::CPPTYPE_INT32: return r->SetInt32(&m, field, static_cast<std::int32_t>(Number()));
      case F::CPPTYPE_INT64: return r->SetInt64(&m, field, Number());
      case F::CPPTYPE_UINT32: return r->SetUInt32(&m, field, static_cast<std::uint32_t>(Number()));
      case F::CPPTYPE_UINT64: return r->SetUInt64(&m, field, static_cast<std::uint64_t>(Number()));
      case F::CPPTYPE_DOUBLE: return r->SetDouble(&m, field, Real());
      case F::CPPTYPE_FLOAT: return r->SetFloat(&m, field, static_cast<float>(Real()));
      case F::CPPTYPE_BOOL: return r->SetBool(&m, field, Chance(50));
      case F::CPPTYPE_ENUM: return r->SetEnum(&m, field, Enum(field));
      case F::CPPTYPE_STRING: return r->SetString(&m, field, Text());
      case F::CPPTYPE_MESSAGE: return Fill(*r->MutableMessage(&m, field), depth + 1);
    }
  }

  // The counterpart of Set for repeated fields, as protobuf's reflection does not let the plain
  // setters touch them. A change to how a type is drawn belongs in both.
  void Add(pb::Message& m, const F* field, int depth) {
    const auto* r = m.GetReflection();
    switch (field->cpp_type()) {
      case F::CPPTYPE_INT32: return r->AddInt32(&m, field, static_cast<std::int32_t>(Number()));
      case F::CPPTYPE_INT64: return r->AddInt64(&m, field, Number());
      case F::CPPTYPE_UINT32: return r->AddUInt32(&m, field, static_cast<std::uint32_t>(Number()));
      case F::CPPTYPE_UINT64: return r->AddUInt64(&m, field, static_cast<std::uint64_t>(Number()));
      case F::CPPTYPE_DOUBLE: return r->AddDouble(&m, field, Real());
      case F::CPPTYPE_FLOAT: return r->AddFloat(&m, field, static_cast<float>(Real()));
      case F::CPPTYPE_BOOL: return r->AddBool(&m, field, Chance(50));
      case F::CPPTYPE_ENUM: return r->AddEnum(&m, field, Enum(field));
      case F::CPPTYPE_STRING: return r->AddString(&m, field, Text());
      case F::CPPTYPE_MESSAGE: return Fill(*r->AddMessage(&m, field), depth + 1);
    }
  }
};

HostileRecords::HostileRecords(const std::string& descriptors, std::uint64_t seed) : _impl(std::make_unique<Impl>()) {
  // Seeds 0 and 1 therefore give the same records.
  _impl->state = seed ? seed : 1;
  std::ifstream in(descriptors, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  pb::FileDescriptorSet set;
  if (!set.ParseFromString(bytes.str())) throw std::runtime_error("cannot read " + descriptors);
  // A file builds only when those it imports are in the pool already, so the set must hold the
  // imports too, ahead of their users.
  for (const auto& file : set.file()) {
    if (!_impl->pool.BuildFile(file)) throw std::runtime_error("cannot build " + file.name());
  }
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
HostileRecords::~HostileRecords() = default;

// Empty bytes do not prove the type unknown: a known type without required fields gives them too
// when every field is skipped.
Bytes HostileRecords::Make(std::string_view fullName) {
  const auto* descriptor = _impl->pool.FindMessageTypeByName(std::string(fullName));
  if (!descriptor) return {};
  // The prototype stays the factory's; New gives a separate message that is owned here.
  std::unique_ptr<pb::Message> message(_impl->factory.GetPrototype(descriptor)->New());
  _impl->Fill(*message, 0);
  const std::string bytes = message->SerializeAsString();
  return Bytes(bytes.begin(), bytes.end());
}

}  // namespace orbisk::journeys
