/*
 * Formats the text of support mails and packs it into a mailto link. The body functions return raw
 * text and Link does the percent-encoding, so a body must reach Link unencoded; otherwise its
 * percent signs would be encoded a second time.
 */
#include "services/support/support_mail.h"

#include <fmt/format.h>

#include "services/percent_encode.h"

namespace orbisk {

std::string SupportMail::Link(std::string_view address, std::string_view subject, std::string_view body) {
  return fmt::format("mailto:{}?subject={}&body={}", address, PercentEncode(subject), PercentEncode(body));
}

std::string SupportMail::PlayerBody(int64_t userId, int32_t kingdomId, std::string_view version,
                                    std::string_view defaultText) {
  return fmt::format("U:{}, K:{}, V:{}\r\n{}\r\n\r\n", userId, kingdomId, version, defaultText);
}

std::string SupportMail::FailedLoginBody(const std::optional<std::string>& storedUserId, std::string_view version,
                                         int32_t errorCode, std::string_view deviceModel, std::string_view system,
                                         std::string_view defaultText) {
  // Without a stored id, version 1.2 and error 5 give a first line of "U:NRY, V:1.2, E:5,".
  return fmt::format("U:{}, V:{}, E:{},\r\nD:{};{}\r\n{}\r\n\r\n", storedUserId.value_or("NRY"), version, errorCode,
                     deviceModel, system, defaultText);
}

std::string SupportMail::QuestionLink(std::string_view address, std::string_view userText, int32_t kingdomId,
                                      std::string_view name, std::string_view mail, std::string_view subject,
                                      std::string_view body) {
  // Joined raw and encoded as a whole by Link, so an "&" the player typed stays part of the body.
  const std::string text = fmt::format("U:{}, K:{}\n{}\n{}\n\n{}", userText, kingdomId, name, mail, body);
  return Link(address, subject, text);
}

}  // namespace orbisk
