/*
 * Turns cached kingdom map cells, game data and the player's state into the texts, pictures, lists
 * and buttons of the monster and NPC screens. Each component publishes names in Describe, and the
 * methods behind them mostly compute on read, so a change of state shows only after RebindAll or
 * RaisePropertyChanged. Init or Show receives a location and must store it before binding, because
 * the properties start from it. Later changes come back through subscriptions tied to a lifetime,
 * and these run the component's update method again. An attack goes from the button through Hit to
 * the player's marches, or to the popup of missing energy when the hero cannot pay.
 */
#include "screens/kingdom/monster_screens.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "assets/resources/resource_services.h"
#include "core/errors.h"
#include "core/text_format.h"
#include "core/time_between.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/march_prerequisites_validator.h"
#include "gamedata/messages/essential_cell_object.h"
#include "gamedata/messages/speed_containers.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "screens/kingdom/kingdom_screens.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/campaign_manager.h"
#include "state/client_boosts_bag.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/client_research_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_info_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/generic_item_hint.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/panel.h"

namespace orbisk {

namespace {

using T = KingdomCellObjectType;

// Gives null for a missing cell or before the game data are loaded, so callers need only one null
// check for both cases.
Ref<MonsterDescriptor> DescriptorOf(const KingdomCellObjectRpc* object) {
  if (!object || !Game::HasData()) return nullptr;
  return Game::Data().GetMonsterDescriptor(object->MonsterKindId, object->ObjectLevel);
}

// A null descriptor gives an empty collection, which is what turns HasLoot false. The elements are
// std::string, and the row setup methods cast to exactly that type; another element type here
// would leave the cards unfilled.
Collection ItemsOf(const Ref<MonsterDescriptor>& descriptor) {
  std::vector<std::string> items;
  if (descriptor) items.assign(descriptor->MaterialsToShow.begin(), descriptor->MaterialsToShow.end());
  return Collection::Of(items);
}

// Fills a card only when its row is new, so a row that is bound again keeps the card it has. A
// wrong element type or a row without the widget is skipped silently.
void SetupItemRow(const CollectionRow& row) {
  const auto* id = std::any_cast<std::string>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : engine::Handle<GenericItemWidget>{};
  if (!row.isNew || !id || !card) return;
  card->Init(ItemId(*id));
  card->MakeBindReadyAndRebindAll();
}

std::int64_t NowTicks() { return Game::HasTimeSource() ? Game::TimeSource().Now().Ticks() : 0; }

}  // namespace

// ---- The large description.

void MonsterBigDescription::Describe(engine::Members<MonsterBigDescription>& members) {
  // ShowImageBig is the exact opposite of ShowAnimation, so one of the two pictures is shown at a
  // time and both names have to be raised together.
  members.Base<MapObjectDescription>()
      .Field("_previewContent", &MonsterBigDescription::_previewContent)
      .Property("LocationName", &MonsterBigDescription::LocationName)
      .Property("BackgroundBig", &MonsterBigDescription::BackgroundBig)
      .ForCode()
      .Property("ShowAnimation", &MonsterBigDescription::ShowAnimation)
      .ForCode()
      .Property("ShowImageBig", [](const MonsterBigDescription& self) { return !self.ShowAnimation(); });
}

// Reads the cell from the cache again on each call. Only a monster gets a preview; the rebind runs
// in either case, so the name and background follow the new cell, or its absence.
void MonsterBigDescription::UpdateState() {
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  if (_cellObj && _cellObj->ObjectType == static_cast<std::int32_t>(T::Monster)) InstantiateAnimation(*_cellObj);
  RebindAll();
}

// A loaded template is not enough: the figure must also still hang under _previewContent. A figure
// that was detached or destroyed therefore brings the large picture back.
bool MonsterBigDescription::ShowAnimation() const {
  return _skeletalTemplate && _skeletalTemplate->IsReady() && _skeletalAnimation && _previewContent &&
         _skeletalAnimation->Parent() == _previewContent;
}

void MonsterBigDescription::RaiseShowAnimation() {
  RaisePropertyChanged("ShowAnimation");
  RaisePropertyChanged("ShowImageBig");
}

// The result is the figure's vertical anchored position. With a rectangle of 100 and a figure of
// 150, k is 1 and the offset -50; with 200 and 100, k is 0.6 and the offset 60; equal heights give
// 0.
float MonsterBigDescription::PreviewOffset(float rectangleHeight, float figureHeight) {
  const float k = rectangleHeight < figureHeight ? 1.0f : 0.6f;
  return k * (rectangleHeight - figureHeight);
}

// Swaps the preview for the one of this monster's template. The figure appears at once when the
// template is ready, otherwise from the load callback, and until then ShowAnimation stays false.
void MonsterBigDescription::InstantiateAnimation(const KingdomCellObjectRpc& object) {
  auto* resources = assets::ResourceServices::Of(Stage()).provider;
  const Lifetime* lifetime = BlockLifetime();
  if (!resources || !_previewContent || !lifetime || lifetime->IsTerminated() || !Game::HasData()) return;
  auto& handle = KingdomCellObjectClientEx::GetMonsterSkeletalTemplate(*resources, Game::Data(), object);
  // The same template with a figure already in place needs no new copy, so repeated updates of one
  // cell do not restart the preview. The child count matters because a template may be chosen
  // while its figure is not there yet.
  if (_skeletalTemplate && _skeletalTemplate->Name() == handle.Name() && _previewContent->ChildCount() > 0) {
    RaiseShowAnimation();
    return;
  }
  // Detaching a child before destroying it lowers ChildCount in the same pass, so the loop ends
  // without depending on when Destroy takes effect.
  while (_previewContent->ChildCount() > 0) {
    auto child = _previewContent->Child(0);
    child->SetParent({});
    child->Destroy();
  }
  _skeletalAnimation = {};
  // Must be set before the figure is built or the load is awaited: ShowAnimation reads it, and the
  // load callback compares against it.
  _skeletalTemplate = &handle;
  handle.DoNotUnload = true;
  if (handle.IsReady()) {
    OnViewResult(handle);
  } else {
    handle.SubscribeOnLoaded(*lifetime, [this, &handle] {
      // The player may have moved on to another monster while this template was loading. The
      // pointer then names a different template, and the late result is dropped instead of putting
      // the wrong figure into the preview.
      if (_skeletalTemplate == &handle) OnViewResult(handle);
    });
  }
  // Paired with the Release below, with this object as the key for both. A template replaced by
  // another stays retained until the block's lifetime ends, not just until the swap.
  handle.Retain(this);
  // The handle is captured by reference and belongs to its owner, so the owner's lifetime is
  // captured as well. If that has ended first, the handle may be gone and must not be touched.
  lifetime->AddAction([&handle, self = this, owner = handle.Owner()] {
    if (!owner.IsTerminated()) handle.Release(self);
  });
  // Needed even when nothing is loaded yet: the old figure has just been removed, so the large
  // picture has to take its place now.
  RaiseShowAnimation();
}

// Builds the figure from a loaded template, called either directly by InstantiateAnimation or
// later by its load callback. If the template holds no object or the copy fails,
// _skeletalAnimation stays empty and the large picture remains.
void MonsterBigDescription::OnViewResult(assets::AsyncTemplate& handle) {
  const auto& pool = handle.Template();
  if (!pool || !_previewContent) return;
  auto copy = pool->Instantiate(_previewContent);
  if (!copy) return;
  // The figure: its picture is the monster's large one, fully opaque; the popup's group fades it with the rest.
  _skeletalAnimation = engine::HandleOf(copy->Object());
  auto& figure = _skeletalAnimation->Transform();
  // The horizontal position comes from the template and is kept; only the vertical one is
  // replaced, computed from the heights of the rectangle and the figure.
  const Vector2 at = figure.AnchoredPosition();
  figure.SetAnchoredPosition(
      {at.x, PreviewOffset(_previewContent->Transform().LocalRect().height, figure.SizeDelta().y)});
  _skeletalAnimation->SetActive(true);
  if (auto icon = _skeletalAnimation->GetComponent<Icon>()) {
    icon->SetPicture(ImageBig());
    icon->SetColor(icon->GetColor().WithAlpha(1));
  }
  // ShowAnimation can turn true only now, after the figure has been parented and stored, so the
  // bindings are told last.
  RaiseShowAnimation();
}

std::string MonsterBigDescription::LocationName() const {
  return _cellObj && Game::HasData() ? KingdomCellObjectClientEx::GetName(Game::Data(), _cellObj.Get()) : std::string();
}

// _cellObj is dereferenced without a check of its own, so HasDetailInfo() has to be tested first
// and must imply that the cell is present.
IconPreloader::Sprite MonsterBigDescription::BackgroundBig() const {
  if (!HasDetailInfo() || !Game::HasData()) return {};
  return KingdomCellObjectClientEx::GetBigBackground(WidgetServices::Icons(), Game::Data(), *_cellObj);
}

// ---- A camp's loot.

void MonsterCampLootInfo::Describe(engine::Members<MonsterCampLootInfo>& members) {
  members.Base<IMapObjectContent>()
      .Field("_hintTemplate", &MonsterCampLootInfo::_hintTemplate)
      .Property("Loot", &MonsterCampLootInfo::Loot)
      .Property("HasLoot", [](const MonsterCampLootInfo& self) { return !self.Loot().IsEmpty(); })
      .Action("SetupLoot", &MonsterCampLootInfo::SetupLoot);
}

// The location is stored before binding because Loot reads it as soon as the properties are bound.
void MonsterCampLootInfo::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  Restart(lifetime);
  _location = MakeRef<KingdomLocation>(location);
  MakeBindReadyAndRebindAll();
}

