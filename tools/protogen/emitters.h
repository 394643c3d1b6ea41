// The files that the schema compiler writes, each made whole from the schema model.
#pragma once

#include <string>

#include "schema_model.h"

namespace protogen {

// The first line of every file written.
inline constexpr const char* kBanner = "// Generated from the schema by protogen. Do not edit; edit the schema.\n";

// Appends the pieces in order, without the temporaries of a chain of +.
template <class... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

// <dir>/forward.h: the enums, declarations of every record, their registry keys.
std::string EmitForward(const SchemaModel& schema);
// <dir>/messages.h: the records, the enums' name tables and the declarations of the hand-written hooks.
std::string EmitMessages(const SchemaModel& schema);
// <dir>/fields.h: every record's fields by name, as a visitor over its members, for readers of other forms.
std::string EmitFields(const SchemaModel& schema);
// <dir>/codecs.h: the Write and Read codec of every record, for the generated sources only.
std::string EmitCodecsHeader(const SchemaModel& schema);
// <dir>/codecs_<slice>.cpp: the codecs and registry entries of one slice of the schema's types. The types are taken
// in key order and cut into Opts().CodecSlices consecutive slices of about equal weight, so that the sources compile
// side by side.
std::string CodecSourceName(const SchemaModel& schema, int slice);
std::string EmitCodecs(const SchemaModel& schema, int slice);
// <dir>/registry.cpp: every type under its key.
std::string EmitRegistry(const SchemaModel& schema);
// <dir>/services.h: the methods of every service, as a constexpr table and as an X-macro.
std::string EmitServices(const SchemaModel& schema);

}  // namespace protogen
