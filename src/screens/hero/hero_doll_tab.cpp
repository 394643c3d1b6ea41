/*
 * Presents one hero, the player's own or another's, as texts, progress values and six equipment
 * slots, and turns taps into openings of other screens. ActivateCore settles whose hero it is in
 * _userId; IsSelf then decides whether equipment and experience are read from the live state or
 * from the received _userStats. ShowHero and ApplyUserStats fill _hero and _userInfo,
 * SetActiveSets groups the worn pieces into _activeSets, and InitSlotWidgets hands these to the
 * slot widgets. The standalone variant keeps that logic and shows the tabs it hosts in a panel,
 * remembering the current one in _activeWindow.
 */
#include "screens/hero/hero_doll_tab.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/equipment_ext.h"
#include "model/items/inventory_item_texts.h"
#include "model/localization/localization_terms.h"
#include "model/players/hero_info_ex.h"
#include "net/action_service_client.h"
#include "screens/hero/forge_equipment_tab.h"
#include "screens/hero/hero_skills_tree_tab.h"
#include "screens/hero/hero_tours.h"
#include "services/analytics/analytics.h"
#include "state/client_boosts_bag.h"
#include "state/client_city_manager.h"
#include "state/client_equipment.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "state/pvp_ranking_manager.h"
#include "ui/generic_window.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

using Self = Hero_DollTab;

// Stands for a hero at the last level, where no span to the next exists. It is compared with what
// HeroInfoEx::GetXpToNextLevel gives and must be ruled out before any arithmetic.
constexpr std::uint64_t kNoNextLevel = std::numeric_limits<std::uint64_t>::max();

// The position in this array is the slot number used by the bindings, by EquipSlot and by
// _equipmentSlots, and kKinds runs parallel to it. Reordering one without the others would show a
// piece in the wrong place.
const EquipmentSlot kSlots[] = {EquipmentSlot::WeaponRightArmSlot, EquipmentSlot::NeckSlot,
                                EquipmentSlot::HeadSlot,           EquipmentSlot::ChestSlot,
                                EquipmentSlot::WeaponLeftArmSlot,  EquipmentSlot::LegsSlot};
// Both arms hold weapons: numbers 0 and 4 share the kind and differ only in the slot, so the
// Shield bindings at 4 read the left arm.
const EquipmentKind kKinds[] = {EquipmentKind::Weapon, EquipmentKind::Amulets, EquipmentKind::Helmets,
                                EquipmentKind::Armor,  EquipmentKind::Weapon,  EquipmentKind::Boots};
// Every value of the slot enum, ascending.
const EquipmentSlot kAllSlots[] = {EquipmentSlot::WeaponRightArmSlot, EquipmentSlot::WeaponLeftArmSlot,
                                   EquipmentSlot::WeaponBothArmsSlot, EquipmentSlot::LegsSlot,
                                   EquipmentSlot::NeckSlot,           EquipmentSlot::HeadSlot,
                                   EquipmentSlot::ChestSlot};

std::string Digits(std::uint64_t value) { return std::to_string(value); }

