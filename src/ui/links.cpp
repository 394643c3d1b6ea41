/*
 * Hands a tapped address to the installed opener, or to the desktop's when none is set, and tells
 * the player when that fails. Empty addresses skip the opener but take the same path to the
 * message, which goes to the caller's callback or else to the UI manager.
 */
#include "ui/links.h"

#include <algorithm>
#include <cctype>

#include "core/log.h"
#include "core/text_format.h"
#include "engine/scene/stage.h"
#include "engine/system/url_opener.h"
#include "model/localization/localization_terms.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// Being local to the function, the opener is built on first use, whatever the order of static
// initialization.
Links::Opener& Installed() {
  static Links::Opener opener;
  return opener;
}

bool StartsWithMailto(std::string_view url) {
  constexpr std::string_view kMailto = "mailto:";
  // The size test keeps std::equal from reading past a short address. Only the address is lowered,
  // as the prefix already is.
  return url.size() >= kMailto.size() && std::equal(kMailto.begin(), kMailto.end(), url.begin(), [](char m, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == m;
         });
}

}  // namespace

void Links::SetOpener(Opener opener) { Installed() = std::move(opener); }

std::string Links::NotOpenedText(std::string_view url) {
  if (!engine::UrlOpener::IsOpenable(url)) return LocalizationTerms::Get("Link_NotOpened");
  if (StartsWithMailto(url)) {
    std::string_view recipient = url.substr(7);
    // "mailto:name?subject=x" gives "name"; without a question mark find() returns npos and the
    // whole rest is kept.
    recipient = recipient.substr(0, recipient.find('?'));
    return Format(LocalizationTerms::Get("Link_MailNotOpened"), recipient);
  }
  return Format(LocalizationTerms::Get("Link_PageNotOpened"), url);
}

bool Links::Open(std::string_view url, const Tell& tell) {
  // A link whose address this build was not given is told as one that cannot be opened: the player tapped it.
  if (url.empty()) {
    Log::Warning("A link without an address was tapped");
  } else {
    const Opener& opener = Installed();
    if (opener ? opener(url) : engine::UrlOpener().Open(url)) return true;
    Log::Format(LogType::Warning, "The address could not be opened: {0}", {std::string(url)});
  }
  const std::string text = NotOpenedText(url);
  if (tell) {
    tell(text);
  } else if (auto ui = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include)) {
    ui->ShowError(text);
  }
  return false;
}

}  // namespace orbisk
