// PrivacyTab: the legal pages, the way to support, and erasing the player's messages from every chat. Support is a
// mail on the phones, with the player's ids and the build in its body, and the network's group page on the desktop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/tab.h"

namespace orbisk {

class PrivacyTab : public Tab {
 public:
  static void Describe(engine::Members<PrivacyTab>& members);

  // The support mail of a phone: the subject and the body each percent-encoded once.
  static std::string SupportMailLink(std::string_view address, std::int64_t userId, std::int32_t kingdomId,
                                     std::string_view version);

  void OpenPrivacyPolicy();
  void OpenTermsOfUse();
  void OpenSupport();
  void ClearAllMessages();

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  static void Open(const std::string& url);
};

}  // namespace orbisk
