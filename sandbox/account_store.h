// AccountStore: the accounts of the sandbox, kept by the world's store with the request that changes them. A token
// is handed out once, at registration; the store and the memory keep only its SHA-256, and nothing logs it.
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

  template <class V>
  void Fields(V&& field) {
    field(1, Kind);
    field(2, Id);
    field(3, LinkedAt);
  }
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

  template <class V>
  void Fields(V&& field) {
    field(1, Id);
    field(2, Name);
    field(3, Language);
    field(4, TokenHash);
    field(5, Identity);
    field(6, ApprovedAgreement);
    field(7, CreatedAt);
    field(8, Social);
  }
};

class AccountStore {
 public:
  static constexpr std::int64_t FirstId = 1000001;

  AccountStore() = default;
  // The accounts of an older data folder's accounts file, when there is one. A file that cannot be read throws
  // DataError or IoError.
  static std::optional<AccountStore> Import(const std::filesystem::path& file);

  struct Registered {
    Account Account;
    std::string Token;
  };
  // A new account with a new random token.
  Registered Register(const std::string& name, const std::string& language, std::int64_t createdAt = 0);
  struct IdentitySignIn {
    Registered Issued;
    // The identity had an account before.
    bool AlreadyRegistered = false;
  };
  // The account of an identity (made for it the first time, at `now`), with a new token that replaces the account's
  // old one.
  IdentitySignIn SignInByIdentity(const std::string& identity, const std::string& language, std::int64_t now);
  // The account of a token, if any.
  std::optional<Account> FindByToken(const std::string& token) const;
  const std::vector<Account>& Accounts() const noexcept { return _accounts; }
  // Records the player's acceptance of an agreement version. KeyNotFoundError for an id without an account.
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

  // Grows with every change, so that the store writes the accounts only when they changed.
  std::uint64_t Revision() const noexcept { return _revision; }

  template <class V>
  void Fields(V&& field) {
    field(1, _accounts);
    field(2, _nextId);
  }

 private:
  void Changed() noexcept { ++_revision; }
  Account& At(std::int64_t accountId);

  std::vector<Account> _accounts;
  std::int64_t _nextId = FirstId;
  std::uint64_t _revision = 0;
};

}  // namespace orbisk::sandbox
