// HelpDesk: the sandbox's stand-in for the support desk that the client's help-desk screens write to. It keeps
// users, tickets and their comments in memory under "/api/v2/" of the sandbox's HTTP server, answers every new
// ticket with a comment of its own agent, and turns away a request that lacks the account's authorization.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/wall_clock.h"

namespace httplib {
class Server;
}

namespace orbisk::sandbox {

class HelpDesk {
 public:
  static constexpr const char* kPath = "/api/v2/";
  // What the desk's agent writes under every new ticket.
  static constexpr const char* kAgentAnswer = "Thank you for writing to us. We are looking into it.";

  // Requests must carry the basic authorization of `userName` and `token`; the clock must outlive the desk.
  HelpDesk(const IWallClock& clock, const std::string& userName, const std::string& token);
  void Install(httplib::Server& http);

 private:
  struct User {
    std::int64_t id;
    std::string email, name;
  };
  struct Comment {
    std::int64_t id, authorId;
    std::string body, createdAt;
  };
  struct Ticket {
    std::int64_t id, requesterId;
    std::string subject, description, createdAt;
    std::vector<Comment> comments;
  };

  std::string Now() const;

  const IWallClock& _clock;
  std::string _authorization;
  std::mutex _mutex;
  std::vector<User> _users;
  std::map<std::int64_t, Ticket> _tickets;
  std::int64_t _nextId = 1000;
};

}  // namespace orbisk::sandbox