// Looks the cell up on every read instead of keeping a descriptor. A cell that is not in the cache
// gives an empty list, and so HasLoot is false.
Collection MonsterCampLootInfo::Loot() const {
  return ItemsOf(_location ? DescriptorOf(KingdomScreens::GetCellData(*_location).Get()) : nullptr);
}

// Does the work of SetupItemRow and adds the tap. The test for a new row also keeps a card that is
// bound again from collecting a second click handler.
void MonsterCampLootInfo::SetupLoot(const CollectionRow& row) {
  const auto* id = std::any_cast<std::string>(&row.element);
  auto card = row.row ? row.row->GetComponent<GenericItemWidget>() : engine::Handle<GenericItemWidget>{};
  if (!row.isNew || !id || !card) return;
  card->Init(ItemId(*id));
  const ItemId item(*id);
  const auto object = engine::HandleOf(card->Object());
  // The item and the card's handle are captured by value, since the row is gone by the time of the
  // tap. The handle is tested in the callback because the card may have been destroyed meanwhile.
  card->AddClick(Existence(), [this, object, item] {
    if (!_hintTemplate || !object) return;
    auto hint = engine::SceneCloner::Clone(_hintTemplate->Object(), object);
    if (auto bubble = hint->GetComponent<GenericItemHint>()) bubble->Show(item, object, 1.0f);
  });
  card->MakeBindReadyAndRebindAll();
}

