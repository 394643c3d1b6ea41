// The files that the schema compiler writes, each made whole from the schema model.
#pragma once

#include <string>

#include "schema_model.h"

namespace protogen {

// <dir>/forward.h: the enums, declarations of every record, their registry keys.
std::string EmitForward(const SchemaModel& schema);
// <dir>/messages.h: the records, the enums' name tables and the declarations of the hand-written hooks.
std::string EmitMessages(const SchemaModel& schema);
// <dir>/codecs.h: the Write and Read codec of every record, for the generated sources only.
std::string EmitCodecsHeader(const SchemaModel& schema);
// <dir>/codecs_<file>.cpp: the codecs of the records of one schema file.
std::string CodecSourceName(const SchemaModel& schema, const pb::FileDescriptor* file);
std::string EmitCodecs(const SchemaModel& schema, const pb::FileDescriptor* file);
// <dir>/registry.cpp: every type under its key.
std::string EmitRegistry(const SchemaModel& schema);
// <dir>/services.h: the methods of every service, as a constexpr table and as an X-macro.
std::string EmitServices(const SchemaModel& schema);

}  // namespace protogen