// Needs loaded game data and a known piece, as the descriptor is dereferenced at once. Descriptors
// are looked up by the cropped id, not by the id the piece carries.
EquipmentSlot SlotOf(const EquipmentItem& piece) {
  return Game::Data()
      .GetEquipmentItemDescriptor(ItemId(piece.EquipmentDescriptorWithLevelCroppedId).CroppedId())
      ->EquipmentSlot;
}

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_equipmentSlots", &Self::_equipmentSlots)
      .Property("Name", &Self::Name)
      .Property("Level", &Self::Level)
      .Property("NextLevel", &Self::NextLevel)
      .Property("CurrentRanking", &Self::CurrentRanking)
      .Property("NextRanking", &Self::NextRanking)
      .Property("XpCurrent", &Self::XpCurrent)
      .Property("XpToNextLevel", &Self::XpToNextLevel)
      .Property("RankingProgressInfo", &Self::RankingProgressInfo)
      .Property("XpProgressInfo", &Self::XpProgressInfo)
      .Property("XpProgress", &Self::XpProgress)
      .Property("RankingProgress", &Self::RankingProgress)
      .Property("XpShaderProgress", &Self::XpShaderProgress)
      .ForCode()
      .Property("IsMaxLevelReached", &Self::IsMaxLevelReached)
      .Property("EnergyCurrent", &Self::EnergyCurrent)
      .Property("EnergyMax", &Self::EnergyMax)
      .Property("EnergyProgress", &Self::EnergyProgress)
      .Property("EnergyShaderProgress", &Self::EnergyShaderProgress)
      .ForCode()
      .Property("ShowSkillPoints", &Self::ShowSkillPoints)
      .Property("ShowSkillPointsInvaders", &Self::ShowSkillPointsInvaders)
      .Property("SkillPointsMain", &Self::SkillPointsMain)
      .Property("SkillPointsInvaders", &Self::SkillPointsInvaders)
      .Property("Skin", &Self::Skin)
      .Property("WeaponIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[0]); })
      .Property("AmuletsIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[1]); })
      .Property("HelmetIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[2]); })
      .Property("ArmorIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[3]); })
      .Property("ShieldIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[4]); })
      .Property("BootsIcon", [](const Self& s) { return s.GetSlotIcon(kSlots[5]); })
      .Property("IsWeaponInSet", [](const Self& s) { return s.IsItemInSet(kSlots[0]); })
      .Property("IsAmuletInSet", [](const Self& s) { return s.IsItemInSet(kSlots[1]); })
      .Property("IsHelmetInSet", [](const Self& s) { return s.IsItemInSet(kSlots[2]); })
      .Property("IsArmorInSet", [](const Self& s) { return s.IsItemInSet(kSlots[3]); })
      .Property("IsShieldInSet", [](const Self& s) { return s.IsItemInSet(kSlots[4]); })
      .Property("IsBootsInSet", [](const Self& s) { return s.IsItemInSet(kSlots[5]); })
      .Property("WeaponRarity", [](const Self& s) { return s.GetRarity(kSlots[0]); })
      .Property("AmuletsRarity", [](const Self& s) { return s.GetRarity(kSlots[1]); })
      .Property("HelmetRarity", [](const Self& s) { return s.GetRarity(kSlots[2]); })
      .Property("ArmorRarity", [](const Self& s) { return s.GetRarity(kSlots[3]); })
      .Property("ShieldRarity", [](const Self& s) { return s.GetRarity(kSlots[4]); })
      .Property("BootsRarity", [](const Self& s) { return s.GetRarity(kSlots[5]); })
      .Property("IsTwoHendWeapon", &Self::IsTwoHendWeapon, &Self::SetIsTwoHendWeapon)
      .ForCode()
      .Property("IsSelf", &Self::IsSelf)
      .Property("TotalXp", &Self::TotalXp)
      .ForCode()
      .Action("EquipSlot", &Self::EquipSlot)
      .ForCode()
      .Action("SlotClick", &Self::SlotClick)
      .Action("SlotPlaceholder", &Self::SlotPlaceholder)
      .Action("ChangeSkin", &Self::ChangeSkin)
      .Action("ChangeName", &Self::ChangeName)
      .Action("OpenSkills", &Self::OpenSkills)
      .Action("OpenBonuses", &Self::OpenBonuses)
      .Action("OpenXp", &Self::OpenXp)
      .Action("OpenEnergy", &Self::OpenEnergy);
}

EquipmentKind Self::SlotToEquipmentKind(std::int32_t slot) {
  // A number outside the slots falls back to Sets, a kind that no entry of kKinds uses.
  return slot >= 0 && slot < kSlotCount ? kKinds[slot] : EquipmentKind::Sets;
}

EquipmentSlot Self::SlotIndexToEquipmentSlot(std::int32_t index) {
  return index >= 0 && index < kSlotCount ? kSlots[index] : EquipmentSlot{};
}

float Self::ShaderProgress(float percentProgress) {
  // Maps 0 to 1 linearly onto the falling range from 0.38 to -0.45 and clamps beyond it: 0 gives
  // 0.38, 0.5 gives -0.035, 1 gives -0.45.
  return std::min(0.38f, std::max(-0.45f, percentProgress * -0.83f + 0.38f));
}

std::string Self::XpPercentText(std::uint64_t onLevel, std::uint64_t span) {
  // Neither case has a meaningful share, and a zero span would divide by zero.
  if (span == 0 || span == kNoNextLevel) return "-";
  // The product is taken in double, where a large count cannot wrap. With the default rounding
  // mode halves go to the even number: 1 of 200 is 0.5 and reads 0%, 3 of 200 is 1.5 and reads 2%.
  const double percent = std::nearbyint(static_cast<double>(onLevel) * 100.0 / static_cast<double>(span));
  return Format("{0}%", static_cast<std::int64_t>(percent));
}

void Self::OpenDoll() {
  std::any data;
  // ActivateCore looks for no CityCellId, so with or without a cell the doll falls through to the
  // player's own hero.
  if (const auto cell = State().City().GetCellId(BuildingType::HeroHouse)) {
    auto id = MakeRef<CityCellId>();
    id->Id = *cell;
    data = id;
  }
  Open(data);
}

void Self::ActivateCore(const std::any& data) {
  // SetActiveSets only adds to this list, so it has to be empty before any path below reaches it.
  _activeSets.clear();
  // A return to the tab within one opening keeps the player shown and only refreshes.
  if (!IsFirstTimeOpened() && _hero) {
    ShowHero();
    return;
  }
  // The old player is dropped completely before the new one is chosen; a leftover _userStats would
  // skip the request further down and show the wrong hero.
  _hero = nullptr;
  _userInfo = nullptr;
  _userStats = nullptr;
  _userId = nullptr;
  // The pointer form of any_cast gives null on another type in place of throwing, so the types can
  // be tried in turn: full stats, then an id alone, then the own player for anything else.
  if (const auto* stats = std::any_cast<Ref<UserStats>>(&data); stats && *stats && (*stats)->UserInfo) {
    _userStats = *stats;
    _userId = (*stats)->UserInfo->UserId;
  } else if (const auto* id = std::any_cast<Ref<UserId>>(&data); id && *id) {
    _userId = *id;
  } else if (const auto& own = State().StartUserInfo()) {
    _userId = own->UserId;
  }
  if (IsSelf()) {
    ShowHero();
    HeroTours::AskForTalentsTour();
  } else if (!_userStats) {
    SetLoading(true);
    ActionServiceClient* rpc = WidgetServices::Rpc();
    if (!rpc || !_userId) return;
    // The first-time flag is left as it is until the reply, when ApplyUserStats clears it; a
    // showing before then asks again.
    rpc->GetUserInfoEx(_userId)->Then(Activation(), [this](const Ref<UserStats>& reply) { ApplyUserStats(reply); });
    return;
  } else {
    ApplyUserStats(_userStats);
  }
  SetFirstTimeOpened(false);
}

void Self::ShowHero() {
  // The own data is fetched afresh at each showing; for another player _hero and _userInfo remain
  // as ApplyUserStats left them.
  if (IsSelf()) {
    _hero = State().Hero().HeroInfo();
    _userInfo = State().StartUserInfo();
    SubscribeToMyHeroChanged();
  }
  NameTheWindowAfterTheLord();
  // GetEquippedItem can only raise this flag, so it is lowered before SetActiveSets looks through
  // the slots; in the other order a two-handed weapon just found would be forgotten.
  _isTwoHendWeapon = false;
  SetActiveSets();
  MakeBindReadyAndRebindAll();
}

void Self::NameTheWindowAfterTheLord() {
  if (IsSelf() || !_userInfo) return;
  if (GenericWindow* window = ParentWindow()) window->SetLocalizedTitle(std::string(_userInfo->UserName.Value()));
}

void Self::ApplyUserStats(const Ref<UserStats>& userStats) {
  if (!userStats) return;
  SetLoading(false);
  _userStats = userStats;
  // Only the level, the name and the look come over; experience is not put into this object, and
  // TotalXp takes it from _userStats.
  auto hero = MakeRef<HeroInfo>();
  hero->Level = userStats->HeroLevel;
  hero->NameInfo = userStats->NameInfo;
  hero->SkinInfo = userStats->SkinInfo;
  _hero = hero;
  _userInfo = userStats->UserInfo;
  NameTheWindowAfterTheLord();
  // Another player's sets are marked from the next return to the doll on; until then no slot keeps a colour of
  // the hero shown before.
  InitSlotWidgets();
  MakeBindReadyAndRebindAll();
  SetFirstTimeOpened(false);
}

void Self::SubscribeToMyHeroChanged() {
  auto& state = State();
  state.Hero().ListenHeroChange(Activation(), [this](const Ref<HeroInfo>& hero) {
    _hero = hero;
    _isTwoHendWeapon = false;
    SetActiveSets();
    RebindAll();
  });
  // A push of resources alone (the city's production) changes nothing the doll shows; one that also holds the
  // hero's experience or points does.
  state.Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& list) {
    // An empty list counts as resources alone, since all_of is true for it, and causes no rebind.
    // A null list or a null item in it does cause one.
    const bool resourcesOnly = list && std::ranges::all_of(list->Items, [](const Ref<InventoryItem>& item) {
                                 return item && InventoryItemEx::IsResource(*item);
                               });
    if (!resourcesOnly) RebindAll();
  });
  if (IsSelf())
    state.Equipment().ListenForChange(Activation(), [this](const EquipmentInventoryDelta&) { RebindAll(); });
}

void Self::SetActiveSets() {
  if (!Game::HasData()) return;
  const auto& data = Game::Data();
  // A two-handed weapon is met three times, through each arm's fallback and through its own slot.
  // The first visit, the right arm, records it; the later two find its id in equippedItems and add
  // nothing, so only the right arm is marked with the set.
  for (const EquipmentSlot slot : kAllSlots) {
    const auto piece = GetEquippedItem(slot);
    if (!piece || !IsItemInSet(slot)) continue;
    const std::string cropped(ItemId(piece->EquipmentDescriptorWithLevelCroppedId).CroppedId());
    const std::string setId(data.GetEquipmentItemDescriptor(cropped)->CroppedSetId.Value());
    bool found = false;
    for (const auto& set : _activeSets) {
      if (set->CroppedId.Value() != setId) continue;
      found = true;
      const auto& components = set->EquipmentComponentsCroppedIds;
      // A piece id counts once per set, and only if the set names it as a component.
      if (std::ranges::find(set->equippedItems, cropped) == set->equippedItems.end() &&
          std::ranges::find(components, cropped) != components.end()) {
        set->equippedItemSlots.push_back(slot);
        set->equippedItems.push_back(cropped);
      }
    }
    if (!found) {
      // The first piece met of a set creates its entry, so _activeSets is ordered by first
      // appearance; InitSlotWidgets passes that position on.
      auto set = MakeRef<EquippedSet>(data, setId);
      set->equippedItemSlots = {slot};
      set->equippedItems = {cropped};
      _activeSets.push_back(set);
    }
  }
  InitSlotWidgets();
  // The lookups above may have raised the flag behind this property.
  RaisePropertyChanged("IsTwoHendWeapon");
}

void Self::InitSlotWidgets() {
  for (std::size_t i = 0; i < _equipmentSlots.size(); ++i) {
    if (!_equipmentSlots[i]) continue;
    const auto set = GetSlotSet(SlotIndexToEquipmentSlot(static_cast<std::int32_t>(i)));
    // Finds the set's position for the widget: the second set gives 1. With no set the search runs
    // to the end and its result is ignored in favour of -1.
    const auto at =
        std::ranges::find_if(_activeSets, [&](const Ref<EquippedSet>& each) { return each.Get() == set.Get(); });
    _equipmentSlots[i]->Init(set, set ? static_cast<std::int32_t>(at - _activeSets.begin()) : -1);
    _equipmentSlots[i]->MakeBindReadyAndRebindAll();
  }
}

std::string Self::Name() const {
  return _hero && _hero->NameInfo ? std::string(_hero->NameInfo->Name.Value()) : std::string();
}

std::string Self::Level() const { return _hero ? Digits(_hero->Level) : std::string(); }

std::string Self::NextLevel() const {
  if (!_hero) return {};
  return IsMaxLevelReached() ? std::string() : Digits(_hero->Level + 1);
}

IconPreloader::Sprite Self::CurrentRanking() const {
  return _userInfo ? State().PVPRankingManager().GetIcoLegueOfScore(static_cast<int>(_userInfo->PVPRanking), 0)
                   : nullptr;
}

IconPreloader::Sprite Self::NextRanking() const {
  return _userInfo ? State().PVPRankingManager().GetIcoLegueOfScore(static_cast<int>(_userInfo->PVPRanking), 1)
                   : nullptr;
}

std::string Self::XpCurrent() const {
  if (!_hero || !Game::HasData()) return {};
  return DataFormatEx::ToCommaString(HeroInfoEx::GetXpOnLevel(Game::Data(), *_hero, TotalXp()));
}

std::string Self::XpToNextLevel() const {
  if (!_hero || !Game::HasData()) return {};
  const std::uint64_t span = HeroInfoEx::GetXpToNextLevel(Game::Data(), *_hero);
  // MAX takes the place of the sentinel, which would otherwise print as a twenty-digit number.
  return span == kNoNextLevel ? "MAX" : DataFormatEx::ToCommaString(span);
}

std::string Self::RankingProgressInfo() const {
  if (!_userInfo) return {};
  const int score = static_cast<int>(_userInfo->PVPRanking);
  // The top league shows no upper bound: a score of 3200 there reads 3200+, while one of 1500 in a
  // league ending at 2000 reads 1500/2000.
  if (PVPRankingManager::IsTopLeague(score)) return std::to_string(score) + "+";
  return std::to_string(score) + "/" + std::to_string(PVPRankingManager::GetMaxScoreInLegueOfScore(score));
}

std::string Self::XpProgressInfo() const {
  if (!_hero || !Game::HasData()) return {};
  const auto& data = Game::Data();
  return XpPercentText(HeroInfoEx::GetXpOnLevel(data, *_hero, TotalXp()), HeroInfoEx::GetXpToNextLevel(data, *_hero));
}

float Self::XpProgress() const {
  // A full bar is the answer for missing data as well as for the last level.
  if (!_hero || !Game::HasData() || IsMaxLevelReached()) return 1.0f;
  return HeroInfoEx::GetXpProgress(Game::Data(), *_hero, TotalXp());
}

float Self::RankingProgress() const {
  return _userInfo ? PVPRankingManager::GetDeltaForNextRanking(static_cast<int>(_userInfo->PVPRanking)) : 1.0f;
}

bool Self::IsMaxLevelReached() const {
  return _hero && Game::HasData() && HeroInfoEx::IsMaxLevelReached(Game::Data(), *_hero);
}

// Energy and skill points come from the player's own state whoever is shown, since _userStats is
// not asked for them.
std::string Self::EnergyCurrent() const { return DataFormatEx::ToCommaString(State().Inventory().Energy()->Count); }

std::string Self::EnergyMax() const {
  return DataFormatEx::ToCommaString(State().BoostsBag().GetCurrentValue(BoostKind::HeroEnergyMaxValue));
}

float Self::EnergyProgress() const { return State().Inventory().EnergyFillProgress(); }

bool Self::ShowSkillPoints() const { return State().Inventory().HeroSkillPoints()->Count != 0; }

bool Self::ShowSkillPointsInvaders() const { return State().Inventory().HeroSkillPointsInvaders()->Count != 0; }

std::string Self::SkillPointsMain() const { return Digits(State().Inventory().HeroSkillPoints()->Count); }

std::string Self::SkillPointsInvaders() const { return Digits(State().Inventory().HeroSkillPointsInvaders()->Count); }

IconPreloader::Sprite Self::Skin() const { return _hero ? WidgetServices::Icons().LoadHeroSkin(*_hero) : nullptr; }

// False as long as _userId is unset, so every choice of source depends on ActivateCore having
// stored the id first.
bool Self::IsSelf() const { return _userId && State().IsPlayer(_userId); }

std::uint64_t Self::TotalXp() const {
  if (IsSelf()) return State().Inventory().XP()->Count;
  return _userStats ? _userStats->TotalXp : 0;
}

// An arm with nothing of its own is answered with the equipped two-handed weapon, so both arm
// slots show the same piece. That find also raises _isTwoHendWeapon, a side effect of a const
// lookup; asking for WeaponBothArmsSlot directly does not raise it.
Ref<EquipmentItem> Self::GetEquippedItem(EquipmentSlot slot) const {
  auto firstEquipped = [](const std::vector<Ref<EquipmentItem>>& pieces) {
    const auto it =
        std::ranges::find_if(pieces, [](const Ref<EquipmentItem>& piece) { return piece && piece->IsEquipped; });
    return it == pieces.end() ? Ref<EquipmentItem>() : *it;
  };
  Ref<EquipmentItem> piece = firstEquipped(GetEquipmentItems(slot, false));
  if (!piece && (slot == EquipmentSlot::WeaponRightArmSlot || slot == EquipmentSlot::WeaponLeftArmSlot)) {
    piece = firstEquipped(GetEquipmentItems(EquipmentSlot::WeaponBothArmsSlot, false));
    if (piece) _isTwoHendWeapon = true;
  }
  return piece;
}

std::vector<Ref<EquipmentItem>> Self::GetEquipmentItems(EquipmentKind kind) const {
  std::vector<Ref<EquipmentItem>> pieces;
  if (!Game::HasData()) return pieces;
  const auto& data = Game::Data();
  // For the own hero this takes in pieces that are not worn; for another player there is only the
  // gear that came with the stats.
  const auto source = IsSelf() ? State().Equipment().GetAllItems()
                               : (_userStats && _userStats->EquippedGear ? _userStats->EquippedGear->EquipmentItem
                                                                         : std::vector<Ref<EquipmentItem>>());
  for (const auto& piece : source)
    if (piece && EquipmentExt::IsInCategory(data, *piece, kind)) pieces.push_back(piece);
  return pieces;
}

std::vector<Ref<EquipmentItem>> Self::GetEquipmentItems(EquipmentSlot slot, bool isCheckBotch) const {
  // isCheckBotch has no effect on this path, which is why EquipSlot asks for two-handed pieces
  // separately when the hero is the own one.
  if (IsSelf()) return State().Inventory().GetEquipmentItems(slot);
  std::vector<Ref<EquipmentItem>> pieces;
  if (!_userStats || !_userStats->EquippedGear || !Game::HasData()) return pieces;
  const bool arm = slot == EquipmentSlot::WeaponRightArmSlot || slot == EquipmentSlot::WeaponLeftArmSlot;
  for (const auto& piece : _userStats->EquippedGear->EquipmentItem) {
    if (!piece) continue;
    const EquipmentSlot own = SlotOf(*piece);
    // For another player an arm also accepts a two-handed weapon when the caller asks for it.
    // GetEquippedItem passes false and takes that step itself, as it has to note the find in the
    // flag.
    if (own == slot || (isCheckBotch && arm && own == EquipmentSlot::WeaponBothArmsSlot)) pieces.push_back(piece);
  }
  return pieces;
}

std::vector<Ref<EquipmentItem>> Self::GetEquippedItems() const {
  std::vector<Ref<EquipmentItem>> pieces;
  const auto source = IsSelf() ? State().Equipment().GetAllItems()
                               : (_userStats && _userStats->EquippedGear ? _userStats->EquippedGear->EquipmentItem
                                                                         : std::vector<Ref<EquipmentItem>>());
  for (const auto& piece : source)
    if (piece && piece->IsEquipped) pieces.push_back(piece);
  return pieces;
}

IconPreloader::Sprite Self::GetSlotIcon(EquipmentSlot slot) const {
  const auto piece = GetEquippedItem(slot);
  return piece ? WidgetServices::Icons().LoadIcon(ItemId(piece->EquipmentDescriptorWithLevelCroppedId)) : nullptr;
}

bool Self::IsItemInSet(EquipmentSlot slot) const { return IsItemInSet(GetEquippedItem(slot)); }

bool Self::IsItemInSet(const Ref<EquipmentItem>& item) const {
  if (!item) return false;
  return State().Inventory().IsItemInSet(ItemId(item->EquipmentDescriptorWithLevelCroppedId).CroppedId());
}

ItemRarityKind Self::GetRarity(EquipmentSlot slot) const {
  const auto piece = GetEquippedItem(slot);
  return piece ? ItemId(piece->EquipmentDescriptorWithLevelCroppedId).Rarity() : ItemRarityKind::None;
}

// Answers from the slots recorded by SetActiveSets, so it gives null for every slot while
// _activeSets is empty.
Ref<EquippedSet> Self::GetSlotSet(EquipmentSlot slot) const {
  for (const auto& set : _activeSets)
    if (std::ranges::find(set->equippedItemSlots, slot) != set->equippedItemSlots.end()) return set;
  return nullptr;
}

IconPreloader::Sprite Self::GetEquipmentSlotSprite(EquipmentSlot slot) const {
  const auto icons = WidgetServices::Icons();
  switch (slot) {
    case EquipmentSlot::WeaponRightArmSlot: return icons.LoadIcon(EquipmentKind::Weapon, false);
    // Both arms share the kind; the second argument sets the left arm's picture apart.
    case EquipmentSlot::WeaponLeftArmSlot: return icons.LoadIcon(EquipmentKind::Weapon, true);
    case EquipmentSlot::LegsSlot: return icons.LoadIcon(EquipmentKind::Boots, false);
    case EquipmentSlot::NeckSlot: return icons.LoadIcon(EquipmentKind::Amulets, false);
    case EquipmentSlot::HeadSlot: return icons.LoadIcon(EquipmentKind::Helmets, false);
    case EquipmentSlot::ChestSlot: return icons.LoadIcon(EquipmentKind::Armor, false);
    // WeaponBothArmsSlot ends here: the doll has no place of its own for it.
    default: return nullptr;
  }
}

Ref<EquipmentItem> Self::OtherPlayersPiece(EquipmentSlot slot) const {
  if (!_userStats || !_userStats->EquippedGear || !Game::HasData()) return nullptr;
  for (const auto& piece : _userStats->EquippedGear->EquipmentItem)
    if (piece && EquipmentExt::IsInCategory(Game::Data(), *piece, slot)) return piece;
  return nullptr;
}

void Self::AskForForge(EquipmentKind kind) {
  const std::string args[] = {LocalizationTerms::Get(EnumName(kind) + "_Name")};
  // The accept callback holds the kind alone and not the tab, so it does not depend on the doll
  // still being there.
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = FormatComposite(LocalizationTerms::HeroNoEquipmentContent(), args),
                         .title = LocalizationTerms::AttentionTitle(),
                         .acceptEvent = [kind] { Forge_EquipmentTab::Open(kind); }});
}

