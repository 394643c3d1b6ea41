// Links: the one way the screens open an address the player tapped, a web page or a mail to write. The address goes
// to the desktop's opener (no shell; only http, https and mailto). When it cannot be handed on, for want of a browser
// or because the address is refused, the player is told so, with the address to type elsewhere (the mail's recipient
// for a mail): through the screen's own way of telling when it gives one, else the UI manager's message dialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orbisk {

class Links {
 public:
  using Opener = std::function<bool(std::string_view url)>;
  using Tell = std::function<void(const std::string& text)>;

  // Where addresses go; the desktop's opener, which refuses any but http, https and mailto, when empty. An opener
  // installed here decides what it takes (a store's own scheme, say).
  static void SetOpener(Opener opener);

  // Hands the address on; false, after telling the player, when it could not be. An empty address (a link this
  // build was given no address for) is told as one that cannot be opened.
  static bool Open(std::string_view url, const Tell& tell = {});

  // What the player reads when the address could not be opened.
  static std::string NotOpenedText(std::string_view url);
};

}  // namespace orbisk
