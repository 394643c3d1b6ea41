// The help desk's records, as this client writes and reads them. Replies are read by field name: a field that a
// reply lacks keeps its default, fields not listed are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbisk {

struct HelpDeskUser {
  int64_t Id = 0;
  std::string Email, Name;
};

// A ticket as the help desk returns it.
struct HelpDeskTicket {
  std::string Url;
  int64_t Id = 0, RequesterId = 0, AssigneeId = 0;
  std::string Description, Subject;
  // The help desk's own date and time text.
  std::string CreatedAt;
};

struct HelpDeskComment {
  int64_t Id = 0;
  std::string Type, Body, CreatedAt;
  // Sent by the help desk as a number; kept as text.
  std::string AuthorId;
};

enum class TicketType { Help = 0, RateApp = 1 };

// What kind of ticket the player is writing.
class TicketProperty {
 public:
  explicit TicketProperty(TicketType type = TicketType::Help) : _type(type) {}
  virtual ~TicketProperty() = default;
  TicketType Type() const noexcept { return _type; }
  // "Help" or "RateApp".
  virtual std::string Tag() const;
  // The text with which the message field starts.
  virtual std::string AdditionalDefaultText() const { return {}; }

 private:
  TicketType _type;
};

// A ticket written from the rate prompt: its tag carries the stars ("RateApp 3").
class RateTicketProperty final : public TicketProperty {
 public:
  // `messageTemplate`: the localized text whose {0} takes the stars.
  RateTicketProperty(int32_t stars, std::string messageTemplate);
  int32_t Stars() const noexcept { return _stars; }
  std::string Tag() const override;
  std::string AdditionalDefaultText() const override;

 private:
  int32_t _stars;
  std::string _template;
};

// Request bodies and reply readers. Readers throw DataError for text that is not JSON of the expected shape.
struct HelpDeskJson {
  static std::string UserBody(const std::string& email, const std::string& name);
  // The subject of a ticket: the property's tag, or "null" without one.
  static std::string SubjectOf(const TicketProperty* property);
  // Tags: the product tag, "mobile_sdk" and the subject.
  static std::string TicketBody(const std::string& message, int64_t userId, const std::string& subject,
                                const std::string& productTag);
  static std::string CommentBody(const std::string& message, int64_t userId);

  static HelpDeskUser ReadUser(const std::string& reply);
  static std::vector<HelpDeskUser> ReadUsers(const std::string& reply, int32_t& count);
  static HelpDeskTicket ReadCreatedTicket(const std::string& reply);
  static std::vector<HelpDeskTicket> ReadTickets(const std::string& reply);
  static std::vector<HelpDeskComment> ReadComments(const std::string& reply);
};

}  // namespace orbisk
