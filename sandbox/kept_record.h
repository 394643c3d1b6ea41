// KeptRecord: how the sandbox writes its own structures (a player, a timer, a kingdom's table) into the database's
// rows. A kept structure lists its fields, each under a number that never changes:
//
//   struct Flight {
//     std::int64_t Owner = 0;
//     Ref<MarchInfo> Info;
//     template <class V>
//     void Fields(V&& field) { field(1, Owner); field(2, Info); }
//   };
//
// and comes out in the wire form of the game's messages: numbers as varints, texts and nested structures as
// length-delimited fields, the game's records through their own codec, lists as repeated fields, maps as repeated
// pairs (1: key, 2: value). A field that is absent reads as the structure's default, a field of an unknown number
// is skipped, so that fields can be added under new numbers; bytes that do not read throw DataError.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/errors.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "protocol/bytes.h"
#include "protocol/our_serializer.h"
#include "protocol/wire_reader.h"
#include "protocol/wire_writer.h"

namespace orbisk::sandbox::kept {

template <class T>
concept Described = requires(T& value) { value.Fields([](std::uint32_t, auto&) {}); };

template <class T>
void Put(Bytes& out, WireWriter& writer, std::uint32_t tag, const T& value);
template <class T>
void Get(WireReader& reader, T& value);

template <class T>
void PutFields(Bytes& out, WireWriter& writer, const T& value) {
  // Fields only reads the members it is given here.
  const_cast<T&>(value).Fields(  // NOLINT(cppcoreguidelines-pro-type-const-cast)
      [&](std::uint32_t tag, const auto& member) { Put(out, writer, tag, member); });
}

template <class T>
void GetFields(WireReader& reader, T& value) {
  while (reader.Next()) {
    bool known = false;
    value.Fields([&](std::uint32_t tag, auto& member) {
      if (known || tag != reader.Tag()) return;
      known = true;
      Get(reader, member);
    });
    if (!known) reader.Skip();
  }
}

template <class T>
void PutNested(Bytes& out, WireWriter& writer, std::uint32_t tag, const T& value) {
  const auto before = out.size();
  {
    WireWriter nested(writer, tag);
    PutFields(out, nested, value);
  }
  if (out.size() == before) writer.Bytes(tag, {});
}

template <class T>
void GetNested(WireReader& reader, T& value) {
  Bytes body;
  reader.AppendBytes(body);
  WireReader nested(body);
  GetFields(nested, value);
}

template <class K, class V>
struct Entry {
  K Key{};
  V Value{};
  template <class F>
  void Fields(F&& field) {
    field(1, Key);
    field(2, Value);
  }
};

template <class T>
void Put(Bytes& out, WireWriter& writer, std::uint32_t tag, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    writer.Bool(tag, value);
  } else if constexpr (std::is_enum_v<T>) {
    writer.Int64(tag, static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    writer.Int64(tag, value);
  } else if constexpr (std::is_integral_v<T>) {
    writer.UInt64(tag, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    writer.Double(tag, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    writer.String(tag, value);
  } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan>) {
    writer.Int64(tag, value.Ticks());
  } else if constexpr (std::is_same_v<T, Bytes>) {
    writer.Bytes(tag, value);
  } else if constexpr (requires {
                         typename T::value_type;
                         value.has_value();
                       }) {
    if (value) Put(out, writer, tag, *value);
  } else if constexpr (requires { typename T::mapped_type; }) {
    for (const auto& [key, mapped] : value)
      PutNested(out, writer, tag, Entry<typename T::key_type, typename T::mapped_type>{key, mapped});
  } else if constexpr (requires {
                         typename T::value_type;
                         value.begin();
                       }) {
    for (const auto& element : value) Put(out, writer, tag, element);
  } else if constexpr (requires { typename T::first_type; }) {
    PutNested(out, writer, tag, Entry<typename T::first_type, typename T::second_type>{value.first, value.second});
  } else if constexpr (requires { typename T::element_type; }) {
    if (value) writer.Bytes(tag, OurSerializer::Serialize(*value));
  } else if constexpr (ProtocolRecord<T>) {
    writer.Bytes(tag, OurSerializer::Serialize(value));
  } else {
    static_assert(Described<T>, "a kept field is a number, a text, a time, a record, a list or a kept structure");
    PutNested(out, writer, tag, value);
  }
}

template <class T>
void Get(WireReader& reader, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = reader.Bool();
  } else if constexpr (std::is_enum_v<T>) {
    value = static_cast<T>(reader.Int64());
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    value = static_cast<T>(reader.Int64());
  } else if constexpr (std::is_integral_v<T>) {
    value = static_cast<T>(reader.UInt64());
  } else if constexpr (std::is_floating_point_v<T>) {
    value = static_cast<T>(reader.Double());
  } else if constexpr (std::is_same_v<T, std::string>) {
    reader.String(value);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    value = DateTime(reader.Int64());
  } else if constexpr (std::is_same_v<T, TimeSpan>) {
    value = TimeSpan::FromTicks(reader.Int64());
  } else if constexpr (std::is_same_v<T, Bytes>) {
    value.clear();
    reader.AppendBytes(value);
  } else if constexpr (requires {
                         typename T::value_type;
                         value.has_value();
                       }) {
    typename T::value_type element{};
    Get(reader, element);
    value = std::move(element);
  } else if constexpr (requires { typename T::mapped_type; }) {
    Entry<typename T::key_type, typename T::mapped_type> entry;
    GetNested(reader, entry);
    value.insert_or_assign(std::move(entry.Key), std::move(entry.Value));
  } else if constexpr (requires {
                         typename T::value_type;
                         value.begin();
                       }) {
    typename T::value_type element{};
    Get(reader, element);
    value.push_back(std::move(element));
  } else if constexpr (requires { typename T::first_type; }) {
    Entry<typename T::first_type, typename T::second_type> entry;
    GetNested(reader, entry);
    value = {std::move(entry.Key), std::move(entry.Value)};
  } else if constexpr (requires { typename T::element_type; }) {
    Bytes body;
    reader.AppendBytes(body);
    value = OurSerializer::Deserialize<typename T::element_type>(body);
  } else if constexpr (ProtocolRecord<T>) {
    Bytes body;
    reader.AppendBytes(body);
    value = T{};
    OurSerializer::DeserializeInto(value, body);
  } else {
    GetNested(reader, value);
  }
}

// The structure's listed fields in the wire form.
template <Described T>
Bytes Encode(const T& value) {
  Bytes out;
  {
    WireWriter writer(out);
    PutFields(out, writer, value);
  }
  return out;
}

// Sets the listed fields of `value` from `bytes` (the others keep what they hold); an absent field takes what a new
// structure holds. DataError when the bytes do not read, and then `value` is as before. Bytes that read into what
// cannot be written again (a nested record without its enum field, where the enum has no 0) are refused as well:
// taken in, such a record would make every later keep of the world throw.
template <Described T>
void Decode(T& value, ByteView bytes) {
  T fresh{};
  try {
    WireReader reader(bytes);
    GetFields(reader, fresh);
    (void)Encode(fresh);
  } catch (const DataError&) {
    throw;
  } catch (const std::exception& e) {
    throw DataError(std::string("A kept record does not read: ") + e.what());
  }
  fresh.Fields([&](std::uint32_t tag, auto& from) {
    value.Fields([&](std::uint32_t other, auto& to) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(from)>, std::remove_cvref_t<decltype(to)>>) {
        if (other == tag) to = std::move(from);
      }
    });
  });
}

}  // namespace orbisk::sandbox::kept