// The own hero's slot opens the list of owned pieces of its kind only when some piece is made for exactly that slot
// or, for an arm, is a two-handed weapon: a hero whose only weapon takes both hands reaches it from either arm.
void Self::EquipSlot(std::int32_t slot) {
  const EquipmentKind kind = SlotToEquipmentKind(slot);
  const EquipmentSlot equipmentSlot = SlotIndexToEquipmentSlot(slot);
  const bool arm =
      equipmentSlot == EquipmentSlot::WeaponRightArmSlot || equipmentSlot == EquipmentSlot::WeaponLeftArmSlot;
  // A hero who owns only a right-hand sword and taps slot 4 has weapons but none that fits, and is
  // asked about the forge. For another player the same tap opens nothing.
  bool fits = !GetEquipmentItems(equipmentSlot, true).empty();
  if (IsSelf() && !fits && arm) fits = !GetEquipmentItems(EquipmentSlot::WeaponBothArmsSlot, false).empty();
  if (!GetEquipmentItems(kind).empty() && fits) {
    if (IsSelf()) {
      WidgetServices::OpenTab(WindowId::EquipmentItems, 0, kind);
    } else if (const auto piece = OtherPlayersPiece(equipmentSlot)) {
      WidgetServices::OpenTab(WindowId::EquipmentItemInfo, 0, piece);
    }
    return;
  }
  if (IsSelf()) AskForForge(kind);
}

