/*
 * Checks the protobuf descriptors and reduces them to the flat, ordered model that the emitters
 * read. The constructor does all the work in a fixed order: it collects top-level types, then
 * nested ones, then assigns registry keys, then reads the hooks file; the later steps need the
 * complete lists. Whatever the generator does not serve is refused here by an exception that names
 * the place, so the emitters need not check again. The descriptors are borrowed from protoc and
 * must outlive the model.
 */
#include "schema_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace protogen {

namespace {

// The match is exact and case-sensitive: "class" is reserved, "Class" is not.
const std::set<std::string>& ReservedWords() {
  static const std::set<std::string> words = {
      // C++20 keywords and alternative tokens.
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char",
      "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit",
      "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double",
      "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
      "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
      "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return", "short",
      "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
      "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual",
      "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
      // Macros of the C library that the standard headers bring in.
      "EOF", "NULL", "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW", "TLOSS", "PLOSS", "errno", "stdin", "stdout", "stderr",
      "assert", "EDOM", "ERANGE", "EILSEQ", "TRUE", "FALSE", "BUFSIZ", "CHAR_BIT",
      // Names the generated records use themselves.
      "UnknownFields"};
  return words;
}

// Recurses with FlatName up through the enclosing messages, so Inner within Mid within Outer
// becomes "Outer_Mid_Inner". The package is not part of the name.
std::string Flat(const std::string& name, const pb::Descriptor* parent) {
  return parent ? FlatName(parent) + "_" + name : name;
}

// Does not return, so the code after a failed check can rely on what was checked.
void Fail(const std::string& where, const std::string& why) { throw std::runtime_error(where + ": " + why); }

// Calls `line` with the place ("file:line") and the words of each line of `file` that holds any once '#' comments
// are cut off.
template <class F>
void ForEachLine(const std::string& file, F line) {
  std::ifstream in(file);
  if (!in) Fail(file, "cannot be read");
  std::string text;
  int lineNumber = 0;
  while (std::getline(in, text)) {
    // Counts before blank and comment lines are skipped, so the reported place matches the line in
    // the file.
    ++lineNumber;
    if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    // Skipping the white space first reaches the end of a line that holds no words. For other
    // lines it leaves the stream at the first word, so the callback's first read into a string
    // succeeds.
    if (words >> std::ws; words.eof()) continue;
    line(file + ":" + std::to_string(lineNumber), words);
  }
}

}  // namespace

std::string FlatName(const pb::Descriptor* message) { return Flat(message->name(), message->containing_type()); }
std::string FlatName(const pb::EnumDescriptor* enumType) { return Flat(enumType->name(), enumType->containing_type()); }

std::string SafeIdent(const std::string& name) { return ReservedWords().count(name) ? name + "_" : name; }

