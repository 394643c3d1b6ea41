// An error in something read from a file: a template, a member name in one. It carries the file and the line so that
// whoever reads the log can go straight to the place.
#pragma once

#include <string>

#include "core/errors.h"

namespace orbisk::engine {

// Where a piece of text came from. Line counts from 1; 0 means the whole file.
struct SourcePosition {
  std::string file;
  int line = 0;

  std::string ToString() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
  friend bool operator==(const SourcePosition&, const SourcePosition&) = default;
};

// The message reads "file:line: what is wrong".
class SourceError : public DataError {
 public:
  SourceError(SourcePosition where, const std::string& what)
      : DataError(where.ToString() + ": " + what), _where(std::move(where)), _what(what) {}
  const SourcePosition& Where() const noexcept { return _where; }
  const std::string& File() const noexcept { return _where.file; }
  int Line() const noexcept { return _where.line; }
  // The message without the position.
  const std::string& What() const noexcept { return _what; }
  std::string_view Kind() const noexcept override { return "SourceError"; }

 private:
  SourcePosition _where;
  std::string _what;
};

}  // namespace orbisk::engine
