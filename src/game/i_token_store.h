// ITokenStore: where secrets of the player (the login token, the login history) are kept, by their preference keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbisk {

class ITokenStore {
 public:
  virtual ~ITokenStore() = default;
  virtual std::optional<std::string> Read(std::string_view key) const = 0;
  // None deletes the entry. IoError when it cannot be stored.
  virtual void Write(std::string_view key, const std::optional<std::string>& value) = 0;
};

}  // namespace orbisk
