/*
 * Shows one talent's page with its level, its bonus now and at the next level, the points to spend
 * and the talents still required, and sends the request to raise it. Activation picks the talent
 * from the tab data, reads its level from the player state and then listens for talent and
 * inventory changes. Upgrading changes nothing locally: a talent change with the same id makes the
 * page read its level again and rebind. A page opened from a requirement also remembers the level
 * asked for and closes its window once the talent stands at that level.
 */
#include "screens/hero/hero_skill_upgrade_tab.h"

#include <algorithm>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirement.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/hero/hero_bonuses_tab.h"
#include "screens/hero/talent_rules.h"
#include "services/analytics/analytics.h"
#include "state/client_hero_manager.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Hero_SkillUpgradeTab;

// The names given here are the ones bindings look up, so a renamed property must also be renamed
// in the RaisePropertyChanged calls of ActivateCore.
void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_requirementItemTemplate", &Self::_requirementItemTemplate)
      .Property("Icon", &Self::Icon)
      .Property("Description", &Self::Description)
      .Property("Level", &Self::Level)
      .Property("RequirementsTitle", &Self::RequirementsTitle)
      .Property("UpgradeTitle", &Self::UpgradeTitle)
      .Property("SkillPoints", &Self::SkillPoints)
      .Property("CurrentLevelBonus", &Self::CurrentLevelBonus)
      .Property("NextLevelBonus", &Self::NextLevelBonus)
      .Property("IsEnoughSkillPoint", &Self::IsEnoughSkillPoint)
      .ForCode()
      .Property("IsMaxLevel", &Self::IsMaxLevel)
      .Property("SliderLevel", &Self::SliderLevel)
      .ForCode()
      .Property("SliderMaxLevel", &Self::SliderMaxLevel)
      .ForCode()
      .Property("LevelProgress", &Self::LevelProgress)
      .Property("AreRequirementsSatisfied", &Self::AreRequirementsSatisfied)
      .Property("CanUpgrade", &Self::CanUpgrade)
      .Property("SkillDescriptor", &Self::SkillDescriptor)
      .ForCode()
      .Action("Upgrade", &Self::Upgrade);
}

void Self::Open(const std::string& heroSkillId) { Tab::Open(heroSkillId); }

// The argument's type carries the meaning: a requirement brings a target level with it, while the
// string overload brings only the talent's id.
void Self::Open(const TalentRequirement& talentRequirement) { Tab::Open(talentRequirement); }

IconPreloader::Sprite Self::Icon() const {
  return _skillDescriptor ? WidgetServices::Icons().LoadIcon(*_skillDescriptor) : nullptr;
}

std::string Self::Description() const {
  return _skillDescriptor ? LocalizationExt::GetLocalizedDescription(_skillDescriptor) : std::string();
}

std::string Self::Level() const {
  return _skillDescriptor ? Format(LocalizationTerms::Get("LevelOfMax"), _skillLevel, _skillDescriptor->MaxLevel)
                          : std::string();
}

// Names the level being bought, not the present one: at level 3 the text is formatted with 4. At
// the maximum there is no next level, so it is empty.
std::string Self::RequirementsTitle() const {
  return IsMaxLevel() ? std::string() : Format(LocalizationTerms::Get("UpgradeCondition_Hint2"), _skillLevel + 1);
}

std::string Self::UpgradeTitle() const {
  return IsMaxLevel() ? LocalizationTerms::Get("SkillUpgradedToMax")
                      : Format(LocalizationTerms::Get("SkillUpgradeText"), _skillLevel + 1);
}

// The kind of points depends on the talent's VisualGroup, so two talents can draw on different
// inventory items. Zero without a talent, which also keeps CanUpgrade false.
std::uint64_t Self::Points() const {
  if (!_skillDescriptor) return 0;
  return State().Inventory().GetEx(TalentRules::PointsItem(_skillDescriptor->VisualGroup))->Count;
}

std::string Self::SkillPoints() const { return std::to_string(Points()); }

std::string Self::CurrentLevelBonus() const {
  return _skillDescriptor && !_skillDescriptor->Boosts.empty()
             ? Hero_BonusesTab::GetSimpleBoostValue(*_skillDescriptor, _skillLevel)
             : std::string();
}

// Empty at the maximum level, so no bonus is asked for beyond MaxLevel.
std::string Self::NextLevelBonus() const {
  return _skillDescriptor && !_skillDescriptor->Boosts.empty() && !IsMaxLevel()
             ? Hero_BonusesTab::GetSimpleBoostValue(*_skillDescriptor, _skillLevel + 1)
             : std::string();
}

bool Self::IsEnoughSkillPoint() const { return Points() != 0; }

bool Self::IsMaxLevel() const { return _skillDescriptor && _skillLevel == _skillDescriptor->MaxLevel; }

float Self::SliderMaxLevel() const noexcept {
  return _skillDescriptor ? static_cast<float>(_skillDescriptor->MaxLevel) : 0.0f;
}

