/*
 * Answers a small ticket API in JSON from memory. Install registers the routes, and each handler
 * runs inside a wrapper that first checks the authorization and then holds the mutex, so users,
 * tickets and the id counter are touched by one request at a time. A client first posts a user,
 * then opens a ticket with the id it got back, and then adds or reads comments. Users, tickets and
 * comments draw their ids from the same counter, so no two of them share one.
 */
#include "sandbox/help_desk.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace orbisk::sandbox {
namespace {

using Json = nlohmann::json;

// Gathers bytes in a bit buffer and writes a digit for every six bits. "ab" is 16 bits: they give
// Y and W, the last four bits are filled up with zeros to I, and one padding sign makes it "YWI=".
std::string Base64(std::string_view text) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  // The bytes are read as unsigned, since a negative char would set the high bits of the buffer
  // when it is or-ed in.
  for (unsigned char c : text) {
    // Bits already written are never cleared. They shift out at the top, and the mask below keeps
    // them out of the digit.
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kDigits[(buffer >> bits) & 0x3f];
    }
  }
  // Two or four bits can be left over; they are moved to the top of a last digit.
  if (bits > 0) out += kDigits[(buffer << (6 - bits)) & 0x3f];
  while (out.size() % 4 != 0) out += '=';
  return out;
}

// The body as JSON; a body that is none gives an empty object.
Json Body(const httplib::Request& request) {
  // The false turns exceptions off: text that is not JSON gives a discarded value, which is no
  // object either. Callers rely on getting an object, because value() throws on other kinds of
  // JSON.
  auto json = Json::parse(request.body, nullptr, false);
  return json.is_object() ? json : Json::object();
}

void Reply(httplib::Response& response, const Json& json) { response.set_content(json.dump(), "application/json"); }

// The route patterns let only digits through, so the conversion fails just for a number too large.
// The -1 then matches no user or ticket, as ids count up from 1000.
std::int64_t IdOf(const httplib::Request& request) {
  try {
    return std::stoll(request.matches[1].str());
  } catch (...) {
    return -1;
  }
}

}  // namespace

// The full header value is built once, so that a request needs only a string comparison.
HelpDesk::HelpDesk(const IWallClock& clock, const std::string& userName, const std::string& token)
    : _clock(clock), _authorization("Basic " + Base64(userName + ":" + token)) {}

