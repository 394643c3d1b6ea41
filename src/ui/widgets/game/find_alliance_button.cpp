#include "ui/widgets/game/find_alliance_button.h"

#include "engine/templates/component_members.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The alliances' window's tabs: founding one, the list to join, the invitations.
constexpr size_t kListTab = 1;

}  // namespace

void FindAllianceButton::Describe(engine::Members<FindAllianceButton>& members) {
  members.Action("OpenList", &FindAllianceButton::OpenList);
}

void FindAllianceButton::ShowList() { WidgetServices::OpenTab(WindowId::AllianceCreate, kListTab, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::FindAllianceButton)