// The test on the maximum avoids a division by zero when there is no talent. A slider level of 3
// out of 12 gives 0.25, and a level above the maximum is held at 1.
float Self::LevelProgress() const {
  return SliderMaxLevel() > 0 ? std::min(SliderLevel() / SliderMaxLevel(), 1.0f) : 0.0f;
}

bool Self::CanUpgrade() const { return IsEnoughSkillPoint() && AreRequirementsSatisfied() && !IsMaxLevel(); }

// A page's data names the talent, or is the requirement that led here; anything else stops the activation.
void Self::ActivateCore(const std::any& data) {
  // The pointer form of any_cast gives null on another type instead of throwing, so the two
  // accepted types can be tried in turn. The match is exact: a string literal stored as const
  // char* would not pass as std::string.
  if (const auto* requirement = std::any_cast<TalentRequirement>(&data)) {
    _skillDescriptor = Game::Data().GetDescriptorForTalent(requirement->TalentId);
    _skillRequirementLevel = requirement->Level;
  } else {
    const auto* id = std::any_cast<std::string>(&data);
    if (!id) throw ArgumentError("The talent page opens on a talent id or a talent requirement");
    _skillDescriptor = Game::Data().GetDescriptorForTalent(*id);
    // No target level: -1 keeps the closing test in UpdateAndRebind from applying to a page opened
    // by id, and clears a target left by an earlier activation.
    _skillRequirementLevel = -1;
  }
  // Needs the descriptor and the target level set above, since it reads both.
  UpdateAndRebind();
  if (GenericWindow* window = ParentWindow())
    window->SetLocalizedTitle(LocalizationExt::GetLocalizedName(_skillDescriptor));
  State().HeroSkills().ListenResearchesChange(
      Activation(), [this](const Ref<HeroTalentWithLevel>& talent) { UpdateInfoOnTalentChanged(talent); });
  // The points come and go with the inventory: the button follows them.
  State().Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>&) {
    RaisePropertyChanged("SkillPoints");
    RaisePropertyChanged("IsEnoughSkillPoint");
    RaisePropertyChanged("CanUpgrade");
  });
}

void Self::UpdateAndRebind() {
  // The level is read afresh from the state on each call, not counted up here.
  _skillLevel = State().HeroSkills().GetCurrentTalentLevel(_skillDescriptor->TalentId.Value());
  // The target is reached: opened for level 5 with the talent at 4, the page stays, and the change
  // to 5 closes its window without a rebind.
  if (_skillLevel == _skillRequirementLevel) {
    if (GenericWindow* window = ParentWindow()) window->CloseSelf();
    return;
  }
  // Comes before the rebind because CanUpgrade and AreRequirementsSatisfied read the flag it sets.
  ShowRequirements();
  MakeBindReadyAndRebindAll();
}

void Self::ShowRequirements() {
  const auto missing = TalentRules::MissingTalents(_skillDescriptor->TalentId.Value());
  // Set before the early return below, so the upgrade button has its answer even when the layout
  // has no row template or container.
  _areRequirementsSatisfied = missing.empty();
  if (_areRequirementsSatisfied || !_requirementItemTemplate || !_itemsContainer) return;
  RefillItems<GenericBindableWidget, std::shared_ptr<const TalentRequirement>>(
      _requirementItemTemplate, missing,
      [this](GenericBindableWidget& row, const std::shared_ptr<const TalentRequirement>& requirement) {
        SetRequirementsWidget(row, *requirement);
      });
}

void Self::SetRequirementsWidget(GenericBindableWidget& row, const TalentRequirement& requirement) {
  const auto descriptor = Game::Data().GetDescriptorForTalent(requirement.TalentId);
  const auto icon = WidgetServices::Icons().LoadIcon(*descriptor);
  row.SetValue("Icon", icon ? icon->Name() : std::string());
  row.SetValue("Level", Format(LocalizationTerms::Get("LevelWithNum"), requirement.Level));
  row.SetValue("Name", LocalizationExt::GetLocalizedName(descriptor));
  // The requirement is captured by value because the list it comes from is local to
  // ShowRequirements and is gone by the time of a tap. As tab data it takes the requirement branch
  // of ActivateCore.
  row.click = [requirement] { WidgetServices::OpenTab(WindowId::HeroSkillsUpgrade, 0, requirement); };
  row.MakeBindReadyAndRebindAll();
}

void Self::UpdateInfoOnTalentChanged(const Ref<HeroTalentWithLevel>& talent) {
  if (talent && _skillDescriptor && talent->TalentId.Value() == _skillDescriptor->TalentId.Value()) UpdateAndRebind();
}

// The new level comes back as the talent's change; the reply is not read.
void Self::Upgrade() {
  if (!_skillDescriptor) return;
  const auto& hero = State().Hero().HeroInfo();
  // Logged with the level before the upgrade, and before the client is looked up, so an attempt
  // without a client is logged too. The hero's level is given as 0 while there is no hero.
  Analytics::LogSkillUpgrade(_skillDescriptor->TalentId.Value(), _skillLevel, _skillDescriptor->MaxLevel,
                             hero ? hero->Level : 0);
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<TalentId>();
  request->Id = _skillDescriptor->TalentId.Value();
  rpc->MasterTalent(request);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Hero_SkillUpgradeTab)
