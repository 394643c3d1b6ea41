/*
 * Builds the JSON bodies of help-desk requests and reads the replies into plain records. A reader
 * parses the text, picks the named member and copies its fields; broken JSON throws, while a
 * missing or mistyped field falls back to a default. Ticket properties supply the text used as
 * both subject and tag.
 */
#include "services/support/help_desk_records.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log.h"

namespace orbisk {

namespace {

using Json = nlohmann::ordered_json;

// Parsing with exceptions turned off yields a discarded value for broken text, so that case and a
// reply such as "[]" end in the same DataError.
Json Parse(const std::string& reply) {
  auto json = Json::parse(reply, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw DataError("The help desk's reply is not a JSON object");
  return json;
}

// Reads one field without throwing on a null, absent or mistyped value, which gives zero or an
// empty text. A number asked for as text is written out, so an author_id of 123 becomes "123";
// text asked for as a number is not converted and gives 0.
template <class T>
T Field(const Json& object, const char* name) {
  if (!object.is_object()) return T{};
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return T{};
  if constexpr (std::is_same_v<T, std::string>) {
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number()) return found->dump();
    return T{};
  } else {
    return found->is_number() ? found->get<T>() : T{};
  }
}

HelpDeskUser UserOf(const Json& json) {
  return {Field<int64_t>(json, "id"), Field<std::string>(json, "email"), Field<std::string>(json, "name")};
}

HelpDeskTicket TicketOf(const Json& json) {
  return {Field<std::string>(json, "url"),         Field<int64_t>(json, "id"),
          Field<int64_t>(json, "requester_id"),    Field<int64_t>(json, "assignee_id"),
          Field<std::string>(json, "description"), Field<std::string>(json, "subject"),
          Field<std::string>(json, "created_at")};
}

// Returns a reference into the given JSON, or to a shared null that outlives the call. The JSON
// must therefore live until the result has been read; the readers below copy the fields within the
// same expression.
const Json& Member(const Json& json, const char* name) {
  static const Json kNull;
  const auto found = json.find(name);
  return found == json.end() ? kNull : *found;
}

// The converter's return type decides the element type. A missing member or one that is not an
// array gives an empty list, not an error.
template <class F>
auto ListOf(const Json& json, const char* name, F&& of) {
  std::vector<decltype(of(json))> list;
  const auto& array = Member(json, name);
  if (!array.is_array()) return list;
  for (const auto& element : array) list.push_back(of(element));
  return list;
}

}  // namespace

std::string TicketProperty::Tag() const { return _type == TicketType::RateApp ? "RateApp" : "Help"; }

RateTicketProperty::RateTicketProperty(int32_t stars, std::string messageTemplate)
    : TicketProperty(TicketType::RateApp), _stars(stars), _template(std::move(messageTemplate)) {}

// Builds on the base tag, so three stars give "RateApp 3".
std::string RateTicketProperty::Tag() const { return TicketProperty::Tag() + " " + std::to_string(_stars); }

std::string RateTicketProperty::AdditionalDefaultText() const {
  const std::string args[] = {std::to_string(_stars)};
  return FormatComposite(_template, args);
}

// The texts must be valid UTF-8, here and in the other bodies, because dump throws on anything
// else.
std::string HelpDeskJson::UserBody(const std::string& email, const std::string& name) {
  return Json{{"user", {{"id", 0}, {"email", email}, {"name", name}}}}.dump();
}

std::string HelpDeskJson::SubjectOf(const TicketProperty* property) {
  return property ? property->Tag() : std::string("null");
}

// The player is both requester and submitter. For a three-star rating "RateApp 3" appears as the
// subject and again as the last tag.
std::string HelpDeskJson::TicketBody(const std::string& message, int64_t userId, const std::string& subject,
                                     const std::string& productTag) {
  return Json{{"ticket",
               {{"subject", subject},
                {"comment", {{"body", message}}},
                {"tags", {productTag, "mobile_sdk", subject}},
                {"requester_id", userId},
                {"submitter_id", userId}}}}
      .dump();
}

// The one update adds the comment and sets the ticket's status to open.
std::string HelpDeskJson::CommentBody(const std::string& message, int64_t userId) {
  return Json{{"ticket", {{"status", "open"}, {"comment", {{"body", message}, {"author_id", userId}}}}}}.dump();
}

HelpDeskUser HelpDeskJson::ReadUser(const std::string& reply) { return UserOf(Member(Parse(reply), "user")); }

// The count comes from the reply's own field, not from the length of the list, so the two can
// differ.
std::vector<HelpDeskUser> HelpDeskJson::ReadUsers(const std::string& reply, int32_t& count) {
  const auto json = Parse(reply);
  count = Field<int32_t>(json, "count");
  return ListOf(json, "users", UserOf);
}

HelpDeskTicket HelpDeskJson::ReadCreatedTicket(const std::string& reply) {
  return TicketOf(Member(Parse(reply), "ticket"));
}

std::vector<HelpDeskTicket> HelpDeskJson::ReadTickets(const std::string& reply) {
  return ListOf(Parse(reply), "tickets", TicketOf);
}

std::vector<HelpDeskComment> HelpDeskJson::ReadComments(const std::string& reply) {
  return ListOf(Parse(reply), "comments", [](const Json& json) {
    return HelpDeskComment{Field<int64_t>(json, "id"), Field<std::string>(json, "type"),
                           Field<std::string>(json, "body"), Field<std::string>(json, "created_at"),
                           Field<std::string>(json, "author_id")};
  });
}

}  // namespace orbisk
