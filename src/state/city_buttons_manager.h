// CityButtonsManager: which of the game's features the campaign has unlocked, as a lock state per button kind. The
// current campaign act lists the kinds it locks; every act change rebuilds the table so that exactly those are
// locked and all others active, and applies it to the registered buttons. Buildings ask the same table before they
// take taps. The campaign tutorial locks single kinds directly (SetButtonState), which tells no listener.
//
// The buttons themselves are screen components above the state; they register through ICityButton and stay
// registered for the manager's life (a button registered later takes its kind's entry at once). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "protocol/forward.h"
#include "state/a_client_manager.h"
#include "state/manager_event.h"

namespace orbisk {

class CampaignManager;

enum class ButtonKind : std::int32_t {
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

enum class CityButtonState : std::int32_t { Active = 0, Inactive = 1 };
ORBISK_ENUM_NAMES(CityButtonState, Active, Inactive)

// A button that takes part in the locks: it shows its kind's state.
class ICityButton {
 public:
  virtual ~ICityButton() = default;
  virtual ButtonKind Kind() const = 0;
  virtual CityButtonState State() const = 0;
  // Stores the state: locked hides (or greys) the button, unlocked after locked shows it.
  virtual void SetState(CityButtonState state) = 0;
  virtual void Show() = 0;
};

class CityButtonsManager final : public AClientManager {
 public:
  using Table = std::map<ButtonKind, CityButtonState>;

  // The campaign must outlive the manager.
  CityButtonsManager(const Lifetime& lifetime, CampaignManager& campaign);

  // Follows the campaign's act changes from now on and applies the current act at once; no request.
  engine::Routine Initialize() override;

  // The button stays registered until `lifetime` ends (its object's existence) or the manager's does.
  void Register(const Lifetime& lifetime, ICityButton& button);
  CityButtonState GetButtonState(ButtonKind kind) const;
  CityButtonState GetButtonState(BuildingType type) const;
  // Applies the state to the kind's buttons and keeps it; no listener is told.
  void SetButtonState(ButtonKind kind, CityButtonState state);
  // Replaces the whole table and applies it, as after an act change.
  void SetState(Table table);
  void SubscribeOnStateCaptured(const Lifetime& lifetime, std::function<void()> action);
  const Table& CurrentState() const noexcept { return _currentState; }

  static ButtonKind BuildingTypeToButtonKind(BuildingType type);

 private:
  void OnCampaignActChanged(const Ref<CampaignActState>& act);
  void OnStateChanged();

  CampaignManager& _campaign;
  std::map<ButtonKind, std::vector<ICityButton*>> _registeredButtons;
  Table _currentState;
  ManagerEvent<> _stateCaptured;
};

}  // namespace orbisk
