#include "app/rate_app_view.h"

#include "model/localization/localization_terms.h"
#include "services/support/help_desk_records.h"
#include "ui/links.h"
#include "ui/screen_ids.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The help desk's window and its ticket tab.
constexpr std::size_t kTicketTab = 1;

}  // namespace

void RateAppView::OpenRatePrompt(RateMessageType type) { WidgetServices::OpenPopup(PopupId::RateApp, type); }

void RateAppView::OpenStorePage(const std::string& url) { Links::Open(url); }

void RateAppView::OpenRateTicket(int32_t stars) {
  WidgetServices::OpenTab(WindowId::ZendeskHelp, kTicketTab,
                          RateTicketProperty(stars, LocalizationTerms::Get("Zendesk_Message_RateApp")));
}

}  // namespace orbisk