std::function<void()> Self::SlotClick(const std::string& slot) {
  // Parsed when the handler is made, not at the tap; text that does not start with a number makes
  // stoi throw at that point.
  const std::int32_t at = std::stoi(slot);
  // The handler may outlive the tab, hence the handle.
  return [self = engine::HandleOf(*this), at] {
    if (self) self->EquipSlot(at);
  };
}

IconPreloader::Sprite Self::SlotPlaceholder(const std::string& slot) const {
  return GetEquipmentSlotSprite(SlotIndexToEquipmentSlot(std::stoi(slot)));
}

void Self::ChangeSkin() { WidgetServices::OpenTab(WindowId::HeroChangeSkin, 0, {}); }

void Self::ChangeName() { WidgetServices::OpenPopup(PopupId::HeroChangeNamePopup, {}); }

// The main tree, from its top.
void Self::OpenSkills() {
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  // Window, manager and tab may each be missing; the handle is then empty and nothing opens.
  if (const auto tree = manager ? engine::HandleCast<HeroSkillsTreeTab>(manager->GetTab(WindowId::HeroSkills, 0))
                                : engine::Handle<HeroSkillsTreeTab>())
    tree->Open();
}

void Self::OpenBonuses() { WidgetServices::OpenTab(WindowId::HeroBonuses, 0, {}); }