// ---- Restrictions.

void RestrictionsInfo::Describe(engine::Members<RestrictionsInfo>& members) {
  members.Base<IMapObjectContent>()
      .Field("restrictionItem", &RestrictionsInfo::restrictionItem)
      .Field("restrictionsContainer", &RestrictionsInfo::restrictionsContainer);
}

// Throws away the old rows and clones one row per pair from GetRestrictions, in its order. The
// outcome is copied into each row, so a changed condition shows only after another call.
void RestrictionsInfo::UpdateRestrictions() {
  for (auto& row : _rows) {
    if (!row) continue;
    // Hides the row at once, so that it is not seen beside the new ones should its destruction
    // come later.
    row->SetActive(false);
    row->Destroy();
  }
  _rows.clear();
  if (restrictionItem && restrictionsContainer) {
    // The template serves only as a pattern and is kept hidden. Its clones are therefore switched
    // on explicitly below.
    restrictionItem->Object().SetActive(false);
    for (const auto& [stem, fulfilled] : GetRestrictions()) {
      auto copy = engine::SceneCloner::Clone(restrictionItem->Object(), restrictionsContainer);
      copy->SetActive(true);
      copy->GetComponent<RestrictionItem>()->Init(stem + "_caption", [fulfilled] { return fulfilled; });
      _rows.push_back(copy);
    }
  }
  RebindAll();
}

void MonsterRestrictionsInfo::Describe(engine::Members<MonsterRestrictionsInfo>& members) {
  members.Base<RestrictionsInfo>()
      .Property("HaveRestrictions", &MonsterRestrictionsInfo::HaveRestrictions)
      .Property("ShowAllRestrictions", &MonsterRestrictionsInfo::ShowAllRestrictions)
      .Property("HaveKnowledge", &MonsterRestrictionsInfo::HaveKnowledge)
      .ForCode()
      .Property("CanUpgradeKnowledge",
                [](const MonsterRestrictionsInfo& self) { return self.HaveKnowledge() && self.KnowsResearch(); })
      .Property("RestrictionCaption", &MonsterRestrictionsInfo::RestrictionCaption)
      .Property("RestrictionDescription", &MonsterRestrictionsInfo::RestrictionDescription)
      .Action("UpgradeKnowledge", &MonsterRestrictionsInfo::UpgradeKnowledge);
}

// Order matters here: the location has to be stored before UpdateOnDataChanged judges it, and the
// first verdict has to exist before the properties are bound. The subscriptions hang on the
// lifetime that Restart returns.
void MonsterRestrictionsInfo::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  const auto& own = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  Subscribe(own);
  UpdateOnDataChanged();
  // The baseline for the march callback, which ignores changes that leave the number of marches
  // equal to this one.
  if (auto* map = KingdomScreens::Map()) _selfMarches = map->UserMarches().Count();
  MakeBindReadyAndRebindAll();
}

// Listens to the three inputs of the verdict that can change while the screen is open: the
// player's marches, the research and the hero.
void MonsterRestrictionsInfo::Subscribe(const Lifetime& lifetime) {
  if (auto* map = KingdomScreens::Map()) {
    map->UserMarches().SubscribeOnChanged(lifetime, [this](const Ref<MarchInfo>&) {
      auto* current = KingdomScreens::Map();
      // The validator is given only the number of marches, so a march that merely changes its
      // state cannot alter the verdict. With 2 marches before and after, nothing is recomputed;
      // with 3, it is. The map is fetched again because it may be gone by the time of the call.
      if (!current || current->UserMarches().Count() == _selfMarches) return;
      _selfMarches = current->UserMarches().Count();
      UpdateOnDataChanged();
    });
  }
  State().ResearchLab().ListenResearchesChange(lifetime, [this](const Ref<ResearchInfo>& research) {
    // Other research states are passed over, so the verdict is recomputed only when a research is
    // reported in the ResearchNormal state.
    if (research && research->State == ResearchState::ResearchNormal) UpdateOnDataChanged();
  });
  State().Hero().ListenHeroChange(lifetime, [this](const auto&) { UpdateOnDataChanged(); });
}

