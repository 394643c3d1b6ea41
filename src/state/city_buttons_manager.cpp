#include "state/city_buttons_manager.h"

#include <algorithm>

#include "core/log.h"
#include "protocol/messages.h"
#include "state/campaign_manager.h"

namespace orbisk {

CityButtonsManager::CityButtonsManager(const Lifetime& lifetime, CampaignManager& campaign)
    : AClientManager(lifetime),
      _campaign(campaign),
      _stateCaptured(lifetime, "Exception while firing event CityButtonsManager->OnStateChanged: {0}") {}

engine::Routine CityButtonsManager::Initialize() {
  _campaign.SubscribeOnActChanged(ManagerLifetime(),
                                  [this](const Ref<CampaignActState>& act) { OnCampaignActChanged(act); });
  OnCampaignActChanged(_campaign.CurrentAct());
  co_return;
}

void CityButtonsManager::Register(const Lifetime& lifetime, ICityButton& button) {
  if (ManagerLifetime().IsTerminated() || lifetime.IsTerminated()) return;
  const ButtonKind kind = button.Kind();
  ICityButton* entry = &button;
  Lifetimes::CreateIntersection({ManagerLifetime(), lifetime})
      .Lifetime()
      .AddBracket([&] { _registeredButtons[kind].push_back(entry); },
                  [this, kind, entry] { std::erase(_registeredButtons[kind], entry); });
  if (const auto found = _currentState.find(kind); found != _currentState.end()) button.SetState(found->second);
}

CityButtonState CityButtonsManager::GetButtonState(ButtonKind kind) const {
  const auto found = _currentState.find(kind);
  return found == _currentState.end() ? CityButtonState::Active : found->second;
}

CityButtonState CityButtonsManager::GetButtonState(BuildingType type) const {
  return GetButtonState(BuildingTypeToButtonKind(type));
}

void CityButtonsManager::SetButtonState(ButtonKind kind, CityButtonState state) {
  if (const auto found = _registeredButtons.find(kind); found != _registeredButtons.end()) {
    for (ICityButton* button : std::vector(found->second)) button->SetState(state);
  }
  _currentState[kind] = state;
}

void CityButtonsManager::SetState(Table table) {
  _currentState = std::move(table);
  OnStateChanged();
}

void CityButtonsManager::SubscribeOnStateCaptured(const Lifetime& lifetime, std::function<void()> action) {
  _stateCaptured.Subscribe(lifetime, std::move(action));
}

ButtonKind CityButtonsManager::BuildingTypeToButtonKind(BuildingType type) {
  switch (type) {
    case BuildingType::StoreHouse:
    case BuildingType::Walls:
    case BuildingType::WatchTower: return ButtonKind::KingdomWatchTower;
    case BuildingType::Hospital:
    case BuildingType::Barracks:
    case BuildingType::Staff: return ButtonKind::MenuMarches;
    case BuildingType::HeroHouse: return ButtonKind::HudHero;
    case BuildingType::Academy: return ButtonKind::MenuAcademy;
    case BuildingType::Citadel: return ButtonKind::MenuProfile;
    default: return ButtonKind::Empty;
  }
}

void CityButtonsManager::OnCampaignActChanged(const Ref<CampaignActState>& act) {
  if (!act || !act->Descriptor) return;
  Table table;
  for (const auto& name : act->Descriptor->UnlockButtons) {
    if (name.empty()) continue;
    if (const auto kind = ParseEnum<ButtonKind>(name)) {
      table[*kind] = CityButtonState::Inactive;
    } else {
      Log::Format(LogType::Warning, "Exception: Can't find ButtonKind {0} : {1}",
                  {name, "Requested value '" + name + "' was not found."});
    }
  }
  SetState(std::move(table));
}

void CityButtonsManager::OnStateChanged() {
  for (const auto& [kind, buttons] : _registeredButtons) {
    const auto entry = _currentState.find(kind);
    for (ICityButton* button : std::vector(buttons)) {
      if (entry != _currentState.end()) {
        button->SetState(entry->second);
      } else {
        const bool wasLocked = button->State() != CityButtonState::Active;
        button->SetState(CityButtonState::Active);
        if (wasLocked) button->Show();
      }
    }
  }
  _stateCaptured.Fire();
}

}  // namespace orbisk
