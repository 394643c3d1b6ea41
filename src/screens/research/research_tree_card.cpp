/*
 * Turns one research descriptor and the player's record of it into the bindable picture, texts,
 * level and highlight of a tree card. The owner sets the descriptor and chains the incoming line
 * first, then calls UpdateState, which stores the level, switches the animation, may light the
 * line and rebinds. The getters read that stored level, so a change of record shows only after
 * UpdateState. Without a descriptor the texts are empty, the highlight is off and a tap does
 * nothing.
 */
#include "screens/research/research_tree_card.h"

#include <algorithm>

#include "core/enum_names.h"
#include "core/string_ex.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirement.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "ui/lists/tree_connection_view.h"
#include "ui/navigation/city_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = ResearchTreeCard;

// Without a time source the requirements are checked at tick zero, so a card can still be
// evaluated.
LocalTicks Now() { return Game::HasTimeSource() ? Game::TimeSource().Now() : LocalTicks(0); }

// Tells whether at least one failed requirement is of type T. The cast looks at the real type
// behind the base pointer, and a null entry simply does not match.
template <class T>
bool AnyFailed(const ValidationResult& result) {
  return std::ranges::any_of(result.FailedRequirements(), [](const RequirementPtr& failed) {
    return dynamic_cast<const T*>(failed.get()) != nullptr;
  });
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Field("_animatedObject", &Self::_animatedObject)
      .Field("_effectTargetObject", &Self::_effectTargetObject)
      .Property("Icon", &Self::Icon)
      .Property("IconName", &Self::IconName)
      .ForCode()
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("SliderLevel", &Self::SliderLevel)
      .ForCode()
      .Property("SliderMaxLevel", &Self::SliderMaxLevel)
      .ForCode()
      .Property("LevelProgress", &Self::LevelProgress)
      .Property("IsEnabled", &Self::IsEnabled)
      .ForCode()
      .Property("IsHighlighted", &Self::IsHighlighted)
      .Action("ShowInformation", &Self::ShowInformation);
}

// The research has no picture of its own: it shows that of the boost it gives, or its group's.
std::string Self::IconName() const {
  if (!ResearchDescriptor) return {};
  const auto icons = WidgetServices::Icons();
  const auto& levels = ResearchDescriptor->Levels;
  // The first boost of the first level stands for the whole research; its name is used only if a
  // sprite loads under it, otherwise the group's name below takes over.
  if (!levels.empty() && levels.front() && !levels.front()->Boosts.empty()) {
    std::string boost = StringEx::ToUnderscore(EnumName(levels.front()->Boosts.front()->Kind));
    if (icons.LoadExternalSprite(boost)) return boost;
  }
  return StringEx::ToUnderscore(EnumName(ResearchDescriptor->VisualGroup));
}

// Falls through to IconName when the research gives boosts or when its own picture does not load.
IconPreloader::Sprite Self::Icon() const {
  const auto icons = WidgetServices::Icons();
  // A research that gives no boost (one that opens troops) has a picture of its own.
  if (ResearchDescriptor && !ResearchDescriptor->Levels.empty() && ResearchDescriptor->Levels.front() &&
      ResearchDescriptor->Levels.front()->Boosts.empty()) {
    if (auto own = icons.LoadIcon(*ResearchDescriptor)) return own;
  }
  return icons.LoadExternalSprite(IconName());
}

std::string Self::Name() const {
  return ResearchDescriptor ? LocalizationExt::GetLocalizedName(ResearchDescriptor) : std::string();
}

std::string Self::Level() const {
  if (!ResearchDescriptor) return {};
  const std::string args[] = {std::to_string(_level), std::to_string(ResearchDescriptor->MaxLevel)};
  return FormatComposite(LocalizationTerms::Get("LevelSlashMax"), args);
}

float Self::SliderMaxLevel() const {
  return ResearchDescriptor ? static_cast<float>(ResearchDescriptor->MaxLevel) : 0.0f;
}

bool Self::IsHighlighted() const {
  if (!ResearchDescriptor || !Game::HasData() || !Game::HasState()) return false;
  const auto& id = ResearchDescriptor->ResearchId.Value();
  // At the maximum there is no next level to highlight: at level 5 of 5, 5 < 6 ends it here.
  if (Game::Data().GetMaxLevel(id) < _level + 1) return false;
  const auto result = Game::Requirements().ValidateResearchRequirement(id, _level + 1, Now());
  // A next level that fails for want of resources still counts as open, while one missing research
  // or building turns the highlight off.
  return result.AreRequirementsSatisfied() ||
         (!AnyFailed<ResearchRequirement>(result) && !AnyFailed<BuildingRequirement>(result));
}

void Self::UpdateState(const Ref<ResearchInfo>& info) {
  if (!ResearchDescriptor || !Game::HasState()) return;
  const auto& id = ResearchDescriptor->ResearchId.Value();
  // A record handed in wins over the stored one, so a change notice is shown as it came.
  const Ref<ResearchInfo> record = info ? info : Game::State().ResearchLab().GetResearch(id);
  _level = record && record->Research ? record->Research->Level : 0;
  // A record in a state other than these two, or no record, leaves the animation as it is.
  if (record && record->State == ResearchState::ResearchUpgrading) StartUpgradeAnimation();
  if (record && record->State == ResearchState::ResearchNormal) StopUpgradeAnimation();
  // The line is only ever switched on here, and by the requirements of level 1, not of the next
  // level. A missing building does not hold it back: only a failed research requirement does.
  // Whoever reuses a line must clear it.
  if (_inConnection && !_inConnection->IsSatisfied() && Game::HasData()) {
    const auto first = Game::Requirements().ValidateResearchRequirement(id, 1, Now());
    if (first.AreRequirementsSatisfied() || !AnyFailed<ResearchRequirement>(first)) _inConnection->SetSatisfied(true);
  }
  // Comes last, since the bound properties read the level stored above.
  RebindAll();
}

void Self::ShowInformation() {
  if (!ResearchDescriptor) return;
  auto id = MakeRef<ResearchId>();
  id->Id = ResearchDescriptor->ResearchId;
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, TabUpgradeData{.id = id, .requirementObjectLevel = -1});
}

void Self::StartUpgradeAnimation() {
  if (_animatedObject) _animatedObject->SetActive(true);
}

void Self::StopUpgradeAnimation() {
  if (_animatedObject) _animatedObject->SetActive(false);
}

std::any Self::GetTutorialValue() const {
  return ResearchDescriptor ? ResearchDescriptor->ResearchId.Value() : std::string();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResearchTreeCard)