// Gives a quoted literal in plain ASCII for arbitrary bytes. The loop variable is unsigned so that
// bytes from 0x80 up are not negative in the comparisons and in the octal format.
std::string StringLiteral(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    // The question mark is escaped so that two in a row cannot begin a trigraph.
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char octal[8];
      // Three digits, because an octal escape takes at most three. Byte 1 followed by the
      // character '7' gives \0017, which reads back as those two; a shorter \17 would be the
      // single byte 15. A hex escape has no such limit and would swallow following digits.
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

// 17 significant digits are enough for any double to read back exactly: 0.1 becomes
// 0.10000000000000001. NaN and the infinities go first, as printf would give words that are not
// C++ literals.
std::string DoubleLiteral(double value) {
  if (std::isnan(value)) return "std::numeric_limits<double>::quiet_NaN()";
  if (std::isinf(value))
    return value > 0 ? "std::numeric_limits<double>::infinity()" : "-std::numeric_limits<double>::infinity()";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  std::string out = text;
  // Turns "1" into "1.0", so the literal is a double and not an int. "1e+20" has an exponent and
  // stays as it is.
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::string FloatLiteral(float value) {
  if (std::isnan(value)) return "std::numeric_limits<float>::quiet_NaN()";
  if (std::isinf(value))
    return value > 0 ? "std::numeric_limits<float>::infinity()" : "-std::numeric_limits<float>::infinity()";
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  std::string out = text;
  // Here the ".0" is required by the syntax: "1f" is not a valid literal, "1.0f" is. Nine digits
  // are what a float needs to read back exactly.
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out + "f";
}

SchemaModel::SchemaModel(const std::vector<const pb::FileDescriptor*>& files, Options options)
    : _options(std::move(options)), _files(files) {
  for (const auto* file : files) {
    if (file->syntax() != pb::FileDescriptor::SYNTAX_PROTO2) Fail(file->name(), "only proto2 is served");
    if (file->extension_count() > 0) Fail(file->name(), "extensions are not served");
    for (int i = 0; i < file->enum_type_count(); ++i) AddEnum(file->enum_type(i));
    for (int i = 0; i < file->message_type_count(); ++i) AddMessage(file->message_type(i));
  }
  // Nested types follow the top-level ones, as the registry has always numbered them.
  const auto topLevel = _messages.size();
  // The bound was taken before this loop because AddMessage appends to the same vector; nested
  // messages are reached through the stack below and must not be walked a second time. The stack
  // holds descriptors, not references into _messages, which may move as it grows.
  for (size_t i = 0; i < topLevel; ++i) {
    std::vector<const pb::Descriptor*> todo = {_messages[i].Descriptor};
    while (!todo.empty()) {
      const auto* message = todo.back();
      todo.pop_back();
      for (int n = 0; n < message->enum_type_count(); ++n) AddEnum(message->enum_type(n));
      // Walks backwards so that the first nested message is on top of the stack and is descended
      // into first. The models are appended in the reverse of declaration: for M holding A (which
      // holds X) and B, the order is B, A, X. Keys that are not fixed follow this order, so
      // changing the walk renumbers types.
      for (int n = message->nested_type_count() - 1; n >= 0; --n) {
        AddMessage(message->nested_type(n));
        todo.push_back(message->nested_type(n));
      }
    }
  }
  AssignKeys();
  ReadHooks();
}

// Models one message without its nested types, which the constructor adds itself.
void SchemaModel::AddMessage(const pb::Descriptor* message) {
  const auto where = message->full_name();
  if (message->oneof_decl_count() > 0) Fail(where, "oneof is not served");
  if (message->extension_range_count() > 0 || message->extension_count() > 0) Fail(where, "extensions are not served");
  // protoc turns a map field into a repeated field of a nested entry message carrying this option,
  // so a map is caught when the walk over nested types reaches that entry.
  if (message->options().map_entry()) Fail(where, "maps are not served");
  MessageModel model{message, FlatName(message), {}, {}};
  std::set<std::string> members;
  for (int i = 0; i < message->field_count(); ++i) {
    const auto* field = message->field(i);
    const auto fieldWhere = field->full_name();
    if (field->type() == pb::FieldDescriptor::TYPE_GROUP) Fail(fieldWhere, "groups are not served");
    // WriteStatement writes required fields with no test, which for a message would mean
    // dereferencing a reference that may be null.
    if (field->is_required() && field->type() == pb::FieldDescriptor::TYPE_MESSAGE) {
      Fail(fieldWhere, "a required message cannot always be written; make it optional");
    }
    auto member = SafeIdent(field->name());
    // Escaping can make two names meet: fields "class" and "class_" both become the member
    // "class_".
    if (!members.insert(member).second) Fail(fieldWhere, "two fields map to the member " + member);
    model.Fields.push_back({field, member});
  }
  // Writes are then emitted in field number order, whatever the order in the schema. Numbers are
  // unique within a message, so the sort need not be stable.
  std::sort(model.Fields.begin(), model.Fields.end(),
            [](const FieldModel& a, const FieldModel& b) { return a.Descriptor->number() < b.Descriptor->number(); });
  _messages.push_back(std::move(model));
}

// Each value keeps two names: the identifier used in C++ and the shortened schema name without any
// escaping.
void SchemaModel::AddEnum(const pb::EnumDescriptor* enumType) {
  EnumModel model{enumType, FlatName(enumType), {}};
  const auto prefix = enumType->name() + "_";
  std::set<std::string> idents;
  for (int i = 0; i < enumType->value_count(); ++i) {
    const auto* value = enumType->value(i);
    if (value->number() < 0) Fail(value->full_name(), "negative enum numbers are not served");
    auto name = value->name();
    // In an enum Color, "Color_RED" becomes "RED". The size test keeps a value named just "Color_"
    // from becoming empty, which the look at the first character below depends on.
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) name = name.substr(prefix.size());
    auto ident = SafeIdent(name);
    // Dropping the prefix can expose a digit: "Mode_2D" leaves "2D", whose identifier becomes
    // "_2D" while the name stays "2D".
    if (std::isdigit(static_cast<unsigned char>(ident[0]))) ident.insert(0, "_");
    if (!idents.insert(ident).second) Fail(value->full_name(), "two values map to the enumerator " + ident);
    model.Values.push_back({ident, name, value->number()});
  }
  // Stable, because aliases share a number: they stay in declaration order, and EnumValueRef picks
  // the first of them.
  std::stable_sort(model.Values.begin(), model.Values.end(),
                   [](const EnumValueModel& a, const EnumValueModel& b) { return a.Number < b.Number; });
  _enums.push_back(std::move(model));
}

void SchemaModel::ReadHooks() {
  if (_options.HooksFile.empty()) return;
  std::map<std::string, MessageModel*> byName;
  // Pointers into the vector hold here because no message is added after this point. The keys are
  // flat names, so a nested message is listed as "Outer_Inner:".
  for (auto& message : _messages) byName[message.Name] = &message;
  ForEachLine(_options.HooksFile, [&](const std::string& where, std::istringstream& words) {
    std::string name;
    words >> name;
    if (name.back() != ':') Fail(where, "expected 'Message: equality hash text'");
    name.pop_back();
    const auto found = byName.find(name);
    if (found == byName.end()) Fail(where, "the schema has no message " + name);
    auto& hooks = found->second->Hand;
    // Flags are only ever set, so several lines for one message add up.
    for (std::string hook; words >> hook;) {
      if (hook == "equality") {
        hooks.Equality = true;
      } else if (hook == "hash") {
        hooks.Hash = true;
      } else if (hook == "text") {
        hooks.Text = true;
      } else {
        Fail(where, "unknown hook " + hook);
      }
    }
    // Checked after each line against all flags so far: "A: equality" followed by "A: hash"
    // passes, the reverse order fails at its first line.
    if (hooks.Hash && !hooks.Equality) Fail(where, "a hash needs equality");
  });
}

// Gives every type its registry number: the one from the keys file if it has one, otherwise the
// next free number in order. Inserting a type without a fixed key can shift the automatic keys of
// those after it.
void SchemaModel::AssignKeys() {
  // The types in the order of the codec sources: file by file, each file's messages before its enums, so that each
  // source can hold the registry entries of its own types.
  std::vector<std::pair<const pb::Descriptor*, const pb::EnumDescriptor*>> order;
  // Must stay the same order as SliceTypes builds from MessagesOf and EnumsOf.
  for (const auto* file : _files) {
    for (const auto& m : _messages) {
      if (m.Descriptor->file() == file) order.emplace_back(m.Descriptor, nullptr);
    }
    for (const auto& e : _enums) {
      if (e.Descriptor->file() == file) order.emplace_back(nullptr, e.Descriptor);
    }
  }
  std::map<std::string, int> fixed;
  std::set<int> taken;
  int next = 0;
  if (!_options.KeysFile.empty()) {
    std::set<std::string> names;
    for (const auto& m : _messages) names.insert(m.Name);
    for (const auto& e : _enums) names.insert(e.Name);
    ForEachLine(_options.KeysFile, [&](const std::string& where, std::istringstream& words) {
      std::string name;
      int key = -1;
      words >> name;
      if (!(words >> key) || key < 0) Fail(where, "expected 'Type key' or '* first-free-key'");
      if (name == "*") {
        // Sets where automatic numbering starts. Its position in the file does not matter, since
        // automatic keys are handed out only after the whole file is read; the last such line
        // wins.
        next = key;
        return;
      }
      if (!names.count(name)) Fail(where, "the schema has no type " + name);
      if (!fixed.emplace(name, key).second) Fail(where, name + " has a key already");
      if (!taken.insert(key).second) Fail(where, "the key " + std::to_string(key) + " is given twice");
    });
  }
  // With types A, B, C in order, B fixed at 1 and counting from 0, A gets 0, B gets 1, and C finds
  // 1 taken and gets 2.
  for (const auto& [message, enumType] : order) {
    const auto name = message ? FlatName(message) : FlatName(enumType);
    int key = 0;
    if (const auto found = fixed.find(name); found != fixed.end()) {
      key = found->second;
    } else {
      while (taken.count(next)) ++next;
      // Need not be added to taken: next only grows, so it cannot come round to this key again.
      key = next++;
    }
    if (message) {
      _messageKeys[message] = key;
    } else {
      _enumKeys[enumType] = key;
    }
  }
}

std::vector<const pb::ServiceDescriptor*> SchemaModel::Services() const {
  std::vector<const pb::ServiceDescriptor*> services;
  for (const auto* file : _files) {
    for (int i = 0; i < file->service_count(); ++i) services.push_back(file->service(i));
  }
  return services;
}

// The leading "::" starts the lookup at the global namespace, so a member or nested scope with the
// same name cannot hide the type.
std::string SchemaModel::Qualified(const pb::Descriptor* message) const {
  return "::" + _options.Namespace + "::" + FlatName(message);
}
std::string SchemaModel::Qualified(const pb::EnumDescriptor* enumType) const {
  return "::" + _options.Namespace + "::" + FlatName(enumType);
}

// Goes by number, so a default that names an alias comes out as the first declared enumerator with
// that number, which has the same value.
std::string SchemaModel::EnumValueRef(const pb::EnumValueDescriptor* value) const {
  for (const auto& model : _enums) {
    if (model.Descriptor != value->type()) continue;
    for (const auto& v : model.Values) {
      if (v.Number == value->number()) return Qualified(value->type()) + "::" + v.Ident;
    }
  }
  // Reached when the enum belongs to an imported file that is not among those compiled together.
  Fail(value->full_name(), "is not in its enum");
  return {};
}

// Returns pointers into the model, valid as long as it lives. Within a file the top-level messages
// come first, then the nested ones, as the constructor stored them.
std::vector<const MessageModel*> SchemaModel::MessagesOf(const pb::FileDescriptor* file) const {
  std::vector<const MessageModel*> out;
  for (const auto& message : _messages) {
    if (message.Descriptor->file() == file) out.push_back(&message);
  }
  return out;
}

std::vector<const EnumModel*> SchemaModel::EnumsOf(const pb::FileDescriptor* file) const {
  std::vector<const EnumModel*> out;
  for (const auto& e : _enums) {
    if (e.Descriptor->file() == file) out.push_back(&e);
  }
  return out;
}

// Throws for a type that is only imported, since keys exist just for the types of the files given
// to the constructor.
int SchemaModel::KeyOf(const pb::Descriptor* message) const {
  const auto found = _messageKeys.find(message);
  if (found == _messageKeys.end()) Fail(message->full_name(), "is not among the files compiled together");
  return found->second;
}

int SchemaModel::KeyOf(const pb::EnumDescriptor* enumType) const {
  const auto found = _enumKeys.find(enumType);
  if (found == _enumKeys.end()) Fail(enumType->full_name(), "is not among the files compiled together");
  return found->second;
}

}  // namespace protogen
