/*
 * Fills in the menu tab, whose entries are thin handlers that open another window or popup and
 * keep nothing between clicks. Describe gives the members the names they are bound by.
 * ActivateCore binds the tab and repeats that when the server's cheat support changes, so the
 * visibility getters read live state at each bind. Most handlers go straight to the local OpenTab
 * helper. The forge, workshop and campaign entries first look at the player's state to choose
 * where to go.
 */
#include "screens/profile/menu_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/server_info.h"
#include "gamedata/game_data_storage.h"
#include "protocol/messages.h"
#include "state/campaign_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/quest_navigation.h"
#include "ui/navigation/watchtower_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = MenuTab;

// The last citadel level without the ranking entry, not the first level with it.
constexpr std::int32_t kPvpRankingCitadel = 6;

// With the defaults a window opens on tab 0 with an empty std::any; entries that need a certain
// tab or a building's data pass both.
void OpenTab(WindowId window, size_t tab = 0, const std::any& data = {}) { WidgetServices::OpenTab(window, tab, data); }

}  // namespace

// The strings are separate from the C++ names, so renaming a method here does not rename its
// binding. OpenInforation is spelled the same way in both, and the two spellings have to be
// changed knowingly.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Property("ShowDebugInfo", &Self::ShowDebugInfo)
      .Property("ShowAccountButton", &Self::ShowAccountButton)
      .Property("ShowHelpButton", &Self::ShowHelpButton)
      .Property("ShowChatModerationButton", &Self::ShowChatModerationButton)
      .Property("IsShowPVPRankingButton", &Self::IsShowPVPRankingButton)
      .Action("ShowHowToPlay", &Self::ShowHowToPlay)
      .Action("ShowHelp", &Self::ShowHelp)
      .Action("ShowNews", &Self::ShowNews)
      .Action("ShowSettings", &Self::ShowSettings)
      .Action("ShowDebugSettings", &Self::ShowDebugSettings)
      .Action("ShowProfile", &Self::ShowProfile)
      .Action("ShowDailyBonus", &Self::ShowDailyBonus)
      .Action("ShowRatings", &Self::ShowRatings)
      .Action("OpenPVPRanking", &Self::OpenPVPRanking)
      .Action("ShowMarches", &Self::ShowMarches)
      .Action("ShowAcademy", &Self::ShowAcademy)
      .Action("ShowForge", &Self::ShowForge)
      .Action("ShowWorkShop", &Self::ShowWorkShop)
      .Action("ShowHero", &Self::ShowHero)
      .Action("ShowBlacklist", &Self::ShowBlacklist)
      .Action("ShowLandmarks", &Self::ShowLandmarks)
      .Action("ShowNavigator", &Self::ShowNavigator)
      .Action("ShowQuests", &Self::ShowQuests)
      .Action("ShowCampaign", &Self::ShowCampaign)
      .Action("ShowAccount", &Self::ShowAccount)
      .Action("ShowAllianceHalls", &Self::ShowAllianceHalls)
      .Action("ShowSatellites", &Self::ShowSatellites)
      .Action("ShowMiniMap", &Self::ShowMiniMap)
      .Action("ShowCounselorPopup", &Self::ShowCounselorPopup)
      .Action("ShowGachaChest", &Self::ShowGachaChest)
      .Action("OpenChatModeration", &Self::OpenChatModeration)
      .Action("OpenInforation", &Self::OpenInforation)
      .Action("ShowAboutGame", &Self::ShowAboutGame)
      .ForCode();
}

void Self::Open() { OpenTab(WindowId::MenuUIController); }

// The listener is tied to Activation() because it captures this. It ignores the new value, since
// ShowDebugInfo asks the server info again when RebindAll runs.
void Self::ActivateCore(const std::any&) {
  Game::ServerInfo().ListenCheatsChanged(Activation(), [this](bool) { RebindAll(); });
  MakeBindReadyAndRebindAll();
}

bool Self::ShowDebugInfo() const { return Game::ServerInfo().SupportsCheats(); }
// The browser build is not made here: every build has the account and help entries.
bool Self::ShowAccountButton() const { return true; }
bool Self::ShowHelpButton() const { return true; }

bool Self::ShowChatModerationButton() const { return State().ModerationManager().IsModerator(); }

// The comparison is strict: a citadel of effective level 6 still hides the entry, and level 7
// shows it.
bool Self::IsShowPVPRankingButton() const {
  return State().City().GetEffectiveLevelOfBuilding(BuildingType::Citadel) > kPvpRankingCitadel;
}