void Self::OpenXp() {
  // At the last level the tap does nothing, so no shop opening is logged either.
  if (IsMaxLevelReached()) return;
  OpenItemShop(ShopKind::Xp);
  Analytics::LogOpenShop("PurchaseShopItems", "Hero_DollTab_ForXp");
}

void Self::OpenEnergy() {
  OpenItemShop(ShopKind::Energy);
  Analytics::LogOpenShop("PurchaseShopItems", "Hero_DollTab_ForEnergy");
}

// The PC doll.

void Hero_DollStandaloneTab::Describe(engine::Members<Hero_DollStandaloneTab>& members) {
  members.Base<Hero_DollTab>()
      .Field("_windowContainer", &Hero_DollStandaloneTab::_windowContainer)
      .Action("PanelTone", &Hero_DollStandaloneTab::PanelTone);
}

std::string Hero_DollStandaloneTab::PanelTone(std::int32_t page) const {
  // Page 0 is the talents and any other number the bonuses. While the panel shows the shop or the
  // equipment list neither matches, and both tones are plain.
  const WindowId shown = page == 0 ? WindowId::HeroSkillsUnion : WindowId::HeroBonuses;
  return _activeWindow == shown ? "gold" : "plain";
}

engine::Handle<Tab> Hero_DollStandaloneTab::GetActiveTab(WindowId windowId, const std::any& tabData,
                                                         std::size_t tabIndex) {
  // The tabs in the panel are hidden, not removed, before the new one is fetched, so those shown
  // earlier can stay parented here while only one is active.
  if (_windowContainer) {
    for (const auto& child : _windowContainer->Children())
      if (child) child->SetActive(false);
  }
  GenericWindow* window = ParentWindow();
  UIManager* manager = window ? window->Manager() : nullptr;
  if (!manager) return {};
  engine::Handle<Tab> tab = manager->GetTab(windowId, tabIndex);
  if (!tab) return {};
  // Saved data, parent window and container are in place before Activate, so the tab starts with
  // them. An empty tabData leaves what the window saved earlier untouched.
  if (tabData.has_value()) window->SaveTabData(tabData);
  tab->SetParentWindow(*window);
  if (_windowContainer) tab->Object().SetParent(_windowContainer);
  tab->Object().SetActive(true);
  tab->Activate(false);
  // The hosted tab names its own window's page (the equipment list its kind); here the doll's window keeps its title.
  window->ResetTitle();
  // Stored only once the tab is up; OnClose and the next ActivateCore use it to find the tab
  // again, and the rebind refreshes PanelTone.
  _activeWindow = windowId;
  RebindAll();
  return tab;
}

