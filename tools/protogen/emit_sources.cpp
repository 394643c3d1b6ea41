#include <algorithm>
#include <array>

#include "emitters.h"
#include "field_kind.h"

namespace protogen {

namespace {

// How many slices each service's method macro also comes in.
constexpr std::size_t kServiceSlices = 4;

// The registry entries of one slice of the codec sources.
std::string EntriesName(int slice) { return "CodecEntries" + std::to_string(slice); }

std::string Upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string EmitCodecsHeader(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out +=
      "// The codecs of every record. Only the generated sources include this: it brings in the wire library.\n"
      "#pragma once\n\n#include <span>\n\n#include \"" +
      schema.Opts().IncludeDir +
      "/messages.h\"\n#include \"protocol/type_registry.h\"\n#include \"protocol/wire_reader.h\"\n#include "
      "\"protocol/wire_writer.h\"\n\nnamespace " +
      ns + " {\n\n";
  for (const auto& m : schema.Messages()) {
    const auto type = schema.Qualified(m.Descriptor);
    Append(out, "void Write(const ", type, "& m, ::orbisk::WireWriter& w);\nvoid Read(", type,
           "& m, ::orbisk::WireReader& r);\n");
  }
  out += "\n// The registry entries of each slice of the codec sources, each with its key.\n";
  for (int slice = 0; slice < schema.Opts().CodecSlices; ++slice) {
    out += "extern const std::span<const ::orbisk::TypeEntry> " + EntriesName(slice) + ";\n";
  }
  out += "\n}  // namespace " + ns + "\n";
  return out;
}

namespace {

// The schema's types file by file, each file's messages and then its enums, with the slice of the codec sources that
// each falls in.
struct SlicedType {
  const MessageModel* Message = nullptr;  // or else
  const EnumModel* Enum = nullptr;
  int Slice = 0;
};

// What a type costs to compile, roughly: a record's two codecs grow with its fields; an enum's entry is small.
std::size_t Weight(const SlicedType& type) { return type.Message ? 4 + 2 * type.Message->Fields.size() : 1; }

std::vector<SlicedType> SliceTypes(const SchemaModel& schema) {
  std::vector<SlicedType> types;
  for (const auto* file : schema.Files()) {
    for (const auto* m : schema.MessagesOf(file)) types.push_back({m, nullptr});
    for (const auto* e : schema.EnumsOf(file)) types.push_back({nullptr, e});
  }
  std::size_t total = 0;
  for (const auto& type : types) total += Weight(type);
  const auto slices = static_cast<std::size_t>(schema.Opts().CodecSlices);
  // A type goes to the slice that the middle of its weight falls in, so that each slice gets about total / slices.
  std::size_t before = 0;
  for (auto& type : types) {
    const auto weight = Weight(type);
    const auto middle = 2 * before + weight;  // twice the middle, to stay in integers
    type.Slice = static_cast<int>(std::min(slices - 1, middle * slices / (2 * std::max<std::size_t>(total, 1))));
    before += weight;
  }
  return types;
}

}  // namespace

std::string CodecSourceName(const SchemaModel& schema, int slice) {
  return schema.Opts().IncludeDir + "/codecs_" + std::to_string(slice) + ".cpp";
}

std::string EmitCodecs(const SchemaModel& schema, int slice) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out += "#include <cmath>\n#include <span>\n#include <string_view>\n\n#include \"" + schema.Opts().IncludeDir +
         "/codecs.h\"\n#include \"protocol/codec_entries.h\"\n\nnamespace " + ns + " {\n";
  std::string entries;
  for (const auto& type : SliceTypes(schema)) {
    if (type.Slice != slice) continue;
    if (type.Enum) {
      Append(entries, "    ::orbisk::EnumEntry<", schema.Qualified(type.Enum->Descriptor), ">(\"",
             type.Enum->Descriptor->full_name(), "\", \"", type.Enum->Name, "\"),\n");
      continue;
    }
    const auto* m = type.Message;
    const auto qualified = schema.Qualified(m->Descriptor);
    Append(entries, "    ::orbisk::MessageEntry<", qualified, ">(\"", m->Descriptor->full_name(), "\", \"", m->Name,
           "\"),\n");
    out += "\nvoid Write(const " + qualified + "& m, ::orbisk::WireWriter& w) {\n";
    for (const auto& f : m->Fields) out += "  " + FieldKind(schema, f).WriteStatement() + "\n";
    out += "  w.Raw(m.UnknownFields);\n}\n\nvoid Read(" + qualified + "& m, ::orbisk::WireReader& r) {\n";
    if (m->Fields.empty()) {
      out += "  while (r.Next()) r.Keep(m.UnknownFields);\n}\n";
      continue;
    }
    out += "  while (r.Next()) {\n    switch (r.Tag()) {\n";
    for (const auto& f : m->Fields) {
      out += "      case " + std::to_string(f.Descriptor->number()) + ":\n        " +
             FieldKind(schema, f).ReadStatement() + "\n        break;\n";
    }
    out += "      default:\n        r.Keep(m.UnknownFields);\n        break;\n    }\n  }\n}\n";
  }
  if (entries.empty()) {
    out += "\nconst std::span<const ::orbisk::TypeEntry> " + EntriesName(slice) + ";\n";
  } else {
    // Constant, so that nothing runs to build it and no order of start-up matters.
    out += "\nnamespace {\n\nconstexpr ::orbisk::TypeEntry kEntries[] = {\n" + entries +
           "};\n\n}  // namespace\n\nconst std::span<const ::orbisk::TypeEntry> " + EntriesName(slice) +
           " = kEntries;\n";
  }
  out += "\n}  // namespace " + ns + "\n";
  return out;
}

std::string EmitRegistry(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out += "#include \"" + schema.Opts().IncludeDir + "/codecs.h\"\n\nnamespace " + ns +
         " {\n\nconst ::orbisk::TypeRegistry& ProtocolTypes() {\n  static const ::orbisk::TypeRegistry registry({\n";
  // Each entry carries its key.
  for (int slice = 0; slice < schema.Opts().CodecSlices; ++slice) out += "      " + EntriesName(slice) + ",\n";
  out += "  });\n  return registry;\n}\n\n}  // namespace " + ns + "\n";
  return out;
}

std::string EmitServices(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out +=
      "// Each service of the schema as a table of its methods (wire name, request key, reply key) and as an\n"
      "// X-macro over the same methods with their types: X(Name, Request, Reply).\n#pragma once\n\n"
      "#include <array>\n\n#include \"" +
      schema.Opts().IncludeDir + "/forward.h\"\n#include \"protocol/service_method.h\"\n\nnamespace " + ns + " {\n";
  std::string macros;
  for (const auto* service : schema.Services()) {
    const auto count = std::to_string(service->method_count());
    Append(out, "\ninline constexpr std::array<::orbisk::ServiceMethod, ", count, "> ", service->name(),
           "Methods = {{\n");
    const auto name = schema.Opts().MacroPrefix + "_" + Upper(service->name()) + "_METHODS";
    // The methods also come in kServiceSlices consecutive slices (NAME_SLICE0 ...), so that code instantiating
    // templates for every method can spread them over several sources that compile side by side.
    std::array<std::string, kServiceSlices> slices;
    for (int i = 0; i < service->method_count(); ++i) {
      const auto* method = service->method(i);
      const auto request = schema.Qualified(method->input_type());
      const auto reply = schema.Qualified(method->output_type());
      Append(out, "    {\"", method->name(), "\", ::orbisk::ProtocolType<", request, ">::Key, ::orbisk::ProtocolType<",
             reply, ">::Key},\n");
      Append(slices[static_cast<std::size_t>(i) * kServiceSlices / static_cast<std::size_t>(service->method_count())],
             " \\\n  X(", method->name(), ", ", request, ", ", reply, ")");
    }
    out += "}};\n";
    Append(macros, "\n#define ", name, "(X)");
    for (std::size_t slice = 0; slice < kServiceSlices; ++slice)
      Append(macros, " ", name, "_SLICE", std::to_string(slice), "(X)");
    macros += "\n";
    for (std::size_t slice = 0; slice < kServiceSlices; ++slice) {
      Append(macros, "#define ", name, "_SLICE", std::to_string(slice), "(X)", slices[slice], "\n");
    }
  }
  out += "\n}  // namespace " + ns + "\n" + macros;
  return out;
}

}  // namespace protogen