// Two similar entries with different targets: this one opens the Help window, while ShowHelp opens
// the HelpPopup popup.
void Self::ShowHowToPlay() { OpenTab(WindowId::Help); }
void Self::ShowHelp() { WidgetServices::OpenPopup(PopupId::HelpPopup, {}); }
void Self::ShowNews() { OpenTab(WindowId::News); }
void Self::ShowSettings() { OpenTab(WindowId::Settings); }
void Self::ShowDebugSettings() { OpenTab(WindowId::DebugSettings); }
// Opens tab index 1 rather than the default, and hands over the citadel's building data, as the
// other building windows get theirs.
void Self::ShowProfile() { OpenTab(WindowId::Citadel, 1, CityNavigation::BuildingData(BuildingType::Citadel)); }
void Self::ShowDailyBonus() { OpenTab(WindowId::DailyBonus); }
void Self::ShowRatings() { OpenTab(WindowId::Ranking); }
void Self::OpenPVPRanking() { OpenTab(WindowId::PVPRanking); }
void Self::ShowMarches() { OpenTab(WindowId::Staff, 2, CityNavigation::BuildingData(BuildingType::Staff)); }
void Self::ShowAcademy() { OpenTab(WindowId::Academy, 0, CityNavigation::BuildingData(BuildingType::Academy)); }
// Forge and workshop go through the check for a constructed building; the academy and hero entries
// open their windows directly.
void Self::ShowForge() { ShowBuildingOrQuest(BuildingType::Forge, WindowId::Forge); }
void Self::ShowWorkShop() { ShowBuildingOrQuest(BuildingType::Workshop, WindowId::Workshop); }
void Self::ShowHero() { OpenTab(WindowId::HeroHouseWide, 1, CityNavigation::BuildingData(BuildingType::HeroHouse)); }
void Self::ShowBlacklist() { OpenTab(WindowId::Blacklist); }
void Self::ShowLandmarks() { OpenTab(WindowId::Markers); }
void Self::ShowNavigator() { WatchtowerNavigation::Open(ELocationType::Town); }
void Self::ShowQuests() { OpenTab(WindowId::Quests); }
void Self::ShowAccount() { OpenTab(WindowId::AccountMenu); }
void Self::ShowAllianceHalls() { OpenTab(WindowId::AllianceHallList); }
void Self::ShowSatellites() { OpenTab(WindowId::Satellites); }
void Self::ShowMiniMap() { OpenTab(WindowId::MiniMap); }
void Self::ShowCounselorPopup() { WidgetServices::OpenPopup(PopupId::CounselorTasksPopup, {}); }
void Self::ShowGachaChest() { OpenTab(WindowId::GachaChest); }
void Self::OpenChatModeration() { OpenTab(WindowId::ChatModeration); }
void Self::OpenInforation() { OpenTab(WindowId::Information); }

// Exactly one of the two happens: a constructed building opens its window on tab 0, and otherwise
// the player is led to the quest.
void Self::ShowBuildingOrQuest(BuildingType building, WindowId window) {
  if (State().City().BuildingContstructed(building)) {
    OpenTab(window, 0, CityNavigation::BuildingData(building));
    return;
  }
  OpenQuestThatBuilds(building);
}

// While the campaign tutorial is enabled the campaign has its own window; otherwise this opens the
// quests window on a remembered tab.
void Self::ShowCampaign() {
  auto& campaign = State().Campaign();
  if (campaign.IsTutorialEnabled()) {
    OpenTab(WindowId::Campaign);
    return;
  }
  size_t tab = 0;
  if (GenericWindow* window = ParentWindow(); window && window->Manager()) {
    // Held in a local so that the pointer from any_cast below stays valid while it is read.
    const std::any stored = window->Manager()->GetDataFromWindowStorage(WindowId::Quests);
    // The pointer form of any_cast gives null for an empty value or another type, so only a stored
    // int counts. A stored 2 opens tab 2; 0, a negative number or nothing stored leaves tab 0. The
    // test for above zero also keeps a negative number from becoming a huge size_t.
    if (const auto* index = std::any_cast<int>(&stored); index && *index > 0) tab = static_cast<size_t>(*index);
  }
  // The chapter index travels as the window's data, apart from the tab number.
  OpenTab(WindowId::Quests, tab, campaign.CurrentChapterIndex());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MenuTab)
