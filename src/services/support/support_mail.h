// The support e-mail that the help screens hand to the device's mail program: a "mailto:" address whose subject
// and body are each percent-encoded once, so that no "&", "=", "#" or line break of a text ends its field or adds
// another one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbisk {

class SupportMail {
 public:
  SupportMail() = delete;

  // "mailto:" + address + "?subject=" + subject + "&body=" + body, the two texts percent-encoded.
  static std::string Link(std::string_view address, std::string_view subject, std::string_view body);

  // The body of the help popup's and the privacy page's mail: "U:<user>, K:<kingdom>, V:<version>", the default
  // text, then an empty line for the player to write on.
  static std::string PlayerBody(int64_t userId, int32_t kingdomId, std::string_view version,
                                std::string_view defaultText);

  // The body of the mail written from a failed login. `storedUserId` is the user id kept from an earlier login;
  // without one the user part reads "NRY".
  static std::string FailedLoginBody(const std::optional<std::string>& storedUserId, std::string_view version,
                                     int32_t errorCode, std::string_view deviceModel, std::string_view system,
                                     std::string_view defaultText);

  // The question form's mail. Its body is the player's line ("U:<userText>, K:<kingdom>"), the name and the
  // address as typed, an empty line, and the question; a line break parts them.
  static std::string QuestionLink(std::string_view address, std::string_view userText, int32_t kingdomId,
                                  std::string_view name, std::string_view mail, std::string_view subject,
                                  std::string_view body);
};

}  // namespace orbisk
