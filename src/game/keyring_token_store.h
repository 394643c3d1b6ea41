// KeyringTokenStore: secrets in the desktop's keyring (the freedesktop secret service), one item per key, found by
// the application's name and the key.
#pragma once

#include <filesystem>
#include <memory>

#include "game/i_token_store.h"

namespace orbisk {

class KeyringTokenStore final : public ITokenStore {
 public:
  // A keyring store when a secret service answers on the session bus, else none.
  static std::unique_ptr<KeyringTokenStore> TryOpen();

  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, const std::optional<std::string>& value) override;

 private:
  KeyringTokenStore() = default;
};

// The keyring where one runs, else the user-only file in `folder`.
std::unique_ptr<ITokenStore> OpenTokenStore(const std::filesystem::path& folder);

}  // namespace orbisk
