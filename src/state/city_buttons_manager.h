// CityButtonsManager: which of the game's feature buttons the campaign has unlocked. Each act of the campaign lists
// the buttons it keeps locked (`UnlockButtons`); the table holds those as Inactive, every other kind is Active.
// Buttons register themselves and are shown or greyed out whenever the table changes; the city asks the same table
// before a building reacts to a tap.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"

namespace orbisk {

class CampaignManager;

// The kinds of locked buttons; the campaign data name them by these names.
enum class ButtonKind : int32_t {
  Empty = 0,
  HudHero = 101,
  HudSuggestedQuests,
  HudDailyQuests,
  HudAllianceHalls,
  HudNews,
  HudCampaign,
  HudRating,
  HudVip,
  HudBank,
  HudSpecialOffer,
  HudBoostsShop,
  HudLadders,
  HudDailyBonus,
  HudSatellites,
  HudMinimap,
  HudSurvey,
  BottomDailyChest = 201,
  BottomMaintenanceChest,
  BottomChatMode,
  BottomOpenChat,
  BottomItems,
  BottomMail,
  BottomKingdom,
  BottomTroops,
  BottomAlliance,
  BottomMenu,
  BottomIncomingAttacks,
  BottomAllianceHelp,
  BottomFreeShield,
  KingdomAllianceHalls = 301,
  KingdomMarkers,
  KingdomWatchTower,
  KingdomGotoLocation,
  KingdomGotoHome,
  KingdomSwitchHudMode,
  KingdomMarches,
  KingdomGarrisons,
  MenuHelp = 401,
  MenuHowTo,
  MenuProfile,
  MenuMarches,
  MenuAcademy,
  MenuForge,
  MenuBlacklist,
  MenuQuests,
  MenuWorkshop,
  MenuAccounts,
  MenuTutorial,
  MenuSettings,
};
ORBISK_ENUM_NAMES(ButtonKind, Empty, HudHero, HudSuggestedQuests, HudDailyQuests, HudAllianceHalls, HudNews,
                  HudCampaign, HudRating, HudVip, HudBank, HudSpecialOffer, HudBoostsShop, HudLadders, HudDailyBonus,
                  HudSatellites, HudMinimap, HudSurvey, BottomDailyChest, BottomMaintenanceChest, BottomChatMode,
                  BottomOpenChat, BottomItems, BottomMail, BottomKingdom, BottomTroops, BottomAlliance, BottomMenu,
                  BottomIncomingAttacks, BottomAllianceHelp, BottomFreeShield, KingdomAllianceHalls, KingdomMarkers,
                  KingdomWatchTower, KingdomGotoLocation, KingdomGotoHome, KingdomSwitchHudMode, KingdomMarches,
                  KingdomGarrisons, MenuHelp, MenuHowTo, MenuProfile, MenuMarches, MenuAcademy, MenuForge,
                  MenuBlacklist, MenuQuests, MenuWorkshop, MenuAccounts, MenuTutorial, MenuSettings)

enum class CityButtonState : int32_t { Active = 0, Inactive = 1 };
ORBISK_ENUM_NAMES(CityButtonState, Active, Inactive)

// What the manager drives on a registered button.
class ICityButton {
 public:
  virtual ~ICityButton() = default;
  virtual ButtonKind Kind() const = 0;
  virtual CityButtonState State() const = 0;
  virtual void SetState(CityButtonState state) = 0;
  virtual void Show() = 0;
};

class CityButtonsManager final : public AClientManager {
 public:
  using Table = std::map<ButtonKind, CityButtonState>;

  CityButtonsManager(const Lifetime& lifetime, CampaignManager& campaign);

  // Follows the campaign's act from now on and applies the current one at once.
  engine::Routine Initialize() override;

  // The button stays registered until `buttonLifetime` ends; it takes its kind's entry at once when there is one.
  void Register(const Lifetime& buttonLifetime, ICityButton& button);

  CityButtonState GetButtonState(ButtonKind kind) const;
  CityButtonState GetButtonState(BuildingType type) const;
  // Applies the state to the kind's buttons and stores it; the listeners are not told.
  void SetButtonState(ButtonKind kind, CityButtonState state);
  // Replaces the whole table and applies it, as an act change does.
  void SetState(Table table);
  const Table& CurrentState() const noexcept { return _currentState; }

  // Called after every rebuild of the table, for as long as both lifetimes last.
  void SubscribeOnStateCaptured(const Lifetime& lifetime, std::function<void()> action);

  // The act's locked buttons: every non-empty name of its descriptor's list; a name that is no kind is warned of.
  void OnCampaignActChanged(const Ref<CampaignActState>& act);

  static ButtonKind BuildingTypeToButtonKind(BuildingType type);

 private:
  void OnStateChanged();

  CampaignManager& _campaign;
  std::map<ButtonKind, std::vector<std::shared_ptr<ICityButton*>>> _registeredButtons;
  Table _currentState;
  ManagerEvent<> _listenersOnCityButtonsManagerStateChanged;
};

}  // namespace orbisk