// Asks the validator for a new verdict and prepares what its display needs. If the level is the
// sole failure, the unlocking research is looked up; with two or more failures the rows are
// rebuilt; a single failure of another kind needs only the caption and description. Both results
// are cleared first, so a monster that has vanished leaves no old verdict behind.
void MonsterRestrictionsInfo::UpdateOnDataChanged() {
  _marchPrerequisites = nullptr;
  _failedPrerequestResearch = nullptr;
  const auto object = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  auto* map = KingdomScreens::Map();
  // Without a monster in the cache there is nothing to judge: no restriction is shown.
  if (object && map) {
    const EssentialCellObject<KingdomCellObjectRpc> target(*object);
    _marchPrerequisites = MarchPrerequisitesValidator::ValidateHeroOnMonsterAttackPrerequisites(
        target, State().Hero(), State().BoostsBag(), static_cast<std::int32_t>(map->UserMarches().Count()));
    if (HaveKnowledge()) {
      if (const auto research = Game::Data().GetResearchIdForMonsterUnlock(object->ObjectLevel)) {
        try {
          _failedPrerequestResearch = Game::Data().GetDescriptorForResearch(*research);
        } catch (const KeyNotFoundError&) {
          // Game data without this research are tolerated: the restriction is still shown, but
          // CanUpgradeKnowledge is false and the description gets an empty research name.
          _failedPrerequestResearch = nullptr;
        }
      }
    } else if (ShowAllRestrictions()) {
      UpdateRestrictions();
    }
  }
  RebindAll();
}

// Lists the failed conditions only, so each pair carries false. Before a verdict exists the list
// is empty.
std::vector<std::pair<std::string, bool>> MonsterRestrictionsInfo::GetRestrictions() const {
  std::vector<std::pair<std::string, bool>> list;
  if (!_marchPrerequisites) return list;
  for (const auto failed : _marchPrerequisites->FailedPrerequisitesID)
    list.emplace_back(std::string(EnumName(failed)), false);
  return list;
}

bool MonsterRestrictionsInfo::HaveRestrictions() const { return Failed(); }
// Two or more failures are needed. This excludes HaveKnowledge, which demands exactly one, so the
// list and the research hint never show together.
bool MonsterRestrictionsInfo::ShowAllRestrictions() const {
  return Failed() && _marchPrerequisites->FailedPrerequisitesID.size() > 1;
}
bool MonsterRestrictionsInfo::HaveKnowledge() const {
  return Failed() && _marchPrerequisites->FailedPrerequisitesID.size() == 1 &&
         _marchPrerequisites->FailedPrerequisitesID.front() == FailedMarchPrerequisitesId::MonsterLevelTooHigh;
}

// One failure gets its own caption, built from its enum name and "_caption"; several share a
// general heading, since the rows then carry the single captions.
std::string MonsterRestrictionsInfo::RestrictionCaption() const {
  if (!Failed() || _marchPrerequisites->FailedPrerequisitesID.empty()) return {};
  if (ShowAllRestrictions()) return LocalizationTerms::Get("monster_attack_restrictions");
  return LocalizationTerms::Get(std::string(EnumName(_marchPrerequisites->FailedPrerequisitesID.front())) + "_caption");
}

// Has text only for exactly one failure on a cell that is still cached. For a monster of too high
// a level the term is a pattern, filled with the name of the research that unlocks it.
std::string MonsterRestrictionsInfo::RestrictionDescription() const {
  if (!_location || !KingdomScreens::ContainsCellData(*_location) || !Failed() || ShowAllRestrictions() ||
      _marchPrerequisites->FailedPrerequisitesID.empty())
    return {};
  const std::string key = std::string(EnumName(_marchPrerequisites->FailedPrerequisitesID.front())) + "_description";
  if (HaveKnowledge())
    return Format(LocalizationTerms::Get(key),
                  _failedPrerequestResearch ? LocalizationExt::GetLocalizedName(_failedPrerequestResearch) : "");
  return LocalizationTerms::Get(key);
}

// Does nothing unless UpdateOnDataChanged found a research, the same condition that
// CanUpgradeKnowledge adds to HaveKnowledge.
void MonsterRestrictionsInfo::UpgradeKnowledge() {
  if (!_failedPrerequestResearch) return;
  auto research = MakeRef<ResearchId>();
  research->Id = _failedPrerequestResearch->ResearchId;
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0,
                          TabUpgradeData{.id = research, .requirementObjectLevel = -1});
}

