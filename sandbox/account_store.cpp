#include "sandbox/account_store.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/errors.h"

namespace orbisk::sandbox {

namespace {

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
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw IoError("No random bytes for a token");
  return Hex(bytes.data(), bytes.size());
}

// Writes `text` to `path` so that a reader sees the old file or the whole new one, never a part.
void WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  auto temporary = path;
  temporary += ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw IoError("Cannot write " + temporary.string() + ": " + std::strerror(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    const auto n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw IoError("Cannot write " + temporary.string() + ": " + std::strerror(errno));
    }
    written += static_cast<std::size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced) throw IoError("Cannot write " + temporary.string() + ": " + std::strerror(errno));
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw IoError("Cannot replace " + path.string() + ": " + error.message());
}

}  // namespace

AccountStore::AccountStore(std::filesystem::path file) : _file(std::move(file)) {
  std::ifstream in(_file, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    const auto json = nlohmann::json::parse(text.str());
    _nextId = json.at("NextId").get<std::int64_t>();
    for (const auto& item : json.at("Accounts")) {
      Account account{item.at("Id").get<std::int64_t>(),       item.at("Name").get<std::string>(),
                      item.at("Language").get<std::string>(),  item.at("TokenHash").get<std::string>(),
                      item.value("Identity", std::string()),   item.value("ApprovedAgreement", 0),
                      item.value("CreatedAt", std::int64_t{0})};
      for (const auto& link : item.value("Social", nlohmann::json::array()))
        account.Social.push_back({link.at("Kind").get<std::int32_t>(), link.at("Id").get<std::string>(),
                                  link.value("LinkedAt", std::int64_t{0})});
      _accounts.push_back(std::move(account));
    }
  } catch (const nlohmann::json::exception& e) {
    throw DataError("The accounts file " + _file.string() + " is damaged: " + e.what());
  }
}

std::string AccountStore::HashToken(const std::string& token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    throw InvalidOperationError("SHA-256 failed");
  return Hex(digest.data(), size);
}

AccountStore::Registered AccountStore::Register(const std::string& name, const std::string& language,
                                                std::int64_t createdAt) {
  auto token = NewToken();
  Account account{_nextId, name, language, HashToken(token)};
  account.CreatedAt = createdAt;
  _accounts.push_back(account);
  ++_nextId;
  try {
    Save();
  } catch (...) {
    _accounts.pop_back();
    --_nextId;
    throw;
  }
  return {std::move(account), std::move(token)};
}

AccountStore::IdentitySignIn AccountStore::SignInByIdentity(const std::string& identity, const std::string& language) {
  if (identity.empty()) throw ArgumentError("An identity sign-in needs an identity");
  auto it = std::ranges::find(_accounts, identity, &Account::Identity);
  if (it == _accounts.end()) {
    auto registered = Register(identity, language);
    _accounts.back().Identity = identity;
    registered.Account.Identity = identity;
    Save();
    return {std::move(registered), false};
  }
  auto token = NewToken();
  const auto previous = it->TokenHash;
  it->TokenHash = HashToken(token);
  try {
    Save();
  } catch (...) {
    it->TokenHash = previous;
    throw;
  }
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
  const std::int32_t before = it->ApprovedAgreement;
  it->ApprovedAgreement = version;
  try {
    Save();
  } catch (...) {
    it->ApprovedAgreement = before;
    throw;
  }
}

Account& AccountStore::At(std::int64_t accountId) {
  auto it = std::ranges::find(_accounts, accountId, &Account::Id);
  if (it == _accounts.end()) throw KeyNotFoundError("No account " + std::to_string(accountId));
  return *it;
}

template <class F>
auto AccountStore::Changing(F&& change) {
  const auto before = _accounts;
  try {
    auto result = change();
    Save();
    return result;
  } catch (...) {
    _accounts = before;
    throw;
  }
}

std::optional<Account> AccountStore::FindBySocial(const std::string& socialId) const {
  if (socialId.empty()) return std::nullopt;
  for (const auto& account : _accounts)
    if (std::ranges::find(account.Social, socialId, &SocialLink::Id) != account.Social.end()) return account;
  return std::nullopt;
}

void AccountStore::LinkSocial(std::int64_t accountId, const SocialLink& link) {
  At(accountId);
  Changing([&] {
    for (auto& account : _accounts)
      std::erase_if(account.Social, [&](const SocialLink& old) {
        return old.Id == link.Id || (account.Id == accountId && old.Kind == link.Kind);
      });
    At(accountId).Social.push_back(link);
    return true;
  });
}

bool AccountStore::UnlinkSocial(std::int64_t accountId, std::int32_t kind) {
  return Changing([&] {
    return std::erase_if(At(accountId).Social, [&](const SocialLink& link) { return link.Kind == kind; }) > 0;
  });
}

std::string AccountStore::IssueToken(std::int64_t accountId) {
  return Changing([&] {
    auto token = NewToken();
    At(accountId).TokenHash = HashToken(token);
    return token;
  });
}

void AccountStore::Save() const {
  nlohmann::json accounts = nlohmann::json::array();
  for (const auto& account : _accounts) {
    nlohmann::json item = {
        {"Id", account.Id}, {"Name", account.Name}, {"Language", account.Language}, {"TokenHash", account.TokenHash}};
    if (!account.Identity.empty()) item["Identity"] = account.Identity;
    if (account.ApprovedAgreement != 0) item["ApprovedAgreement"] = account.ApprovedAgreement;
    if (account.CreatedAt != 0) item["CreatedAt"] = account.CreatedAt;
    for (const auto& link : account.Social)
      item["Social"].push_back({{"Kind", link.Kind}, {"Id", link.Id}, {"LinkedAt", link.LinkedAt}});
    accounts.push_back(std::move(item));
  }
  const nlohmann::json json = {{"NextId", _nextId}, {"Accounts", accounts}};
  WriteAtomically(_file, json.dump(2) + "\n");
}

}  // namespace orbisk::sandbox
