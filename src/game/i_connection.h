// IConnection: the connection manager as the rest of the client reaches it (Game::Connection()).
#pragma once

#include <optional>
#include <string>

namespace orbisk {

class IConnection {
 public:
  virtual ~IConnection() = default;
  // Starts the connect and login sequence anew.
  virtual void Connect() = 0;
  // Stops the sequence and ends the current connection.
  virtual void StopConnection() = 0;
  // The game server's "host:port"; writing it also clears a pending redirect.
  virtual std::string ServerHostname() const = 0;
  virtual void SetServerHostname(const std::string& host) = 0;
  // The stored login token; none before the first registration. Writing stores it at once.
  virtual std::optional<std::string> LoginToken() const = 0;
  virtual void SetLoginToken(const std::optional<std::string>& token) = 0;
};

}  // namespace orbisk