// ---- The hero's hits.

void AttackMonster::Describe(engine::Members<AttackMonster>& members) {
  // CanOneHit and CanEnchancedHit tell whether the energy suffices, while the two Enable
  // properties are switched off for the time a request is under way. They are kept apart because a
  // tap without enough energy still has an effect: it opens the popup of missing energy.
  members.Base<IMapObjectContent>()
      .Property("SustainedAttackDuration", &AttackMonster::SustainedAttackDuration)
      .ForCode()
      .Property("HaveBonuses", &AttackMonster::HaveBonuses)
      .Property("BonusValue", &AttackMonster::BonusValue)
      .Property("BonusTime", &AttackMonster::BonusTime)
      .Property("OneHitEnergy", &AttackMonster::OneHitEnergy)
      .ForCode()
      .Property("OneHitEnergyText", &AttackMonster::OneHitEnergyText)
      .Property("EnchancedHitCount", &AttackMonster::EnchancedHitCount)
      .ForCode()
      .Property("EnchancedHitCountText", &AttackMonster::EnchancedHitCountText)
      .ForCode()
      .Property("EnchanceHitEnergyText", &AttackMonster::EnchanceHitEnergyText)
      .Property("MarchTime", &AttackMonster::MarchTime)
      .Property("CanOneHit", &AttackMonster::CanOneHit)
      .ForCode()
      .Property("CanEnchancedHit", &AttackMonster::CanEnchancedHit)
      .ForCode()
      .Property("EnableOneHit", &AttackMonster::EnableOneHit, &AttackMonster::SetEnableOneHit)
      .Property("EnableEnchanceHit", &AttackMonster::EnableEnchanceHit, &AttackMonster::SetEnableEnchanceHit)
      .Action("OneHitAttack", &AttackMonster::OneHitAttack)
      .Action("EnchancedHitAttack", &AttackMonster::EnchancedHitAttack);
}

// At a cost of 20, an energy of 130 gives 6 hits, while 30 would pay for 1 and is raised to 2,
// which the hero cannot afford. The test for 0 also prevents a division by zero.
std::int64_t AttackMonster::SeriesOf(std::int64_t energy, std::int64_t oneHitEnergy) {
  if (oneHitEnergy == 0) return 0;
  return std::max<std::int64_t>(2, energy / oneHitEnergy);
}

// Prepares the hits for one monster. The speed and the energy cost are read once here, whereas the
// energy owned is read anew by each property.
void AttackMonster::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  // Kept as a member because later calls of UpdateState tie their requests to it.
  _lifetime = Restart(lifetime);
  _location = MakeRef<KingdomLocation>(location);
  _cellInfo = nullptr;
  // A successful hit leaves its button switched off, so both flags have to be reset when the
  // component is used again.
  _enableOneHit = true;
  _enableEnchanceHit = true;
  OneHitEnergy = 0;
  const auto object = KingdomScreens::GetCellData(location);
  // A cell not cached, or a monster kind the game data do not know, offers no hit.
  bool known = object && Game::HasData();
  if (known) {
    State().Hero().ListenHeroChange(_lifetime, [this](const auto&) { UpdateState(); });
    _speed = SpeedContainers::GetHeroMovingSpeed(State().BoostsBag(), Game::Data()).Value;
    try {
      OneHitEnergy = static_cast<std::int64_t>(
          BoostBagEx::GetHeroEnergyCost(State().BoostsBag(), Game::Data(), object->MonsterKindId, object->ObjectLevel));
    } catch (const KeyNotFoundError&) {
      known = false;
    }
  }
  // An unknown monster hides the whole block, and the return below then leaves it without a
  // request or bindings.
  Object().SetActive(known);
  if (!known) return;
  UpdateState();
  MakeBindReadyAndRebindAll();
}

// Requests the cell's details, which carry the streak, and rebinds when they arrive. Until then
// the former details stay in use. The rebind also refreshes the energy texts after a change of the
// hero.
void AttackMonster::UpdateState() {
  auto* kingdom = KingdomScreens::CurrentKingdom();
  if (!kingdom || !_location) return;
  kingdom->Info().Request(_lifetime, *_location, [this](const Ref<KingdomCellInfo>& info) {
    _cellInfo = info;
    RebindAll();
  });
}

std::int64_t AttackMonster::Energy() const { return static_cast<std::int64_t>(State().Inventory().Energy()->Count); }

// Ticks left until the current streak expires, measured at each read. Without details or a streak
// it is 0, which HaveBonuses takes as no bonus.
std::uint64_t AttackMonster::SustainedAttackDuration() const {
  if (!_cellInfo || !_cellInfo->CurrentStreak) return 0;
  const auto expires = static_cast<std::int64_t>(_cellInfo->CurrentStreak->AttackExpirationTime);
  const auto now = NowTicks();
  return static_cast<std::uint64_t>(TimeLeftUntil(expires, now).Ticks());
}

