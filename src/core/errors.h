// The typed errors of the client. Misuse, bad indexes, missing keys and wrong casts throw one of these; the guards
// around handlers, bindings and routines log them.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace orbisk {

// The root of our errors: a kind name, a message and the stack where it was made.
class Error : public std::exception {
 public:
  explicit Error(std::string message = {});
  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const noexcept { return _message; }
  // The class of the error as written in the code, e.g. "ArgumentNullError".
  virtual std::string_view Kind() const noexcept { return "Error"; }
  // One line per frame, innermost first; symbol names where the binary has them.
  std::string StackTrace() const;

 private:
  std::string _message;
  std::vector<void*> _frames;
};

// Name and Base are a declared name and a base class, which no parentheses can enclose.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORBISK_ERROR_KIND(Name, Base)                                 \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    std::string_view Kind() const noexcept override { return #Name; } \
  }
// NOLINTEND(bugprone-macro-parentheses)

// An argument that is wrong for the call; names the parameter when one is given.
class ArgumentError : public Error {
 public:
  explicit ArgumentError(std::string message = {}, std::string paramName = {});
  const std::string& ParamName() const noexcept { return _paramName; }
  std::string_view Kind() const noexcept override { return "ArgumentError"; }

 private:
  std::string _paramName;
};

class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string paramName, std::string message = {});
  std::string_view Kind() const noexcept override { return "ArgumentNullError"; }
};

class ArgumentOutOfRangeError : public ArgumentError {
 public:
  ArgumentOutOfRangeError(std::string paramName, std::string actualValue = {}, std::string message = {});
  const std::string& ActualValue() const noexcept { return _actualValue; }
  std::string_view Kind() const noexcept override { return "ArgumentOutOfRangeError"; }

 private:
  std::string _actualValue;
};

ORBISK_ERROR_KIND(InvalidOperationError, Error);
ORBISK_ERROR_KIND(InvalidCastError, Error);
ORBISK_ERROR_KIND(NotSupportedError, Error);
ORBISK_ERROR_KIND(NotImplementedError, Error);
ORBISK_ERROR_KIND(NullReferenceError, Error);
ORBISK_ERROR_KIND(KeyNotFoundError, Error);
ORBISK_ERROR_KIND(IndexOutOfRangeError, Error);
ORBISK_ERROR_KIND(FormatError, Error);
ORBISK_ERROR_KIND(TimeoutError, Error);
ORBISK_ERROR_KIND(IoError, Error);
// Bytes from outside (a frame, a file, a download) that do not read as what they claim to be.
ORBISK_ERROR_KIND(DataError, Error);

// Use of something whose lifetime has ended.
class ObjectDisposedError : public InvalidOperationError {
 public:
  explicit ObjectDisposedError(std::string objectName, std::string message = {});
  const std::string& ObjectName() const noexcept { return _objectName; }
  std::string_view Kind() const noexcept override { return "ObjectDisposedError"; }

 private:
  std::string _objectName;
};

// The full text of an error: its kind, message and stack trace. Works for any exception, ours or not.
std::string DescribeException(const std::exception_ptr& error);
// Only the message of an error, for the "{0} : {1}" form of logged exceptions.
std::string ExceptionMessage(const std::exception_ptr& error);
std::string ExceptionStackTrace(const std::exception_ptr& error);
// The readable name of a type, as written in the code ("orbisk::Signal<int>"), for messages.
std::string TypeName(const std::type_info& type);

}  // namespace orbisk