std::string HelpDesk::Now() const { return _clock.UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"); }

void HelpDesk::Install(httplib::Server& http) {
  const std::string base = kPath;
  // Every request is checked before it is read.
  const auto guarded = [this](auto handle) {
    // The registered handlers hold a pointer to this desk, so it must outlive the server's use of
    // them.
    return [this, handle](const httplib::Request& request, httplib::Response& response) {
      // The expected value is set only by the constructor, so it can be read before the lock is
      // taken.
      if (request.get_header_value("Authorization") != _authorization) {
        response.status = 401;
        Reply(response, {{"error", "Couldn't authenticate you"}});
        return;
      }
      // The HTTP library serves requests on several threads; the lock covers the whole handler,
      // including the writing of its reply.
      std::lock_guard lock(_mutex);
      handle(request, response);
    };
  };
  const auto userJson = [](const User& user) {
    return Json{{"id", user.id}, {"email", user.email}, {"name", user.name}};
  };
  const auto ticketJson = [](const Ticket& ticket) {
    return Json{{"url", "helpdesk/tickets/" + std::to_string(ticket.id)},
                {"id", ticket.id},
                {"requester_id", ticket.requesterId},
                {"assignee_id", 1},
                {"subject", ticket.subject},
                {"description", ticket.description},
                {"created_at", ticket.createdAt}};
  };

  http.Post(
      base + "users.json", guarded([this, userJson](const httplib::Request& request, httplib::Response& response) {
        const Json user = Body(request).value("user", Json::object());
        const std::string email = user.value("email", std::string());
        const std::string name = user.value("name", std::string());
        // A player known by name or address is the same user again.
        auto found = std::ranges::find_if(
            _users, [&](const User& known) { return known.name == name || (!email.empty() && known.email == email); });
        if (found == _users.end()) {
          _users.push_back({_nextId++, email, name});
          // Adding to the vector may move its elements, so the iterator is taken anew.
          found = _users.end() - 1;
        } else if (!email.empty()) {
          // A user found by name takes over a new address; a request without one leaves the stored
          // address as it is.
          found->email = email;
        }
        Reply(response, {{"user", userJson(*found)}});
      }));
  http.Get(base + "users/search.json",
           guarded([this, userJson](const httplib::Request& request, httplib::Response& response) {
             std::string query = request.get_param_value("query");
             // Six is the length of the prefix "email:". A query without the prefix is compared
             // whole.
             if (query.starts_with("email:")) query = query.substr(6);
             Json users = Json::array();
             for (const User& user : _users) {
               // Users without an address are left out, so an empty query finds nobody.
               if (!user.email.empty() && user.email == query) users.push_back(userJson(user));
             }
             Reply(response, {{"users", users}, {"count", users.size()}});
           }));
  http.Get(base + R"(users/(\d+)/tickets/requested.json)",
           guarded([this, ticketJson](const httplib::Request& request, httplib::Response& response) {
             const std::int64_t user = IdOf(request);
             Json tickets = Json::array();
             for (const auto& [id, ticket] : _tickets) {
               // The tickets come in id order, which is the order of their making. An unknown user
               // gets an empty list, not an error.
               if (ticket.requesterId == user) tickets.push_back(ticketJson(ticket));
             }
             Reply(response, {{"tickets", tickets}, {"next_page", nullptr}});
           }));
  http.Post(base + "tickets.json",
            guarded([this, ticketJson](const httplib::Request& request, httplib::Response& response) {
              const Json ticket = Body(request).value("ticket", Json::object());
              const std::string body = ticket.value("comment", Json::object()).value("body", std::string());
              const std::int64_t requester = ticket.value("requester_id", std::int64_t{0});
              // A missing requester becomes 0, an id no user has, so it is refused by the same
              // check as an unknown one.
              if (body.empty() || std::ranges::none_of(_users, [&](const User& u) { return u.id == requester; })) {
                response.status = 422;
                Reply(response, {{"error", "RecordInvalid"}});
                return;
              }
              const std::int64_t id = _nextId++;
              // The ticket takes its id before its comments do: if the first user is 1000 and a
              // ticket follows, it gets 1001 and its two comments 1002 and 1003. The reference
              // stays valid because map entries do not move.
              Ticket& made = _tickets[id] = {id, requester, ticket.value("subject", std::string()), body, Now(), {}};
              made.comments.push_back({_nextId++, requester, body, made.createdAt});
              // Author 1 is the agent, the same id that ticketJson gives as the assignee. No user
              // can have it.
              made.comments.push_back({_nextId++, 1, kAgentAnswer, made.createdAt});
              Reply(response, {{"ticket", ticketJson(made)}});
            }));
  http.Put(base + R"(tickets/(\d+).json)",
           guarded([this, ticketJson](const httplib::Request& request, httplib::Response& response) {
             const auto found = _tickets.find(IdOf(request));
             const Json comment = Body(request).value("ticket", Json::object()).value("comment", Json::object());
             const std::string body = comment.value("body", std::string());
             if (found == _tickets.end() || body.empty()) {
               // An unknown ticket is reported before an empty body, so a request with both faults
               // gets 404.
               response.status = found == _tickets.end() ? 404 : 422;
               Reply(response, {{"error", found == _tickets.end() ? "RecordNotFound" : "RecordInvalid"}});
               return;
             }
             // A comment that names no author counts as written by the ticket's requester.
             found->second.comments.push_back(
                 {_nextId++, comment.value("author_id", found->second.requesterId), body, Now()});
             Reply(response, {{"ticket", ticketJson(found->second)}});
           }));
  http.Get(base + R"(tickets/(\d+)/comments.json)",
           guarded([this](const httplib::Request& request, httplib::Response& response) {
             const auto found = _tickets.find(IdOf(request));
             if (found == _tickets.end()) {
               response.status = 404;
               Reply(response, {{"error", "RecordNotFound"}});
               return;
             }
             Json comments = Json::array();
             for (const Comment& comment : found->second.comments) {
               comments.push_back({{"id", comment.id},
                                   {"type", "Comment"},
                                   {"body", comment.body},
                                   {"created_at", comment.createdAt},
                                   {"author_id", comment.authorId}});
             }
             Reply(response, {{"comments", comments}, {"next_page", nullptr}});
           }));
}

}  // namespace orbisk::sandbox
