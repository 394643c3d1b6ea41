// The short feature tours that run outside the campaign, each offered until it has ended once:
// - MiniTutorialSkills: from the hero's doll to the talents' tree and a talent's upgrade button;
// - MiniTutorialForgeFuse: the forge's materials, a material held four times and the fuse button;
// - MiniTutorialForgeCraft1 and MiniTutorialForgeCraft2: crafting the first weapon in the forge, then wearing it
//   from the hero's doll;
// - MiniTutorialWorkshop: the workshop's inlay, a category of an owned piece and the piece's information;
// - MiniTutorialVip: uses the one-day VIP card, then shows the VIP level-up window and the VIP status.
// The conditions that say whether a tour can start are read from the player's state; those of the fuse, the craft
// and the hero's talents record their kind done when the tour can never be of use (the player holds what it
// teaches already).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/forward.h"
#include "tutorial/mini/mini_tutorial_step.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"

namespace orbisk {

class Forge_CraftItemTab;
class Forge_EquipmentTab;
class Forge_MaterialsTab;
class GameDataStorage;
class GeneralInfoTab;
class GenericItemListWidget;
class HeroSkillsTreeCard;
class InfiniteScroll;
class PlayerState;
class Workshop_InlayTab;

namespace MiniTutorialRules {
using MarkDone = std::function<void(MiniTutorialKind)>;
inline constexpr const char* kCraftResearch = "Tech101";
inline constexpr const char* kCraftRecipe = "Equipment1027";
inline constexpr const char* kVipCard = "CardVipTime_1d";

bool SkillsCanStart(const PlayerState& state, const MarkDone& markDone);
bool ForgeFuseCanStart(const PlayerState& state, const MarkDone& markDone);
bool ForgeCraftCanStart(const PlayerState& state, const GameDataStorage* data, const MarkDone& markDone);
bool WorkshopCanStart(const PlayerState& state);
bool VipCanStart(const PlayerState& state);
}  // namespace MiniTutorialRules

class MiniTutorialSkills final : public MiniTutorialStep {
 public:
  MiniTutorialSkills(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  bool CanStart() const;
  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void Finish() override;

  int ClickCounter() const noexcept { return clickCounter; }
  const std::string& TalentId() const noexcept { return _talentId; }

 private:
  engine::Handle<HeroSkillsTreeCard> _currentCard;
  std::string _talentId;
  int clickCounter = 0;
};

class MiniTutorialForgeFuse final : public MiniTutorialStep {
 public:
  MiniTutorialForgeFuse(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  static bool CanStart();
  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void Finish() override;

  bool SuccessFinished = false;
  const engine::Handle<GenericItemListWidget>& TargetItem() const noexcept { return targetItem; }

 private:
  // Where the popup that asks for a pick stands.
  static PopupPosition PickPopupPosition();
  // What the popup that asks for a pick keeps clear of, with the row the arrow picks once it is found.
  static std::vector<engine::Handle<engine::SceneObject>> PickKeptClear(
      const Forge_MaterialsTab& tab, const engine::Handle<engine::SceneObject>& pickedRow = {});
  // The first row of the materials tab whose material the player holds four times or more; none yet when none.
  void PointAtMaterialsTab(const GenericWindow& window);
  engine::Handle<GenericItemListWidget> FindItemForFuse(const engine::Handle<engine::SceneObject>& tab);
  void OnRowPicked(const engine::Handle<GenericItemListWidget>& row);

  engine::Handle<GenericItemListWidget> targetItem;
  engine::Handle<engine::SceneObject> _materialsTab;
};

class MiniTutorialForgeCraft1 final : public MiniTutorialStep {
 public:
  MiniTutorialForgeCraft1(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  static bool CanStart();
  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void Finish() override;

  bool SuccessFinished = false;

 private:
  void OnGeneralInfo(GeneralInfoTab& tab);
  void OnEquipmentTab(Forge_EquipmentTab& tab);
  void OnWeaponChosen();
  void WaitForTargetRow();
  void OnCraftTab(Forge_CraftItemTab& tab);
  void MarkMaterialSlots(Forge_CraftItemTab& tab);
  void MarkRaritySlots(Forge_CraftItemTab& tab);

  Ref<CraftRecipeDescriptor> _recipe;
  engine::Handle<Forge_EquipmentTab> _tab;
  engine::Handle<Forge_CraftItemTab> _tabItem;
  bool _itemSelected = false;
  bool _waitForExitButton = false;
  bool _scrolledToRecipe = false;
  engine::Handle<InfiniteScroll> _infiniteScroll;
};

class MiniTutorialForgeCraft2 final : public MiniTutorialStep {
 public:
  MiniTutorialForgeCraft2(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void Finish() override;
};

class MiniTutorialWorkshop final : public MiniTutorialStep {
 public:
  MiniTutorialWorkshop(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  static bool CanStart();
  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void Finish() override;

 private:
  // The arrow, once the list shows a piece, on the first piece's picture.
  void PointAtFirstPiece(const engine::Handle<engine::SceneObject>& list, bool notNow = false);

  engine::Handle<GeneralInfoTab> _generalInfoTab;
  engine::Handle<Workshop_InlayTab> _inlay;
};

class MiniTutorialVip final : public MiniTutorialStep {
 public:
  MiniTutorialVip(const Lifetime& lifetime, engine::IRoutineProvider& routines);

  bool CanStart() const;
  void Start() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

 private:
  engine::Routine WaitAndShowLevelUp();
};

}  // namespace orbisk