// A new opening starts on the talents, also while an earlier page of the doll waits beneath a window that came over
// it: the tab that page's panel showed took its data from that page, and the new one has none for it.
void Hero_DollStandaloneTab::ActivateCore(const std::any& data) {
  // Has to be read before the base call, which can clear the first-time flag.
  if (IsFirstTimeOpened()) _activeWindow = WindowId::HeroSkillsUnion;
  Hero_DollTab::ActivateCore(data);
  GetActiveTab(_activeWindow, {}, 0);
}

// The tab in the panel belongs to another window, which does not close: it closes with the doll's, so that the next
// opening starts afresh (the talents on the main tree).
void Hero_DollStandaloneTab::OnClose() {
  // Runs before _activeWindow is reset, which would otherwise close the talents in place of the
  // tab really shown.
  if (GenericWindow* window = ParentWindow())
    if (UIManager* manager = window->Manager())
      if (const auto hosted = manager->GetTab(_activeWindow, 0)) hosted->OnClose();
  _activeWindow = WindowId::HeroSkillsUnion;
  Hero_DollTab::OnClose();
}

void Hero_DollStandaloneTab::OpenSkills() { GetActiveTab(WindowId::HeroSkillsUnion, {}, 0); }

void Hero_DollStandaloneTab::OpenBonuses() { GetActiveTab(WindowId::HeroBonuses, {}, 0); }

