// Hero_DollTab: the hero's doll, the second tab of the hero house: one player's hero (the own one, or another
// player's on request) with its name, level and experience, the player's league, the hero energy and the unspent
// talent points of the signed-in player, the skin's picture and the six slots with the worn pieces' icons, rarities
// and set colours. A two-handed weapon fills the weapon and the shield slot. The own doll follows the hero, the
// inventory and the equipment; another player's waits for the server's record and then stays as it came.
//
// Hero_DollStandaloneTab, the PC layout, shows the talents, the bonuses, a shop list or the equipment list in a panel
// beside the doll instead of opening their windows; the panel keeps what it showed until the window closes.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/hero/equipment_widgets.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"

namespace orbisk {

class Hero_DollTab : public Tab {
 public:
  static void Describe(engine::Members<Hero_DollTab>& members);
  static constexpr std::int32_t kSlotCount = 6;

  Hero_DollTab() = default;
  Hero_DollTab(const Hero_DollTab& other) : Tab(other), _equipmentSlots(other._equipmentSlots) {}

  // The six slot widgets, in doll-slot order (weapon, amulet, helmet, armour, shield, boots).
  std::vector<engine::Handle<EquipmentButtonWidget>> _equipmentSlots;

  // The doll slot's kind and slot; a number outside 0 to 5 is Sets and no slot.
  static EquipmentKind SlotToEquipmentKind(std::int32_t slot);
  static EquipmentSlot SlotIndexToEquipmentSlot(std::int32_t index);
  // The value a progress shader takes for a progress of 0 to 1.
  static float ShaderProgress(float percentProgress);
  // The percentage of `onLevel` in `span`, halves to even; "-" without a next level.
  static std::string XpPercentText(std::uint64_t onLevel, std::uint64_t span);

  // Opens the hero house's window on the doll of the own hero.
  void OpenDoll();

  std::string Name() const;
  std::string Level() const;
  std::string NextLevel() const;
  IconPreloader::Sprite CurrentRanking() const;
  IconPreloader::Sprite NextRanking() const;
  std::string XpCurrent() const;
  std::string XpToNextLevel() const;
  std::string RankingProgressInfo() const;
  std::string XpProgressInfo() const;
  float XpProgress() const;
  float RankingProgress() const;
  float XpShaderProgress() const { return ShaderProgress(XpProgress()); }
  bool IsMaxLevelReached() const;
  std::string EnergyCurrent() const;
  std::string EnergyMax() const;
  float EnergyProgress() const;
  float EnergyShaderProgress() const { return ShaderProgress(EnergyProgress()); }
  bool ShowSkillPoints() const;
  bool ShowSkillPointsInvaders() const;
  std::string SkillPointsMain() const;
  std::string SkillPointsInvaders() const;
  IconPreloader::Sprite Skin() const;
  bool IsTwoHendWeapon() const noexcept { return _isTwoHendWeapon; }
  void SetIsTwoHendWeapon(bool value) { _isTwoHendWeapon = value; }
  bool IsSelf() const;
  std::uint64_t TotalXp() const;
  const Ref<UserStats>& ShownStats() const noexcept { return _userStats; }
  const std::vector<Ref<EquippedSet>>& ActiveSets() const noexcept { return _activeSets; }

  // The piece shown in a slot; a two-handed weapon fills either arm and marks IsTwoHendWeapon.
  Ref<EquipmentItem> GetEquippedItem(EquipmentSlot slot) const;
  std::vector<Ref<EquipmentItem>> GetEquipmentItems(EquipmentKind kind) const;
  std::vector<Ref<EquipmentItem>> GetEquipmentItems(EquipmentSlot slot, bool isCheckBotch) const;
  std::vector<Ref<EquipmentItem>> GetEquippedItems() const;
  IconPreloader::Sprite GetSlotIcon(EquipmentSlot slot) const;
  bool IsItemInSet(EquipmentSlot slot) const;
  bool IsItemInSet(const Ref<EquipmentItem>& item) const;
  ItemRarityKind GetRarity(EquipmentSlot slot) const;
  Ref<EquippedSet> GetSlotSet(EquipmentSlot slot) const;
  IconPreloader::Sprite GetEquipmentSlotSprite(EquipmentSlot slot) const;

  virtual void EquipSlot(std::int32_t slot);
  // The tap of the doll slot of that number, and the picture of the slot while it is empty.
  std::function<void()> SlotClick(const std::string& slot);
  IconPreloader::Sprite SlotPlaceholder(const std::string& slot) const;
  void ChangeSkin();
  void ChangeName();
  virtual void OpenSkills();
  virtual void OpenBonuses();
  virtual void OpenXp();
  virtual void OpenEnergy();

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

  // The no-equipment question for the own hero, with the forge's recipes of the kind behind its yes.
  void AskForForge(EquipmentKind kind);
  // The other player's first piece that fits the slot, or null.
  Ref<EquipmentItem> OtherPlayersPiece(EquipmentSlot slot) const;

 private:
  void ApplyUserStats(const Ref<UserStats>& userStats);
  void SubscribeToMyHeroChanged();
  void SetActiveSets();
  // Gives each slot widget its set and colour from the sets found.
  void InitSlotWidgets();
  // Takes the own hero again (nothing for another player's), rebuilds the sets and rebinds.
  void ShowHero();
  // Another player's hero bears its lord's name over the window, as the lord's profile beside it does.
  void NameTheWindowAfterTheLord();

  mutable bool _isTwoHendWeapon = false;
  Ref<HeroInfo> _hero;
  Ref<UserInfoCropped> _userInfo;
  Ref<UserStats> _userStats;
  Ref<UserId> _userId;
  std::vector<Ref<EquippedSet>> _activeSets;
};

class Hero_DollStandaloneTab : public Hero_DollTab {
 public:
  static void Describe(engine::Members<Hero_DollStandaloneTab>& members);

  Hero_DollStandaloneTab() = default;
  Hero_DollStandaloneTab(const Hero_DollStandaloneTab& other)
      : Hero_DollTab(other), _windowContainer(other._windowContainer) {}

  // The panel that hosts another window's tab.
  engine::Handle<engine::SceneObject> _windowContainer;

  // Shows that tab in the panel, with `tabData` as what it is activated with; null when the catalogue has none.
  engine::Handle<Tab> GetActiveTab(WindowId windowId, const std::any& tabData, std::size_t tabIndex);
  WindowId ActiveWindow() const noexcept { return _activeWindow; }
  // The tone of the panel's switch to the talents (0) or the bonuses (1): gold while that page shows.
  std::string PanelTone(std::int32_t page) const;

  void EquipSlot(std::int32_t slot) override;
  void OpenSkills() override;
  void OpenBonuses() override;
  void OpenXp() override;
  void OpenEnergy() override;

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;

 private:
  WindowId _activeWindow = WindowId::HeroSkillsUnion;
};

}  // namespace orbisk
