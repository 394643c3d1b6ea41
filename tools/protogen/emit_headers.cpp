/*
 * Builds the text of three C++ headers from one schema model and returns each as a string; nothing
 * is written to disk here. The headers stack up: the messages text includes forward.h for the
 * enums and the declared structs, and the fields text includes messages.h for the full structs.
 * Schema comments are carried over on the way, behind a member when they fit on one line and above
 * it otherwise. Types, fields and values come out in the order in which the model lists them.
 */
#include <cctype>
#include <sstream>

#include "emitters.h"
#include "field_kind.h"

namespace protogen {

namespace {

// The comment that the schema puts before a type, or after a field, as // lines at `indent`.
template <class D>
std::string CommentOf(const D* descriptor, const std::string& indent, bool trailing) {
  // A descriptor without a source location gives an empty string, so callers can append the result
  // unchecked.
  pb::SourceLocation location;
  if (!descriptor->GetSourceLocation(&location)) return {};
  auto text = trailing ? location.trailing_comments : location.leading_comments;
  // A field with no comment behind it takes the one before it, so either style in the schema
  // reaches the member.
  if (text.empty() && trailing) text = location.leading_comments;
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // Just one space goes, the usual one after the comment marks, and one is put back below;
    // deeper indentation survives. A blank line becomes a bare "//".
    if (!line.empty() && line.front() == ' ') line.erase(0, 1);
    out += indent + "//" + (line.empty() ? "" : " " + line) + "\n";
  }
  return out;
}

std::string TrailingComment(const pb::FieldDescriptor* field) {
  const auto comment = CommentOf(field, "", true);
  if (comment.empty()) return {};
  // One line fits behind the member; longer notes go above it.
  auto line = comment.substr(0, comment.find('\n'));
  return comment.size() == line.size() + 1 ? "  " + line : "";
}

}  // namespace

std::string EmitForward(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out += "#pragma once\n\n#include <cstdint>\n\n#include \"protocol/type_registry.h\"\n\nnamespace " + ns + " {\n\n";
  // Enums are defined in full here while messages are only declared, which is enough for using
  // them as template arguments below.
  for (const auto& e : schema.Enums()) {
    out += CommentOf(e.Descriptor, "", false);
    out += "enum class " + e.Name + " : std::int32_t {\n";
    for (const auto& v : e.Values) out += "  " + v.Ident + " = " + std::to_string(v.Number) + ",\n";
    out += "};\n\n";
  }
  for (const auto& m : schema.Messages()) out += "struct " + m.Name + ";\n";
  out += "\n// Every message and enum of the schema under its key.\nconst ::orbisk::TypeRegistry& ProtocolTypes();\n\n";
  out += "}  // namespace " + ns + "\n\nnamespace orbisk {\n\n";
  // A specialization must stand in a namespace that encloses its template, so these are written
  // after the schema's namespace is closed and name their types in qualified form.
  auto keyOf = [&](const std::string& type, int key) {
    out += "template <>\nstruct ProtocolType<" + type + "> {\n  static constexpr int Key = " + std::to_string(key) +
           ";\n  static const TypeRegistry& Registry() { return ::" + ns + "::ProtocolTypes(); }\n};\n";
  };
  for (const auto& m : schema.Messages()) keyOf(schema.Qualified(m.Descriptor), schema.KeyOf(m.Descriptor));
  for (const auto& e : schema.Enums()) keyOf(schema.Qualified(e.Descriptor), schema.KeyOf(e.Descriptor));
  out += "\n}  // namespace orbisk\n";
  return out;
}

