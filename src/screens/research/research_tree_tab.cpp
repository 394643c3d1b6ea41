/*
 * Builds and keeps up to date the tree of one research group. Open or Show leads to ActivateCore,
 * which settles the group, subscribes to research changes and then either refreshes the cards in
 * place or rebuilds. A rebuild sorts the descriptors and fills the cards over time, so the card
 * list may be shorter than the descriptor list for a while. Both lists share one order, and a
 * change notice finds its card by the descriptor's position. One effect object is moved to the
 * card of the running research.
 */
#include "screens/research/research_tree_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/layout_rebuilder.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "state/client_research_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"

namespace orbisk {
namespace {

using Self = ResearchTreeTab;

bool Upgrading(const Ref<ResearchInfo>& info) { return info && info->State == ResearchState::ResearchUpgrading; }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<TreeComponent<ResearchTreeCard>>().Field("_effectTemplate", &Self::_effectTemplate);
}

Self::ResearchTreeTab(const ResearchTreeTab& other)
    : TreeComponent<ResearchTreeCard>(other), _effectTemplate(other._effectTemplate) {}

void Self::Open(ResearchVisualGroup category) {
  ResetScrollPosition(true);
  Tab::Open(std::any(category));
}

// The tree is laid out inside the other tab before its cards are placed, so that they find its real width.
void Self::Show(ResearchVisualGroup category) {
  ResetScrollPosition(true);
  // Remembered for ActivateCore, which falls back on it when the activation data hold no group.
  _shown = category;
  Object().SetActive(true);
  if (const auto parent = Object().Parent()) engine::ui::LayoutRebuilder::ForceRebuild(parent);
  Activate(false);
}

void Self::ActivateCore(const std::any& data) {
  const auto* group = std::any_cast<ResearchVisualGroup>(&data);
  if (!group && _shown) group = &*_shown;
  if (!group) return;
  // Copied before the reset below, because the pointer may point into _shown itself. Clearing
  // _shown keeps this choice from being used again by a later activation.
  _category = *group;
  _shown.reset();
  if (auto* window = ParentWindow()) window->SetLocalizedTitle(LocalizationExt::GetLocalizedName(_category));
  // The subscription is bound to this activation, as the callback uses the tab.
  State().ResearchLab().ListenResearchesChange(
      Activation(), [this](const Ref<ResearchInfo>& info) { RenewOnResearchesChange(info); });
  // Hidden first; the refresh or the fill shows it again if the running research belongs to this
  // group.
  HideEffect();
  if (!Refresh()) Rebuild();
}

// Only a whole tree of the shown group is refreshed in place.
bool Self::Refresh() {
  // The first descriptor tells which group the tree was built for, and equal counts tell that no
  // card is still to come.
  if (_researchDescriptors.empty() || _researchDescriptors.front()->VisualGroup != _category || IsFilling() ||
      Cards.size() != _researchDescriptors.size()) {
    return false;
  }
  for (const auto& card : Cards) {
    if (!card) continue;
    card->UpdateState(nullptr);
    CheckOnActiveResearch(*card);
  }
  return true;
}

void Self::Rebuild() {
  for (const auto& line : _connections) {
    if (!line) continue;
    // Switched off before being destroyed, so an old line is out of sight at once.
    line->Object().SetActive(false);
    line->Object().Destroy();
  }
  _connections.clear();
  _connections.reserve(16);
  HideTreeChildren();
  _researchDescriptors =
      Game::HasData() ? Game::Data().GetResearchesByCategory(_category) : std::vector<Ref<ResearchDescriptor>>{};
  // The sort is stable, so researches of one tier keep the order of the game data. Cards are
  // appended as they are filled, and position i must mean the same research in both lists.
  std::ranges::stable_sort(_researchDescriptors, {}, [](const Ref<ResearchDescriptor>& d) { return d->VisualTier; });
  Cards.clear();
  Cards.reserve(_researchDescriptors.size());
  if (!_itemTemplate || !_itemsContainer) return;
  if (!CardsPoolFactory) InitPoolFactory();
  PlaceContainer();
  int tiers = 0;
  // The deepest tier sets the scroll height before any card is placed.
  for (const auto& descriptor : _researchDescriptors) tiers = std::max(tiers, descriptor->VisualTier);
  if (_scrollContent) SetScrollHeight(tiers);
  // Kept by value so that a filling step left from an earlier group can be told apart and skipped.
  const ResearchVisualGroup category = _category;
  FillItemsAsync<ResearchTreeCard, Ref<ResearchDescriptor>>(
      *CardsPoolFactory, _researchDescriptors,
      [this, category](ResearchTreeCard& card, const Ref<ResearchDescriptor>& descriptor) {
        if (category == _category) SetItemWidget(card, descriptor);
      });
}

void Self::SetItemWidget(ResearchTreeCard& card, const Ref<ResearchDescriptor>& descriptor) {
  Cards.push_back(engine::HandleOf(card));
  card.ResearchDescriptor = descriptor;
  PlaceTreeItem(card, descriptor->VisualTier, descriptor->IndexInTier);
  // A pooled card may still hold the line of its former place, and a card without a line must not
  // light that one.
  card.ChainConnectionObject({});
  if (const auto line = AddConnection(card, static_cast<TreeConnectionType>(descriptor->InConnectionType))) {
    card.ChainConnectionObject(line);
    _connections.push_back(line);
  }
  // Needs the descriptor and the line in place, since it may turn the line satisfied.
  card.UpdateState(nullptr);
  CheckOnActiveResearch(card);
}

void Self::CheckOnActiveResearch(ResearchTreeCard& card) {
  const auto& active = State().ResearchLab().ActiveResearch();
  if (!Upgrading(active) || !active->Research || !card.ResearchDescriptor ||
      active->Research->ResearchId.Value() != card.ResearchDescriptor->ResearchId.Value() || !_effectTemplate) {
    return;
  }
  // Cloned on first need and then moved from card to card, so the tab holds a single effect. A
  // card without a target object carries it on its own object.
  if (!_effectObject) _effectObject = engine::SceneCloner::Clone(*_effectTemplate);
  _effectObject->SetParent(card.EffectTargetObject() ? card.EffectTargetObject() : engine::HandleOf(card.Object()));
  _effectObject->SetActive(true);
}

void Self::RenewOnResearchesChange(const Ref<ResearchInfo>& info) {
  if (!info || !info->Research) return;
  const auto found = std::ranges::find_if(_researchDescriptors, [&](const Ref<ResearchDescriptor>& d) {
    return d->ResearchId.Value() == info->Research->ResearchId.Value();
  });
  if (found == _researchDescriptors.end()) return;
  const auto position = static_cast<size_t>(found - _researchDescriptors.begin());
  // While the tree still fills, the card may not exist yet; it reads the player's record when it
  // is placed.
  if (position >= Cards.size() || !Cards[position]) return;
  Cards[position]->UpdateState(info);
  // What this research opens is in the other cards: their lines and highlights follow it at once.
  for (size_t i = 0; i < Cards.size(); ++i) {
    if (i != position && Cards[i]) Cards[i]->UpdateState(nullptr);
  }
  HideEffect();
}

void Self::HideEffect() {
  if (_effectObject) _effectObject->SetActive(false);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResearchTreeTab)