bool AttackMonster::HaveBonuses() const {
  return _cellInfo && _cellInfo->CurrentStreak && SustainedAttackDuration() != 0;
}

std::string AttackMonster::BonusValue() const {
  if (!HaveBonuses()) return {};
  // Each unit of the streak's amount adds 0.15. An amount of 2 gives 0.3, a fraction of the same
  // scale as the health ratio that HealthText formats.
  return DataFormatEx::ToPersentString(static_cast<float>(_cellInfo->CurrentStreak->CurrentAmount) * 0.15f);
}

std::string AttackMonster::BonusTime() const {
  if (!HaveBonuses()) return {};
  return DataFormatEx::ToTimerStr(TimeSpan(static_cast<std::int64_t>(SustainedAttackDuration())), true);
}

std::int64_t AttackMonster::EnchancedHitCount() const { return SeriesOf(Energy(), OneHitEnergy); }

// The price of the whole series, not the energy owned: with 130 energy at 20 a hit it is 6 * 20 =
// 120, and with 30 it is 2 * 20 = 40.
std::string AttackMonster::EnchanceHitEnergyText() const {
  return DataFormatEx::ToCommaString(EnchancedHitCount() * OneHitEnergy);
}

// Travel time from the player's own location to the monster at the speed read in Init. It is empty
// while the map or either location is missing.
std::string AttackMonster::MarchTime() const {
  auto* map = KingdomScreens::Map();
  if (!map || !_location || !map->User().Location()) return {};
  SpeedContainer speed;
  speed.Value = _speed;
  return DataFormatEx::ToTimeString(SpeedContainers::TimeRequired(speed, *map->User().Location(), *_location), false);
}

bool AttackMonster::CanOneHit() const { return Energy() >= OneHitEnergy; }
// In effect this asks for at least two hits' worth, because a longer series is rounded down to
// what the energy pays. At 20 a hit, 45 energy covers 2 hits for 40, while 30 falls short of the
// same 40.
bool AttackMonster::CanEnchancedHit() const { return Energy() >= EnchancedHitCount() * OneHitEnergy; }

// Raises the change only when the value differs, so a two-way binding that writes back the same
// value causes no further notice.
void AttackMonster::SetEnableOneHit(bool value) {
  if (_enableOneHit == value) return;
  _enableOneHit = value;
  RaisePropertyChanged("EnableOneHit");
}

void AttackMonster::SetEnableEnchanceHit(bool value) {
  if (_enableEnchanceHit == value) return;
  _enableEnchanceHit = value;
  RaisePropertyChanged("EnableEnchanceHit");
}

// Hands over its own setter, so that Hit can switch off and restore just the button that was
// pressed.
void AttackMonster::OneHitAttack() {
  Hit(HeroAttackType::UsualAttack, OneHitEnergy, CanOneHit(), &AttackMonster::SetEnableOneHit);
}

void AttackMonster::EnchancedHitAttack() {
  Hit(HeroAttackType::SerialAttack, EnchancedHitCount() * OneHitEnergy, CanEnchancedHit(),
      &AttackMonster::SetEnableEnchanceHit);
}

// The common path of both attacks. Too little energy leads to the popup with the amount needed;
// otherwise the button is switched off, the march is requested, and the reply either closes the
// screens or switches the button on again.
void AttackMonster::Hit(HeroAttackType type, std::int64_t needed, bool enabled, void (AttackMonster::*enable)(bool)) {
  if (!_location) return;
  if (!enabled) {
    WidgetServices::OpenPopup(PopupId::RemainEnergyPopUp, needed);
    return;
  }
  auto* map = KingdomScreens::Map();
  // Tested before the button is switched off: no request would follow without a map, and nothing
  // would switch it on again.
  if (!map) return;
  (this->*enable)(false);
  // The reply is tied to the game's lifetime and may outlive this component, so the callback holds
  // a handle and tests it instead of using this.
  const auto self = engine::HandleOf(*this);
  map->UserMarches().AttackMonster(_location, type)->Then(Game::Lifetime(), [self, enable](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) {
      // If the component is already gone, the player has left this screen, and whatever is open
      // now must not be closed.
      if (self) KingdomScreens::CloseAll();
      return;
    }
    // The error is shown even if the component has gone. A null reply has no message to show, but
    // the button is still restored.
    if (ack) WidgetServices::ShowError(ack->ErrorMessageId);
    if (self) (self.Get()->*enable)(true);
  });
}

// ---- The detailed monster.

