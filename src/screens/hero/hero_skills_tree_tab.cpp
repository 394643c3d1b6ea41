/*
 * Fills a tree page with talent cards and keeps them in step with the player's state. ActivateCore
 * builds the tree while Cards is empty; each new card passes through SetItemWidget, which stores
 * it in Cards, gives it its descriptor, place and line, and then calls UpdateState. Later
 * activations go straight to UpdateState on the cards already there. A card's getters read the
 * level and the requirement result that UpdateState cached, so they change only when it runs
 * again. Both the points shown and the tab's marker read the inventory item that TalentRules names
 * for the tree.
 */
#include "screens/hero/hero_skills_tree_tab.h"

#include <algorithm>

#include "core/errors.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "protocol/enum_info.h"
#include "screens/hero/talent_rules.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// The card.

void HeroSkillsTreeCard::Describe(engine::Members<HeroSkillsTreeCard>& members) {
  using Self = HeroSkillsTreeCard;
  members.Property("Icon", &Self::Icon)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("SliderLevel", &Self::SliderLevel)
      .ForCode()
      .Property("SliderMaxLevel", &Self::SliderMaxLevel)
      .ForCode()
      .Property("LevelProgress", &Self::LevelProgress)
      .Property("IsEnabled", &Self::IsEnabled)
      .Property("IsHighlighted", &Self::IsHighlighted)
      .Action("ShowTalentInformation", &Self::ShowTalentInformation);
}

// A card that has no descriptor yet shows no picture; the other getters below have the same guard,
// so a pooled card can be bound before it is filled.
IconPreloader::Sprite HeroSkillsTreeCard::Icon() const {
  return TalentDescriptor ? WidgetServices::Icons().LoadIcon(*TalentDescriptor) : nullptr;
}

std::string HeroSkillsTreeCard::Name() const {
  return TalentDescriptor ? LocalizationExt::GetLocalizedName(TalentDescriptor) : std::string();
}

std::string HeroSkillsTreeCard::Level() const {
  return TalentDescriptor ? Format(LocalizationTerms::Get("LevelSlashMax"), _level, TalentDescriptor->MaxLevel)
                          : std::string();
}

float HeroSkillsTreeCard::SliderMaxLevel() const noexcept {
  return TalentDescriptor ? static_cast<float>(TalentDescriptor->MaxLevel) : 0.0f;
}

// Level 3 of 4 gives 0.75. A maximum of 0, which is also what a card without a descriptor reports,
// gives 0 instead of a division by zero, and a level above the maximum is held at 1.
float HeroSkillsTreeCard::LevelProgress() const {
  return SliderMaxLevel() > 0 ? std::min(SliderLevel() / SliderMaxLevel(), 1.0f) : 0.0f;
}

// Reads only cached values: with no talent missing, level 4 of 5 is lit and level 5 of 5 is not.
// Unspent points play no part here.
bool HeroSkillsTreeCard::IsHighlighted() const {
  return _validationResult && TalentDescriptor && _level < TalentDescriptor->MaxLevel;
}

// Does nothing until the descriptor is set. Level and requirement result are both stored before
// RebindAll, because the bound getters read them; the incoming line, if the card has one, takes
// the same result.
void HeroSkillsTreeCard::UpdateState(const PlayerState& state) {
  if (!TalentDescriptor) return;
  const std::string& id = TalentDescriptor->TalentId.Value();
  _level = state.HeroSkills().GetCurrentTalentLevel(id);
  _validationResult = TalentRules::MissingTalents(id).empty();
  if (_inConnection) _inConnection->SetSatisfied(_validationResult);
  RebindAll();
}

void HeroSkillsTreeCard::ShowTalentInformation() {
  if (TalentDescriptor)
    WidgetServices::OpenTab(WindowId::HeroSkillsUpgrade, 0, std::string(TalentDescriptor->TalentId.Value()));
}

// The tree.

void HeroSkillsTreeTab::Describe(engine::Members<HeroSkillsTreeTab>& members) {
  using Self = HeroSkillsTreeTab;
  // The template names the tree: "Main" or "AgainstInvaders".
  members.Base<TreeComponent<HeroSkillsTreeCard>>()
      .Property(
          "_talentsCategory", [](const Self& self) { return std::string(EnumName(self._talentsCategory)); },
          [](Self& self, const std::string& name) {
            // An unknown name throws while the property is being set, so a misspelt template fails
            // at once instead of showing the default tree.
            const auto group = ParseEnum<HeroTalentVisualGroup>(name);
            if (!group) throw ArgumentError("'" + name + "' is no tree of talents: Main or AgainstInvaders");
            self._talentsCategory = *group;
          })
      .Property("TalentsCategory", &Self::TalentsCategory)
      .ForCode()
      .Property("SkillPoints", &Self::SkillPoints);
}

// The scroll goes back to the top only on this path; ActivateCore leaves the position alone.
void HeroSkillsTreeTab::Open() {
  ResetScrollPosition(true);
  Tab::Open({});
}

std::string HeroSkillsTreeTab::SkillPoints() const {
  return std::to_string(State().Inventory().GetEx(TalentRules::PointsItem(_talentsCategory))->Count);
}

// Read by the tab bar whether or not the tree is shown, so it asks for a game first.
std::uint32_t HeroSkillsTreeTab::GetCompletedNotificationsCount() const {
  if (!Game::HasState()) return 0;
  const auto count = Game::State().Inventory().GetEx(TalentRules::PointsItem(_talentsCategory))->Count;
  // The count is 64 bits wide and the marker 32, so it is capped: 5,000,000,000 points give
  // 4,294,967,295, where a plain cast would wrap to 705,032,704.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX));
}

// A non-empty Cards is the sign that the tree has been built. Emptying it elsewhere would make the
// next activation load the talents and fill the tree anew.
void HeroSkillsTreeTab::ActivateCore(const std::any&) {
  if (!Cards.empty()) {
    for (const auto& card : Cards)
      if (card) card->UpdateState(State());
    RebindAll();
    return;
  }
  _talents = Game::Data().GetTalentDescriptorsByCategory(_talentsCategory);
  Cards.reserve(_talents.size());
  if (!_itemTemplate || !_itemsContainer) return;
  if (!CardsPoolFactory) InitPoolFactory();
  PlaceContainer();
  // The highest VisualTier sets the scroll height, so it is found before the fill starts: talents
  // in tiers 1, 3 and 2 give 3.
  int tiers = 0;
  for (const auto& talent : _talents) tiers = std::max(tiers, talent->VisualTier);
  if (_scrollContent) SetScrollHeight(tiers);
  FillItemsAsync<HeroSkillsTreeCard, Ref<HeroTalentDescriptor>>(
      *CardsPoolFactory, _talents,
      [this](HeroSkillsTreeCard& card, const Ref<HeroTalentDescriptor>& talent) { SetItemWidget(card, talent); });
  MakeBindReadyAndRebindAll();
}

// The order matters: UpdateState returns early without a descriptor and colours only a line that
// is already chained, so both come before it.
void HeroSkillsTreeTab::SetItemWidget(HeroSkillsTreeCard& card, const Ref<HeroTalentDescriptor>& descriptor) {
  Cards.push_back(engine::HandleOf(card));
  card.TalentDescriptor = descriptor;
  PlaceTreeItem(card, descriptor->VisualTier, descriptor->IndexInTier);
  card.ChainConnectionObject(AddConnection(card, static_cast<TreeConnectionType>(descriptor->InConnectionType)));
  card.UpdateState(State());
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HeroSkillsTreeCard)
ORBISK_REGISTER_COMPONENT(orbisk::HeroSkillsTreeTab)
