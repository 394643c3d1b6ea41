// Opens an address in the desktop's browser or mail program.
//
// No shell is involved: the opener program is started directly with the address as its one argument, so nothing in
// the address is ever interpreted as a command. Only http, https and mailto addresses are opened.
#pragma once

#include <string>
#include <string_view>

namespace orbisk::engine {

class UrlOpener {
 public:
  // The program is looked up on PATH.
  explicit UrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}

  // Whether Open would hand the address on: an http or https address with a host part, or a mailto address, with
  // no control characters.
  static bool IsOpenable(std::string_view url);

  // Starts the opener and returns without waiting for it; false when the address is refused or the program cannot
  // be started.
  bool Open(std::string_view url) const;

 private:
  std::string _program;
};

}  // namespace orbisk::engine