void MonsterInfoContent::Describe(engine::Members<MonsterInfoContent>& members) {
  members.Base<MapObjectPopupContent>()
      .Property("NameText", &MonsterInfoContent::NameText)
      .Property("LevelText", &MonsterInfoContent::LevelText)
      .Property("HealthBarValue", &MonsterInfoContent::HealthBarValue)
      .Property("HealthText", &MonsterInfoContent::HealthText)
      .Property("DescriptionText", &MonsterInfoContent::DescriptionText)
      .Property("Loot", &MonsterInfoContent::Loot)
      .Property("HasLoot", [](const MonsterInfoContent& self) { return !self.Loot().IsEmpty(); })
      .Action("SetupLoot", &MonsterInfoContent::SetupLoot);
}

// Data of another type are ignored and the popup is not shown. FollowCell covers later changes of
// the cell, tied to this showing; the direct UpdateState fills the fields before the base class
// shows the popup.
void MonsterInfoContent::Show(const std::any& data) {
  const auto* location = std::any_cast<KingdomLocation>(&data);
  if (!location) return;
  _cell.Take(data);
  KingdomScreens::FollowCell(Showing(), *location, [this] { UpdateState(); });
  UpdateState();
  MapObjectPopupContent::Show(data);
}

void MonsterInfoContent::UpdateState() {
  // The base class updates first, because the descriptor below is derived from the cell that
  // CellObject() gives.
  MapObjectPopupContent::UpdateState();
  // An unknown kind or level has no descriptor: the texts stay empty and the health bar at 0.
  _monsterDescriptor = CellObject() ? DescriptorOf(CellObject().Get()) : nullptr;
  RebindAll();
}

std::string MonsterInfoContent::NameText() const {
  return _monsterDescriptor ? MonsterDescriptionEx::GetName(*_monsterDescriptor) : std::string();
}
std::string MonsterInfoContent::LevelText() const {
  return _monsterDescriptor ? std::to_string(_monsterDescriptor->Level) : std::string();
}
// The cell's current health over the full health of its kind and level: 750 of 1000 gives 0.75. A
// full health of 0 yields an empty bar rather than a division by zero.
float MonsterInfoContent::HealthBarValue() const {
  if (!_monsterDescriptor || !CellObject() || _monsterDescriptor->Health == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(CellObject()->MonsterHealth) /
                            static_cast<double>(_monsterDescriptor->Health));
}
std::string MonsterInfoContent::HealthText() const { return DataFormatEx::ToPersentString(HealthBarValue()); }
std::string MonsterInfoContent::DescriptionText() const {
  return _monsterDescriptor ? MonsterDescriptionEx::GetDescription(*_monsterDescriptor) : std::string();
}
Collection MonsterInfoContent::Loot() const { return ItemsOf(_monsterDescriptor); }
void MonsterInfoContent::SetupLoot(const CollectionRow& row) { SetupItemRow(row); }

// ---- Missing energy.

void RemainEnergyContent::Describe(engine::Members<RemainEnergyContent>& members) {
  members.Base<PopupContent>()
      .Property("RemainEnergyText", &RemainEnergyContent::RemainEnergyText)
      .Property("RemainTimeText", &RemainEnergyContent::RemainTimeText)
      .Action("OpenEnergyShop", &RemainEnergyContent::OpenEnergyShop);
}

void RemainEnergyContent::Show(const std::any& data) {
  // The cast matches nothing but std::int64_t, the type in which AttackMonster::Hit passes the
  // amount, so the two have to change together.
  const auto* required = std::any_cast<std::int64_t>(&data);
  if (!required) return;
  const auto owned = static_cast<std::int64_t>(State().Inventory().Energy()->Count);
  _required = *required;
  // Needing 40 with 30 owned leaves 10; owning more than needed gives 0 instead of a negative
  // number. The upper bound keeps the narrowing to 32 bits from overflowing.
  _remainEnergy = static_cast<std::int32_t>(std::clamp<std::int64_t>(*required - owned, 0, INT32_MAX));
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
  // Comes last, so that the popup has been through the base class's Show before it is asked to
  // close.
  if (_remainEnergy < 1) CloseSelf();
}

// Passes the whole amount needed rather than the shortfall. The text is empty when nothing lacks
// or the hero has no recovery time to give.
std::string RemainEnergyContent::RemainTimeText() const {
  if (_remainEnergy < 1) return {};
  const auto time = State().Hero().EnergyRecoveryTime(static_cast<std::uint64_t>(_required));
  return time ? DataFormatEx::ToTimerStr(*time, true) : std::string();
}

void RemainEnergyContent::OpenEnergyShop() {
  if (!AcceptsInput()) return;
  OpenItemShop(ShopKind::Energy);
  Analytics::LogOpenShop("PurchaseShopItems", "RemainEnergyContent_ForEnergy");
}

// ---- NPC settlements.

void NpcAllyContent::Describe(engine::Members<NpcAllyContent>& members) {
  // Both properties call virtual methods, so NpcCitadelContent changes their answers through its
  // overrides and need not publish them again.
  members.Base<MapObjectPopupContent>()
      .Property("ShowWarning", [](const NpcAllyContent& self) { return self.ShowNpcWarning(); })
      .Property("ShowActionsPanel", [](const NpcAllyContent& self) { return self.ShowActionsPanel(); })
      .Action("SendReinforcement", &NpcAllyContent::SendReinforcement);
}