void Hero_DollStandaloneTab::OpenXp() {
  if (IsMaxLevelReached()) return;
  GetActiveTab(WindowId::PurchaseShopItems, ShopKind::Xp, 0);
  Analytics::LogOpenShop("PurchaseShopItems", "Hero_DollStandaloneTab_ForXp");
}

void Hero_DollStandaloneTab::OpenEnergy() {
  GetActiveTab(WindowId::PurchaseShopItems, ShopKind::Energy, 0);
  Analytics::LogOpenShop("PurchaseShopItems", "Hero_DollStandaloneTab_ForEnergy");
}

// The PC tests only the kind: another player's slot whose kind has no piece that fits it opens nothing.
void Hero_DollStandaloneTab::EquipSlot(std::int32_t slot) {
  const EquipmentKind kind = SlotToEquipmentKind(slot);
  const EquipmentSlot equipmentSlot = SlotIndexToEquipmentSlot(slot);
  // Without the fit test of Hero_DollTab, a hero with only a right-hand sword who taps slot 4 gets
  // the weapon list here, not the forge question.
  if (!GetEquipmentItems(kind).empty()) {
    if (!IsSelf()) {
      if (const auto piece = OtherPlayersPiece(equipmentSlot))
        WidgetServices::OpenTab(WindowId::EquipmentItemInfo, 0, piece);
    } else {
      GetActiveTab(WindowId::EquipmentItems, kind, 0);
    }
    return;
  }
  if (IsSelf()) AskForForge(kind);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Hero_DollTab)
ORBISK_REGISTER_COMPONENT(orbisk::Hero_DollStandaloneTab)
