/*
 * Captures raw return addresses when an error is constructed and turns them into readable frames
 * only when a trace is asked for. The derived constructors compose their final message before
 * handing it to the base, and the free functions at the end rethrow an exception_ptr to learn its
 * type and describe it.
 */
#include "core/errors.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace orbisk {
namespace {

constexpr int kMaxFrames = 48;

// Falls back to the input when it is not a mangled C++ name, so a plain C symbol such as "main"
// comes back unchanged. The demangler allocates its result with malloc, hence std::free.
std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

// backtrace_symbols gives "binary(mangled+0x12) [0xaddr]"; keep the demangled function where there is one.
std::string FrameText(const char* symbol) {
  std::string_view text(symbol);
  auto open = text.find('(');
  // The search starts at the parenthesis so that a '+' in the binary's path is not taken for the
  // offset. "app(+0x12)" has no name between the two marks and is kept whole.
  auto plus = text.find('+', open == std::string_view::npos ? 0 : open);
  if (open != std::string_view::npos && plus != std::string_view::npos && plus > open + 1) {
    return "  at " + Demangle(std::string(text.substr(open + 1, plus - open - 1)).c_str());
  }
  return "  at " + std::string(text);
}

}  // namespace

Error::Error(std::string message) : _message(std::move(message)) {
  void* frames[kMaxFrames];
  // Stacks deeper than kMaxFrames lose their outermost callers.
  int count = backtrace(frames, kMaxFrames);
  // Skip this constructor's own frame.
  _frames.assign(frames + (count > 1 ? 1 : 0), frames + count);
}

std::string Error::StackTrace() const {
  if (_frames.empty()) return {};
  // One malloc block holds both the pointers and the strings, so a single free releases
  // everything. A null result skips the loop and gives an empty trace.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(_frames.data(), static_cast<int>(_frames.size())),
                                                  std::free);
  std::string out;
  for (size_t i = 0; symbols && i < _frames.size(); ++i) {
    if (!out.empty()) out += '\n';
    out += FrameText(symbols.get()[i]);
  }
  return out;
}

ArgumentError::ArgumentError(std::string message, std::string paramName)
    : Error(paramName.empty()
                ? std::move(message)
                : (message.empty() ? "Parameter: " + paramName : message + " (Parameter '" + paramName + "')")),
      _paramName(std::move(paramName)) {}

ArgumentNullError::ArgumentNullError(std::string paramName, std::string message)
    : ArgumentError(message.empty() ? "Value cannot be null." : std::move(message), std::move(paramName)) {}

// With "month" and "13" the message reads "Specified argument was out of the range of valid
// values.", then on a new line "Actual value was 13. (Parameter 'month')".
ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string paramName, std::string actualValue, std::string message)
    : ArgumentError((message.empty() ? std::string("Specified argument was out of the range of valid values.")
                                     : std::move(message)) +
                        (actualValue.empty() ? std::string() : "\nActual value was " + actualValue + "."),
                    std::move(paramName)),
      _actualValue(std::move(actualValue)) {}

ObjectDisposedError::ObjectDisposedError(std::string objectName, std::string message)
    : InvalidOperationError(message.empty() ? "Cannot access a disposed object." : std::move(message)),
      _objectName(std::move(objectName)) {}

std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string ExceptionStackTrace(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.StackTrace();
  } catch (...) {
    return {};
  }
}

std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

std::string DescribeException(const std::exception_ptr& error) {
  if (!error) return "no error";
  std::string text;
  // An error thrown with its cause nested names the cause after itself.
  std::exception_ptr cause;
  auto causeOf = [&](const auto& e) {
    // std::throw_with_nested makes the thrown object also derive from std::nested_exception, which
    // this cross-cast finds.
    if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e)) cause = nested->nested_ptr();
  };
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    // This handler must precede the std::exception one, which would otherwise catch our errors too
    // and drop their trace.
    text = std::string(e.Kind()) + ": " + e.Message();
    if (auto trace = e.StackTrace(); !trace.empty()) text += "\n" + trace;
    causeOf(e);
  } catch (const std::exception& e) {
    text = Demangle(typeid(e).name()) + ": " + e.what();
    causeOf(e);
  } catch (...) {
    return "unknown error";
  }
  // Recurses once per nested cause, outermost error first.
  if (cause) text += "\nCaused by " + DescribeException(cause);
  return text;
}

}  // namespace orbisk
