// How one field of the schema looks in code: its member type and initial value, the writer's and the reader's
// operation for it, and the test that leaves it out of a write.
#pragma once

#include <string>

#include "schema_model.h"

namespace protogen {

class FieldKind {
 public:
  FieldKind(const SchemaModel& schema, const FieldModel& field);

  // The member's declaration, e.g. "std::int32_t Level = 1;".
  std::string Declaration() const;
  // The statements that write the field from the record `m` to the writer `w`.
  std::string WriteStatement() const;
  // The statement that reads the current field of the reader `r` into `m`.
  std::string ReadStatement() const;

 private:
  bool IsNullable() const;  // an optional string or bytes without a declared default
  std::string ElementType() const;
  std::string DefaultValue() const;  // "" when the type's own zero serves
  std::string LeftOutTest() const;   // the condition under which an optional field is written

  const SchemaModel& _schema;
  const FieldModel& _field;
  const pb::FieldDescriptor* _d;
  std::string _op;  // "Int32", "Enum", "String", "Message", ...
};

}  // namespace protogen
