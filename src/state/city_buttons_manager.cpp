/*
 * Turns the current act's list of locked buttons into a table and applies it to the registered
 * buttons. An act change builds a new table, replaces the old one whole, sets the buttons and then
 * tells the listeners. A kind missing from the table counts as Active, so the table needs to hold
 * only the exceptions.
 */
#include "state/city_buttons_manager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/catch.h"
#include "core/log.h"
#include "core/text_format.h"
#include "state/campaign_manager.h"

namespace orbisk {

namespace {

// Several buildings share a kind, so locking MenuMarches locks the hospital, the barracks and the
// staff building together.
constexpr std::array<std::pair<BuildingType, ButtonKind>, 9> kBuildingKinds{{
    {BuildingType::StoreHouse, ButtonKind::KingdomWatchTower},
    {BuildingType::Hospital, ButtonKind::MenuMarches},
    {BuildingType::Barracks, ButtonKind::MenuMarches},
    {BuildingType::Staff, ButtonKind::MenuMarches},
    {BuildingType::HeroHouse, ButtonKind::HudHero},
    {BuildingType::Academy, ButtonKind::MenuAcademy},
    {BuildingType::Citadel, ButtonKind::MenuProfile},
    {BuildingType::Walls, ButtonKind::KingdomWatchTower},
    {BuildingType::WatchTower, ButtonKind::KingdomWatchTower},
}};

}  // namespace

CityButtonsManager::CityButtonsManager(const Lifetime& lifetime, CampaignManager& campaign)
    : AClientManager(lifetime),
      _campaign(campaign),
      _listenersOnCityButtonsManagerStateChanged(
          lifetime, "Exception while firing event CityButtonsManager->OnStateChanged: {0}") {}

engine::Routine CityButtonsManager::Initialize() {
  _campaign.SubscribeOnActChanged(ManagerLifetime(),
                                  [this](const Ref<CampaignActState>& act) { OnCampaignActChanged(act); });
  // The campaign's own start-up fires no event, so the act it stored has to be read here;
  // subscribing alone would leave the table empty until the next act push.
  OnCampaignActChanged(_campaign.CurrentAct());
  co_return;
}

void CityButtonsManager::Register(const Lifetime& buttonLifetime, ICityButton& button) {
  // This cell is shared by the list and the removal action below. Setting it to null tells a loop
  // that is running over a copied list that the button has gone.
  auto entry = std::make_shared<ICityButton*>(&button);
  const ButtonKind kind = button.Kind();
  // The intersection ends with whichever lifetime ends first, so the entry does not outlast the
  // button or the manager.
  const Lifetime scope = Lifetimes::CreateIntersection({ManagerLifetime(), buttonLifetime}).Lifetime();
  scope.AddBracket([&] { _registeredButtons[kind].push_back(entry); },
                   [this, kind, entry] {
                     *entry = nullptr;
                     if (auto found = _registeredButtons.find(kind); found != _registeredButtons.end()) {
                       // Compares the shared cells and not the buttons, so only this registration
                       // is removed.
                       std::erase(found->second, entry);
                     }
                   });
  // Without an entry the button keeps the state it came with; it is not set to Active here.
  if (auto state = _currentState.find(kind); state != _currentState.end()) button.SetState(state->second);
}

CityButtonState CityButtonsManager::GetButtonState(ButtonKind kind) const {
  auto found = _currentState.find(kind);
  return found == _currentState.end() ? CityButtonState::Active : found->second;
}

// A building without a kind asks for Empty, which is Active unless the table has an entry for
// Empty itself.
CityButtonState CityButtonsManager::GetButtonState(BuildingType type) const {
  return GetButtonState(BuildingTypeToButtonKind(type));
}

void CityButtonsManager::SetButtonState(ButtonKind kind, CityButtonState state) {
  if (auto found = _registeredButtons.find(kind); found != _registeredButtons.end()) {
    // Runs over a copy, so a button that unregisters during SetState does not invalidate the loop.
    for (const auto& entry : std::vector(found->second)) {
      if (*entry) (*entry)->SetState(state);
    }
  }
  // The entry lasts until the next whole table replaces it, which happens at the next act change
  // with a descriptor.
  _currentState.insert_or_assign(kind, state);
}

void CityButtonsManager::SetState(Table table) {
  _currentState = std::move(table);
  OnStateChanged();
}

void CityButtonsManager::SubscribeOnStateCaptured(const Lifetime& lifetime, std::function<void()> action) {
  _listenersOnCityButtonsManagerStateChanged.Subscribe(lifetime, [action = std::move(action)] { action(); });
}

void CityButtonsManager::OnCampaignActChanged(const Ref<CampaignActState>& act) {
  // An act without a descriptor leaves the former locks in place, whereas a descriptor with an
  // empty list unlocks everything.
  if (!act || !act->Descriptor) return;
  Table table;
  for (const std::string& name : act->Descriptor->UnlockButtons) {
    if (name.empty()) continue;
    if (auto kind = ParseEnum<ButtonKind>(name)) {
      // A name listed twice still makes one entry.
      table.insert_or_assign(*kind, CityButtonState::Inactive);
    } else {
      Log::Warning(
          Format("Exception: Can't find ButtonKind {0} : {1}", name, std::string("the name is no ButtonKind")));
    }
  }
  SetState(std::move(table));
}

ButtonKind CityButtonsManager::BuildingTypeToButtonKind(BuildingType type) {
  auto found = std::ranges::find(kBuildingKinds, type, &std::pair<BuildingType, ButtonKind>::first);
  return found == kBuildingKinds.end() ? ButtonKind::Empty : found->second;
}

void CityButtonsManager::OnStateChanged() {
  for (auto& [kind, buttons] : _registeredButtons) {
    const auto entry = _currentState.find(kind);
    for (const auto& button : std::vector(buttons)) {
      if (!*button) continue;
      if (entry != _currentState.end()) {
        (*button)->SetState(entry->second);
      } else {
        // Must be read before the state is overwritten. Show is then called only for buttons that
        // were locked, not for every active button at each act change.
        const bool wasLocked = (*button)->State() != CityButtonState::Active;
        (*button)->SetState(CityButtonState::Active);
        if (wasLocked) (*button)->Show();
      }
    }
  }
  // Fired last, so listeners find the table and the buttons already in agreement.
  _listenersOnCityButtonsManagerStateChanged.Fire();
}

}  // namespace orbisk
