// FileTokenStore: secrets in a file of the data folder that only the user can read or write (mode 0600), rewritten
// whole and atomically on every change. For machines without a desktop keyring.
#pragma once

#include <filesystem>
#include <map>

#include "game/i_token_store.h"

namespace orbisk {

class FileTokenStore final : public ITokenStore {
 public:
  static constexpr const char* FileName = "tokens.json";

  // Reads the file when there is one; a damaged one is logged and read as empty (it is replaced at the next write).
  explicit FileTokenStore(std::filesystem::path folder);

  std::optional<std::string> Read(std::string_view key) const override;
  void Write(std::string_view key, const std::optional<std::string>& value) override;
  std::filesystem::path FilePath() const { return _folder / FileName; }

 private:
  void Save() const;

  std::filesystem::path _folder;
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace orbisk
