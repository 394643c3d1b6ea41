/*
 * Holds the accounts in one vector and finds them by scanning for an id, a token hash, an identity
 * or a social id. Register, SignInByIdentity and IssueToken make a random token, keep its hash in
 * the account and return the plain text to the caller. An account has room for one hash, so a new
 * token ends the previous one. Changes raise the revision, while Import returns a store whose
 * revision is still 0.
 */
#include "sandbox/account_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/errors.h"

namespace orbisk::sandbox {

namespace {

// Writes each byte as two lowercase digits, high half first, so 0x3f becomes "3f". Stored hashes
// have this form, and a change here would leave them unmatched.
std::string Hex(const unsigned char* data, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[data[i] >> 4];
    text += digits[data[i] & 15];
  }
  return text;
}

std::string NewToken() {
  std::array<unsigned char, 24> bytes{};
  // With any result but 1 the array may still hold its zeros, which must not become a token. On
  // success 24 bytes give 48 digits.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw IoError("No random bytes for a token");
  return Hex(bytes.data(), bytes.size());
}

}  // namespace

std::optional<AccountStore> AccountStore::Import(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw IoError("Cannot read the accounts file " + file.string());
  AccountStore store;
  // Keys read with at() are required, those read with value() fall back to a default. Bad syntax,
  // a missing key and a wrong type all end in the catch below, and the half-filled store is
  // dropped.
  try {
    const auto json = nlohmann::json::parse(text.str());
    store._nextId = json.at("NextId").get<std::int64_t>();
    for (const auto& item : json.at("Accounts")) {
      Account account{item.at("Id").get<std::int64_t>(),       item.at("Name").get<std::string>(),
                      item.at("Language").get<std::string>(),  item.at("TokenHash").get<std::string>(),
                      item.value("Identity", std::string()),   item.value("ApprovedAgreement", 0),
                      item.value("CreatedAt", std::int64_t{0})};
      for (const auto& link : item.value("Social", nlohmann::json::array()))
        account.Social.push_back({link.at("Kind").get<std::int32_t>(), link.at("Id").get<std::string>(),
                                  link.value("LinkedAt", std::int64_t{0})});
      store._accounts.push_back(std::move(account));
    }
  } catch (const nlohmann::json::exception& e) {
    throw DataError("The accounts file " + file.string() + " is damaged: " + e.what());
  }
  return store;
}

std::string AccountStore::HashToken(const std::string& token) {
  // The array has room for the largest digest; size tells how much was filled, 32 bytes here, so
  // the text has 64 digits.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw InvalidOperationError("SHA-256 failed");
  return Hex(digest.data(), size);
}

AccountStore::Registered AccountStore::Register(const std::string& name, const std::string& language,
                                                std::int64_t createdAt) {
  // The token comes first, so a failure to make one leaves the store as it was.
  auto token = NewToken();
  Account account{_nextId, name, language, HashToken(token)};
  account.CreatedAt = createdAt;
  _accounts.push_back(account);
  ++_nextId;
  Changed();
  return {std::move(account), std::move(token)};
}

AccountStore::IdentitySignIn AccountStore::SignInByIdentity(const std::string& identity, const std::string& language,
                                                            std::int64_t now) {
  if (identity.empty()) throw ArgumentError("An identity sign-in needs an identity");
  auto it = std::ranges::find(_accounts, identity, &Account::Identity);
  if (it == _accounts.end()) {
    auto registered = Register(identity, language, now);
    // Register made its returned copy before the identity was set, so the stored account and the
    // copy both need it.
    _accounts.back().Identity = identity;
    registered.Account.Identity = identity;
    return {std::move(registered), false};
  }
  auto token = NewToken();
  it->TokenHash = HashToken(token);
  Changed();
  return {{*it, std::move(token)}, true};
}

std::optional<Account> AccountStore::FindByToken(const std::string& token) const {
  if (token.empty()) return std::nullopt;
  const auto hash = HashToken(token);
  for (const auto& account : _accounts)
    if (account.TokenHash == hash) return account;
  return std::nullopt;
}

void AccountStore::ApproveAgreement(std::int64_t accountId, std::int32_t version) {
  auto it = std::ranges::find(_accounts, accountId, &Account::Id);
  if (it == _accounts.end()) throw KeyNotFoundError("No account " + std::to_string(accountId));
  it->ApprovedAgreement = version;
  Changed();
}

// The reference points into the vector and holds until the next Register, which may move the
// accounts.
Account& AccountStore::At(std::int64_t accountId) {
  auto it = std::ranges::find(_accounts, accountId, &Account::Id);
  if (it == _accounts.end()) throw KeyNotFoundError("No account " + std::to_string(accountId));
  return *it;
}

std::optional<Account> AccountStore::FindBySocial(const std::string& socialId) const {
  if (socialId.empty()) return std::nullopt;
  for (const auto& account : _accounts)
    if (std::ranges::find(account.Social, socialId, &SocialLink::Id) != account.Social.end()) return account;
  return std::nullopt;
}

void AccountStore::LinkSocial(std::int64_t accountId, const SocialLink& link) {
  // Throws for an unknown account before the loop below takes the link from anyone.
  At(accountId);
  // Say account 1 holds "gp7" and account 2 holds "gp3", both of kind 1. Linking "gp7" to account
  // 2 removes both old links before the new one is added.
  for (auto& account : _accounts)
    std::erase_if(account.Social, [&](const SocialLink& old) {
      return old.Id == link.Id || (account.Id == accountId && old.Kind == link.Kind);
    });
  At(accountId).Social.push_back(link);
  Changed();
}

bool AccountStore::UnlinkSocial(std::int64_t accountId, std::int32_t kind) {
  const bool removed =
      std::erase_if(At(accountId).Social, [&](const SocialLink& link) { return link.Kind == kind; }) > 0;
  Changed();
  return removed;
}

std::string AccountStore::IssueToken(std::int64_t accountId) {
  auto& account = At(accountId);
  auto token = NewToken();
  account.TokenHash = HashToken(token);
  Changed();
  return token;
}

}  // namespace orbisk::sandbox
