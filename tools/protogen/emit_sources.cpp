#include <algorithm>
#include <array>

#include "emitters.h"
#include "field_kind.h"

namespace protogen {

namespace {

// How many slices each service's method macro also comes in.
constexpr std::size_t kServiceSlices = 4;

constexpr const char* kBanner = "// Generated from the schema by protogen. Do not edit; edit the schema.\n";

// Appends the pieces in order, without the temporaries of a chain of +.
template <class... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

std::string BaseName(const pb::FileDescriptor* file) {
  auto name = file->name();
  if (name.size() > 6 && name.compare(name.size() - 6, 6, ".proto") == 0) name.resize(name.size() - 6);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::string EntriesName(const pb::FileDescriptor* file) { return "EntriesOf_" + BaseName(file); }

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
  out += "\n// The registry entries of each schema file's types, in key order.\n";
  for (const auto* file : schema.Files()) {
    out += "extern const std::span<const ::orbisk::TypeEntry> " + EntriesName(file) + ";\n";
  }
  out += "\n}  // namespace " + ns + "\n";
  return out;
}

std::string CodecSourceName(const SchemaModel& schema, const pb::FileDescriptor* file) {
  return schema.Opts().IncludeDir + "/codecs_" + BaseName(file) + ".cpp";
}

std::string EmitCodecs(const SchemaModel& schema, const pb::FileDescriptor* file) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out += "#include <cmath>\n#include <span>\n#include <string_view>\n\n#include \"" + schema.Opts().IncludeDir +
         "/codecs.h\"\n#include \"protocol/codec_entries.h\"\n\nnamespace " + ns + " {\n";
  for (const auto* m : schema.MessagesOf(file)) {
    const auto type = schema.Qualified(m->Descriptor);
    out += "\nvoid Write(const " + type + "& m, ::orbisk::WireWriter& w) {\n";
    for (const auto& f : m->Fields) out += "  " + FieldKind(schema, f).WriteStatement() + "\n";
    out += "  w.Raw(m.UnknownFields);\n}\n\nvoid Read(" + type + "& m, ::orbisk::WireReader& r) {\n";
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
  const auto messages = schema.MessagesOf(file);
  const auto enums = schema.EnumsOf(file);
  if (messages.empty() && enums.empty()) {
    out += "\nconst std::span<const ::orbisk::TypeEntry> " + EntriesName(file) + ";\n";
  } else {
    // Constant, so that nothing runs to build it and no order of start-up matters.
    out += "\nnamespace {\n\nconstexpr ::orbisk::TypeEntry kEntries[] = {\n";
    for (const auto* m : messages) {
      out += "    ::orbisk::MessageEntry<" + schema.Qualified(m->Descriptor) + ">(\"" + m->Descriptor->full_name() +
             "\", \"" + m->Name + "\"),\n";
    }
    for (const auto* e : enums) {
      out += "    ::orbisk::EnumEntry<" + schema.Qualified(e->Descriptor) + ">(\"" + e->Descriptor->full_name() +
             "\", \"" + e->Name + "\"),\n";
    }
    out +=
        "};\n\n}  // namespace\n\nconst std::span<const ::orbisk::TypeEntry> " + EntriesName(file) + " = kEntries;\n";
  }
  out += "\n}  // namespace " + ns + "\n";
  return out;
}

std::string EmitRegistry(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out += "#include \"" + schema.Opts().IncludeDir + "/codecs.h\"\n\nnamespace " + ns +
         " {\n\nconst ::orbisk::TypeRegistry& ProtocolTypes() {\n  static const ::orbisk::TypeRegistry registry({\n";
  for (const auto* file : schema.Files()) out += "      " + EntriesName(file) + ",\n";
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
