// A connection that only keeps the host and the token, for the code that reads and writes them.
#pragma once

#include <optional>
#include <string>

#include "game/i_connection.h"

namespace orbisk::testing {

class FakeConnection final : public IConnection {
 public:
  void Connect() override {}
  void StopConnection() override {}
  std::string ServerHostname() const override { return host; }
  void SetServerHostname(const std::string& value) override { host = value; }
  std::optional<std::string> LoginToken() const override { return token; }
  void SetLoginToken(const std::optional<std::string>& value) override { token = value; }

  std::string host;
  std::optional<std::string> token;
};

}  // namespace orbisk::testing
