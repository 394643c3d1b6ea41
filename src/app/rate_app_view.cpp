#include "app/rate_app_view.h"

#include <utility>

#include "core/log.h"
#include "engine/system/url_opener.h"
#include "model/localization/localization_terms.h"
#include "services/support/help_desk_records.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

RateAppView::UrlOpener& Opener() {
  static RateAppView::UrlOpener opener;
  return opener;
}

// The help desk's window and its ticket tab.
constexpr std::size_t kTicketTab = 1;

}  // namespace

void RateAppView::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void RateAppView::OpenRatePrompt(RateMessageType type) { WidgetServices::OpenPopup(PopupId::RateApp, type); }

void RateAppView::OpenStorePage(const std::string& url) {
  const bool opened = Opener() ? Opener()(url) : engine::UrlOpener().Open(url);
  if (!opened) Log::Warning("The store page " + url + " could not be opened here");
}

void RateAppView::OpenRateTicket(int32_t stars) {
  WidgetServices::OpenTab(WindowId::ZendeskHelp, kTicketTab,
                          RateTicketProperty(stars, LocalizationTerms::Get("Zendesk_Message_RateApp")));
}

}  // namespace orbisk
