// The values that a hosting web page hands the browser build: the viewer, the application, the language, an
// authentication key, extra variables and the hosting network's name. No page hosts this build, so the stand-in
// provider is used: a random viewer of the process, and a key made from the application secret of the settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orbisk {

// The hosting network.
enum class SocialNetwork { None = 0, Vk = 1, Fb = 2, Ok = 3, Cindral = 4, PalvC = 5 };

// Tests of the hosting network, each true for its own network only.
namespace SocialIdEx {
constexpr bool IsVK(SocialNetwork id) { return id == SocialNetwork::Vk; }
constexpr bool IsFb(SocialNetwork id) { return id == SocialNetwork::Fb; }
constexpr bool IsOk(SocialNetwork id) { return id == SocialNetwork::Ok; }
constexpr bool IsCindral(SocialNetwork id) { return id == SocialNetwork::Cindral; }
constexpr bool IsPalvC(SocialNetwork id) { return id == SocialNetwork::PalvC; }
}  // namespace SocialIdEx

struct SocialNetworkName {
  // Exact, case-sensitive names; anything else is None.
  static SocialNetwork Parse(std::string_view name);
};

class IIFrameParameters {
 public:
  virtual ~IIFrameParameters() = default;
  virtual std::string UserId() const = 0;
  virtual std::string AppId() const = 0;
  virtual std::string Language() const = 0;
  virtual std::string AuthKey() const = 0;
  virtual std::string ApiVarsJson() const = 0;
  virtual std::string SocialId() const = 0;
};

class LocalPageParameters final : public IIFrameParameters {
 public:
  // `userNumber` from 1 to 9999, drawn once per process by the caller; `appSecret` from the settings.
  LocalPageParameters(int32_t userNumber, std::string appSecret);
  std::string UserId() const override { return _userId; }
  std::string AppId() const override { return "1"; }
  std::string Language() const override { return "en"; }
  // The MD5, in lower-case hex, of "1_" + user id + "_" + the application secret.
  std::string AuthKey() const override;
  std::string ApiVarsJson() const override { return {}; }
  std::string SocialId() const override { return "undefined"; }

 private:
  std::string _userId, _secret;
};

// The static front to the installed provider's values.
class IFrameParameters {
 public:
  // Installs the provider; without one the stand-in is made on first use with an empty secret.
  static void Install(std::unique_ptr<IIFrameParameters> provider);
  static IIFrameParameters& Instance();
  static std::string UserId() { return Instance().UserId(); }
  static std::string AppId() { return Instance().AppId(); }
  static std::string AuthKey() { return Instance().AuthKey(); }
  static std::string Languange() { return Instance().Language(); }
  // The hosting network that the provider names.
  static SocialNetwork SocialId() { return SocialNetworkName::Parse(Instance().SocialId()); }
};

}  // namespace orbisk
