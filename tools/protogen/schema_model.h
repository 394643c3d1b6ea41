// What the schema compiler knows of a schema: its messages, enums and services under the names that the code uses,
// and the options it was run with. Built once from protoc's descriptors; the emitters only read it.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace protogen {

namespace pb = google::protobuf;

struct Options {
  std::string Namespace = "orbisk";     // C++ namespace of the generated types, "a::b"
  std::string IncludeDir = "protocol";  // where the generated headers are included from
  std::string MacroPrefix = "ORBISK";   // of the service X-macros
  std::string HooksFile;                // hand-written equality, hashes and text forms
  std::string KeysFile;                 // the registry keys that are fixed, and where the others begin
  int CodecSlices = 1;                  // how many sources the codecs are spread over, to compile side by side
};

// What a message has written by hand beside the generated code.
struct Hooks {
  bool Equality = false;
  bool Hash = false;
  bool Text = false;
};

struct EnumValueModel {
  std::string Ident;  // the enumerator in code
  std::string Name;   // the name in the table: the schema's name without the enum's prefix
  int Number;
};

struct EnumModel {
  const pb::EnumDescriptor* Descriptor;
  std::string Name;
  std::vector<EnumValueModel> Values;  // sorted by number
};

struct FieldModel {
  const pb::FieldDescriptor* Descriptor;
  std::string Member;
};

struct MessageModel {
  const pb::Descriptor* Descriptor;
  std::string Name;
  std::vector<FieldModel> Fields;  // ascending field number
  Hooks Hand;
};

class SchemaModel {
 public:
  // Throws std::runtime_error with a readable reason for anything the schema uses that the codecs do not serve.
  SchemaModel(const std::vector<const pb::FileDescriptor*>& files, Options options);

  const Options& Opts() const { return _options; }
  const std::vector<const pb::FileDescriptor*>& Files() const { return _files; }
  const std::vector<MessageModel>& Messages() const { return _messages; }
  const std::vector<EnumModel>& Enums() const { return _enums; }
  std::vector<const pb::ServiceDescriptor*> Services() const;

  // "::orbisk::BoolAck"
  std::string Qualified(const pb::Descriptor* message) const;
  std::string Qualified(const pb::EnumDescriptor* enumType) const;
  std::string EnumValueRef(const pb::EnumValueDescriptor* value) const;
  // Messages of one file, by name, for the per-file codec sources.
  std::vector<const MessageModel*> MessagesOf(const pb::FileDescriptor* file) const;
  std::vector<const EnumModel*> EnumsOf(const pb::FileDescriptor* file) const;
  // Registry keys: those the keys file fixes, and the free keys from its first one on for the other types, file by
  // file, each file's messages and then its enums, in declaration order.
  int KeyOf(const pb::Descriptor* message) const;
  int KeyOf(const pb::EnumDescriptor* enumType) const;

 private:
  void AddMessage(const pb::Descriptor* message);
  void AddEnum(const pb::EnumDescriptor* enumType);
  void ReadHooks();
  void AssignKeys();

  Options _options;
  std::vector<const pb::FileDescriptor*> _files;
  std::vector<MessageModel> _messages;
  std::vector<EnumModel> _enums;
  std::map<const pb::Descriptor*, int> _messageKeys;
  std::map<const pb::EnumDescriptor*, int> _enumKeys;
};

// The name of a type in code: nested types join their parents' names with '_'.
std::string FlatName(const pb::Descriptor* message);
std::string FlatName(const pb::EnumDescriptor* enumType);
// A schema name made safe as an identifier: keywords and the C library's macros get a trailing '_'.
std::string SafeIdent(const std::string& name);
// C++ literals.
std::string StringLiteral(const std::string& bytes);
std::string DoubleLiteral(double value);
std::string FloatLiteral(float value);

}  // namespace protogen