std::string EmitMessages(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  out +=
      "#pragma once\n\n#include <array>\n#include <cstdint>\n#include <functional>\n#include <limits>\n#include "
      "<string>\n"
      "#include <string_view>\n#include <vector>\n\n#include \"core/ref.h\"\n#include \"protocol/bytes.h\"\n"
      "#include \"protocol/enum_info.h\"\n#include \"protocol/nullable.h\"\n#include \"" +
      schema.Opts().IncludeDir + "/forward.h\"\n\nnamespace orbisk {\n\n";
  // These tables need the enumerators already defined, which the included forward.h provides. Each
  // entry pairs the C++ identifier with the value's Name as text, and the array size is taken from
  // the same list as the entries.
  for (const auto& e : schema.Enums()) {
    const auto type = schema.Qualified(e.Descriptor);
    Append(out, "template <>\nstruct EnumInfo<", type, "> {\n  static constexpr std::string_view Name = \"", e.Name,
           "\";\n  static constexpr std::array<EnumValue<", type, ">, ", std::to_string(e.Values.size()),
           "> Values = {{\n");
    for (const auto& v : e.Values) out += "      {" + type + "::" + v.Ident + ", \"" + v.Name + "\"},\n";
    out += "  }};\n};\n";
  }
  out += "\n}  // namespace orbisk\n\nnamespace " + ns + " {\n";
  for (const auto& m : schema.Messages()) {
    out += "\n" + CommentOf(m.Descriptor, "", false) + "struct " + m.Name + " {\n";
    for (const auto& f : m.Fields) {
      const auto trailing = TrailingComment(f.Descriptor);
      // An empty result means either no comment or one of several lines; CommentOf then adds
      // nothing or the whole block, so no comment is printed twice.
      if (trailing.empty()) out += CommentOf(f.Descriptor, "  ", true);
      out += "  " + FieldKind(schema, f).Declaration() + trailing + "\n";
    }
    out +=
        "  // Fields that a read did not know, kept byte for byte and written back after the known ones.\n"
        "  ::orbisk::Bytes UnknownFields;\n};\n";
  }
  // Collected apart because they end up in different places: the operators and ToString inside the
  // schema's namespace, the std::hash specializations after it is closed. Only declarations are
  // emitted, so a flag set in Hand needs a handwritten definition to link.
  std::string hooks;
  std::string hashes;
  for (const auto& m : schema.Messages()) {
    const auto type = schema.Qualified(m.Descriptor);
    if (m.Hand.Equality) Append(hooks, "bool operator==(const ", type, "& a, const ", type, "& b);\n");
    if (m.Hand.Text) hooks += "std::string ToString(const " + type + "& value);\n";
    if (m.Hand.Hash) {
      Append(hashes, "template <>\nstruct std::hash<", type, "> {\n  std::size_t operator()(const ", type,
             "& value) const noexcept;\n};\n");
    }
  }
  if (!hooks.empty()) out += "\n// Written by hand beside the generated code.\n" + hooks;
  out += "\n}  // namespace " + ns + "\n";
  if (!hashes.empty()) out += "\n" + hashes;
  return out;
}

std::string EmitFields(const SchemaModel& schema) {
  const auto& ns = schema.Opts().Namespace;
  std::string out = kBanner;
  Append(
      out,
      "// Every field of each record under its name: VisitFields(record, visit) calls visit(name, member) for each\n"
      "// field in the order of their numbers. Readers of forms other than the wire's (text documents) fill a record\n"
      "// through it.\n#pragma once\n\n#include \"",
      schema.Opts().IncludeDir, "/messages.h\"\n\nnamespace ", ns, " {\n");
  for (const auto& m : schema.Messages()) {
    const auto type = schema.Qualified(m.Descriptor);
    Append(out, "\ntemplate <class Visit>\nvoid VisitFields(", type, "& m, Visit&& visit) {\n");
    // A record without fields would leave both parameters unused; the casts keep the compiler from
    // warning about it.
    if (m.Fields.empty()) out += "  (void)m;\n  (void)visit;\n";
    // The text and the member access use the same f.Member, so a field Count gives visit("Count",
    // m.Count). The record is taken by non-const reference, which lets a visitor fill it.
    // UnknownFields is not among the fields and is not visited.
    for (const auto& f : m.Fields) Append(out, "  visit(\"", f.Member, "\", m.", f.Member, ");\n");
    out += "}\n";
  }
  out += "\n}  // namespace " + ns + "\n";
  return out;
}

}  // namespace protogen
