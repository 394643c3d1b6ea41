#include "services/social/page_parameters.h"

#include <openssl/evp.h>

#include <array>
#include <random>

#include "core/errors.h"

namespace orbisk {

SocialNetwork SocialNetworkName::Parse(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, SocialNetwork>, 5> kNames{
      {{"vk", SocialNetwork::Vk},
       {"fb", SocialNetwork::Fb},
       {"ok", SocialNetwork::Ok},
       {"cindral", SocialNetwork::Cindral},
       {"palvc", SocialNetwork::PalvC}}};
  for (const auto& [text, network] : kNames) {
    if (text == name) return network;
  }
  return SocialNetwork::None;
}

LocalPageParameters::LocalPageParameters(int32_t userNumber, std::string appSecret)
    : _userId(std::to_string(userNumber)), _secret(std::move(appSecret)) {
  if (userNumber < 1 || userNumber > 9999) throw ArgumentOutOfRangeError("From 1 to 9999", "userNumber");
}

std::string LocalPageParameters::AuthKey() const {
  const auto text = "1_" + _userId + "_" + _secret;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

namespace {

std::unique_ptr<IIFrameParameters>& Provider() {
  static std::unique_ptr<IIFrameParameters> provider;
  return provider;
}

}  // namespace

void IFrameParameters::Install(std::unique_ptr<IIFrameParameters> provider) { Provider() = std::move(provider); }

IIFrameParameters& IFrameParameters::Instance() {
  auto& provider = Provider();
  if (!provider) {
    std::random_device seed;
    provider = std::make_unique<LocalPageParameters>(std::uniform_int_distribution<int32_t>(1, 9999)(seed), "");
  }
  return *provider;
}

}  // namespace orbisk