void NpcAllyContent::Show(const std::any& data) {
  if (!std::any_cast<KingdomLocation>(&data)) return;
  MapObjectPopupContent::Show(data);
  _cell.Take(data);
  MakeBindReadyAndRebindAll();
}

// Without a cell neither this nor the actions panel shows; with one, IsMyNpc picks exactly one of
// them.
bool NpcAllyContent::ShowNpcWarning() const { return CellObject() && !CellObject()->IsMyNpc; }
bool NpcAllyContent::ShowActionsPanel() const { return CellObject() && CellObject()->IsMyNpc; }

// Refuses with a message when the campaign wants no troops or none are in the city, in that order.
// Otherwise it opens the army chooser with a limit on the troops.
void NpcAllyContent::SendReinforcement() {
  if (!AcceptsInput() || !Location()) return;
  const auto say = [](std::string_view term) {
    WidgetServices::OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = LocalizationTerms::Get(term)});
  };
  // The village belongs to the campaign: without a current act, or with its goal met, it wants nobody more, and the
  // button says so rather than opening a chooser for no troops.
  const auto& act = State().Campaign().CurrentAct();
  if (!act || act->Goal <= act->CurrentPoints) return say("Npc_NoTroopsNeeded");
  if (State().UserArmy().GetAmountInCityTotal() == 0) return say("not_enough_army");
  // The limit is what the act still lacks: a goal of 1000 with 700 points allows 300. The check
  // above guarantees a positive difference, which the conversion to an unsigned number relies on.
  ChooseArmy::OpenCampaignSpendArmy(*Location(), MakeRef<CampaignActOrQuestRequest>(),
                                    static_cast<std::uint64_t>(act->Goal - act->CurrentPoints));
}

void NpcOrcsContent::Describe(engine::Members<NpcOrcsContent>& members) { members.Base<NpcAllyContent>(); }

// Adds two actions to those of the base; the warning and the panel follow canAttack here instead
// of IsMyNpc.
void NpcCitadelContent::Describe(engine::Members<NpcCitadelContent>& members) {
  members.Base<NpcAllyContent>()
      .Action("Spy", &NpcCitadelContent::Spy)
      .Action("JointAttack", &NpcCitadelContent::JointAttack);
}

// Shows the popup at once with the warning, then asks the server about the tile and swaps the
// warning for the actions if the citadel turns out to be hostile.
void NpcCitadelContent::Show(const std::any& data) {
  // A pooled popup shown on another citadel must not keep the last one's answer.
  canAttack = false;
  NpcAllyContent::Show(data);
  auto* rpc = WidgetServices::Rpc();
  if (!Location() || !rpc) return;
  auto tile = MakeRef<TileInfo>();
  tile->Location = MakeRef<KingdomLocation>(*Location());
  // A cell that is not cached has no type to send, so the type of a citadel is assumed.
  tile->ObjectType = CellObject() ? CellObject()->ObjectType : static_cast<std::int32_t>(T::NpcCitadel);
  // Tied to this showing, so a reply that arrives after the popup has closed does not alter a
  // later one. An empty reply counts as not attackable.
  rpc->GetTileDescriptor(tile)->Then(Showing(), [this](const Ref<TileDescriptor>& descriptor) {
    canAttack = descriptor && descriptor->NpcCitadelState == NpcCitadelState::Hostile;
    RebindAll();
  });
}

void NpcCitadelContent::Spy() {
  if (!AcceptsInput() || !Location()) return;
  ChooseArmy::OpenSpy(*Location());
}

void NpcCitadelContent::JointAttack() {
  if (!AcceptsInput() || !Location()) return;
  KingdomScreens::OpenJointAttack(State(), Location(), nullptr, true, std::nullopt, true);
}

}  // namespace orbisk

// RestrictionsInfo is absent from the list because its pure virtual methods make it abstract; it
// takes part only through MonsterRestrictionsInfo.
ORBISK_REGISTER_COMPONENT(orbisk::MonsterBigDescription)
ORBISK_REGISTER_COMPONENT(orbisk::MonsterCampLootInfo)
ORBISK_REGISTER_COMPONENT(orbisk::MonsterRestrictionsInfo)
ORBISK_REGISTER_COMPONENT(orbisk::AttackMonster)
ORBISK_REGISTER_COMPONENT(orbisk::MonsterInfoContent)
ORBISK_REGISTER_COMPONENT(orbisk::RemainEnergyContent)
ORBISK_REGISTER_COMPONENT(orbisk::NpcAllyContent)
ORBISK_REGISTER_COMPONENT(orbisk::NpcOrcsContent)
ORBISK_REGISTER_COMPONENT(orbisk::NpcCitadelContent)
