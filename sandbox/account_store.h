// AccountStore: the accounts of the sandbox, kept in one JSON file of the data folder and written whole, to a
// temporary file that then replaces the old one, after every change. A token is handed out once, at registration;
// the file and the memory keep only its SHA-256, and nothing logs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orbisk::sandbox {

// A social account that signs in to a game account: its kind (the server's numbering) and its id ("gp…").
struct SocialLink {
  std::int32_t Kind = 0;
  std::string Id;
  std::int64_t LinkedAt = 0;
};

struct Account {
  std::int64_t Id = 0;
  std::string Name;
  std::string Language;
  std::string TokenHash;
  // The launcher's or hosting page's identity that signs in to this account; empty for an account of its own token.
  std::string Identity = {};
  // The version of the user agreement that the player last accepted; 0 for none.
  std::int32_t ApprovedAgreement = 0;
  // When the account was registered, in ticks; 0 when unknown.
  std::int64_t CreatedAt = 0;
  // At most one link of each kind; a social id belongs to one account at a time.
  std::vector<SocialLink> Social = {};
};

class AccountStore {
 public:
  static constexpr std::int64_t FirstId = 1000001;

  // Reads `file` when it exists; a file that cannot be read throws DataError or IoError.
  explicit AccountStore(std::filesystem::path file);

  struct Registered {
    Account Account;
    std::string Token;
  };
  // A new account with a new random token; the store is saved before this returns.
  Registered Register(const std::string& name, const std::string& language, std::int64_t createdAt = 0);
  struct IdentitySignIn {
    Registered Issued;
    // The identity had an account before.
    bool AlreadyRegistered = false;
  };
  // The account of an identity (made for it the first time), with a new token that replaces the account's old one.
  IdentitySignIn SignInByIdentity(const std::string& identity, const std::string& language);
  // The account of a token, if any.
  std::optional<Account> FindByToken(const std::string& token) const;
  const std::vector<Account>& Accounts() const noexcept { return _accounts; }
  // Records the player's acceptance of an agreement version; the store is saved before this returns.
  // KeyNotFoundError for an id without an account.
  void ApproveAgreement(std::int64_t accountId, std::int32_t version);

  // The account that a social id signs in to, if any.
  std::optional<Account> FindBySocial(const std::string& socialId) const;
  // Links a social id to an account in place of its link of that kind, and takes the id from any other account.
  // KeyNotFoundError for an id without an account.
  void LinkSocial(std::int64_t accountId, const SocialLink& link);
  // Removes the account's link of that kind; false when it had none.
  bool UnlinkSocial(std::int64_t accountId, std::int32_t kind);
  // A new token for an account, replacing its old one. KeyNotFoundError for an id without an account.
  std::string IssueToken(std::int64_t accountId);

  static std::string HashToken(const std::string& token);

 private:
  void Save() const;
  Account& At(std::int64_t accountId);
  // Runs `change` and saves; the accounts are as before when saving fails.
  template <class F>
  auto Changing(F&& change);

  std::filesystem::path _file;
  std::vector<Account> _accounts;
  std::int64_t _nextId = FirstId;
};

}  // namespace orbisk::sandbox
