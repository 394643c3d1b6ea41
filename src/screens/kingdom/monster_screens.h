// Monsters, monster camps and the NPC settlements on the kingdom map: the large description of a monster, the
// loot a camp may drop, what keeps the hero from attacking, the hero's hits paid with energy, the detailed monster
// popup, the popup of missing energy, and the popups of the campaign's village, the orcs and the old citadel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/resources/async_template.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "screens/kingdom/city_move.h"
#include "screens/kingdom/map_object_popup_content.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericItemHint;

// A monster at full size, with its animated preview: the preview template of its kind, loaded by name and kept
// while the kind stays the same.
class MonsterBigDescription : public MapObjectDescription {
 public:
  static void Describe(engine::Members<MonsterBigDescription>& members);

  MonsterBigDescription() = default;
  MonsterBigDescription(const MonsterBigDescription& other)
      : MapObjectDescription(other), _previewContent(other._previewContent) {}

  // The rectangle that holds the preview.
  engine::Handle<engine::SceneObject> _previewContent;

  std::string LocationName() const;
  IconPreloader::Sprite BackgroundBig() const;
  // The preview template has a loaded object; the large picture shows until then.
  bool ShowAnimation() const;
  // How far the preview is moved up within its rectangle: a figure taller than the rectangle (k = 1) stands lower
  // by the difference, a smaller one (k = 0.6) higher by most of it.
  static float PreviewOffset(float rectangleHeight, float figureHeight);

 protected:
  void UpdateState() override;

 private:
  void InstantiateAnimation(const KingdomCellObjectRpc& object);
  void OnViewResult(assets::AsyncTemplate& handle);
  void RaiseShowAnimation();

  engine::Handle<engine::SceneObject> _skeletalAnimation;
  assets::AsyncTemplate* _skeletalTemplate = nullptr;
};

// The loot a monster camp may drop, with a hint of each item on a tap.
class MonsterCampLootInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<MonsterCampLootInfo>& members);

  MonsterCampLootInfo() = default;
  MonsterCampLootInfo(const MonsterCampLootInfo& other)
      : IMapObjectContent(other), _hintTemplate(other._hintTemplate) {}

  // The bubble a tapped item shows for a second.
  engine::Handle<GenericItemHint> _hintTemplate;

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;
  Collection Loot() const;
  void SetupLoot(const CollectionRow& row);

 private:
  Ref<KingdomLocation> _location;
};

// A list of conditions, a row each, rebuilt whenever more than one fails.
class RestrictionsInfo : public IMapObjectContent {
 public:
  static void Describe(engine::Members<RestrictionsInfo>& members);

  engine::Handle<RestrictionItem> restrictionItem;
  engine::Handle<engine::SceneObject> restrictionsContainer;

 protected:
  virtual void Subscribe(const Lifetime& lifetime) = 0;
  // A term stem (the row's key before "_caption") and whether it holds, in order.
  virtual std::vector<std::pair<std::string, bool>> GetRestrictions() const = 0;
  void UpdateRestrictions();

 private:
  std::vector<engine::Handle<engine::SceneObject>> _rows;
};

// What keeps the hero from a monster: the march limit, a monster above the level the player may attack, the hero
// away.
class MonsterRestrictionsInfo : public RestrictionsInfo {
 public:
  static void Describe(engine::Members<MonsterRestrictionsInfo>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  bool HaveRestrictions() const;
  bool ShowAllRestrictions() const;
  bool HaveKnowledge() const;
  std::string RestrictionCaption() const;
  std::string RestrictionDescription() const;
  void UpgradeKnowledge();
  bool KnowsResearch() const { return _failedPrerequestResearch != nullptr; }

 protected:
  void Subscribe(const Lifetime& lifetime) override;
  std::vector<std::pair<std::string, bool>> GetRestrictions() const override;

 private:
  void UpdateOnDataChanged();
  bool Failed() const { return _marchPrerequisites && !_marchPrerequisites->Result; }

  Ref<ResearchDescriptor> _failedPrerequestResearch;
  Ref<KingdomLocation> _location;
  Ref<const MarchPrerequisitesSatisfied> _marchPrerequisites;
  std::size_t _selfMarches = 0;
};

// The hero alone against a monster: one hit, or a series paid with the energy the hero has.
class AttackMonster : public IMapObjectContent {
 public:
  static void Describe(engine::Members<AttackMonster>& members);

  void Init(const KingdomLocation& location, const Lifetime& lifetime) override;

  std::int64_t OneHitEnergy = 0;

  std::uint64_t SustainedAttackDuration() const;
  bool HaveBonuses() const;
  std::string BonusValue() const;
  std::string BonusTime() const;
  std::string OneHitEnergyText() const { return std::to_string(OneHitEnergy); }
  std::int64_t EnchancedHitCount() const;
  std::string EnchancedHitCountText() const { return std::to_string(EnchancedHitCount()); }
  std::string EnchanceHitEnergyText() const;
  std::string MarchTime() const;
  bool CanOneHit() const;
  bool CanEnchancedHit() const;
  bool EnableOneHit() const noexcept { return _enableOneHit; }
  void SetEnableOneHit(bool value);
  bool EnableEnchanceHit() const noexcept { return _enableEnchanceHit; }
  void SetEnableEnchanceHit(bool value);

  void OneHitAttack();
  void EnchancedHitAttack();

  // A series is at least two hits, or as many as the energy pays for; none when a hit costs nothing.
  static std::int64_t SeriesOf(std::int64_t energy, std::int64_t oneHitEnergy);

 private:
  void UpdateState();
  void Hit(HeroAttackType type, std::int64_t needed, bool enabled, void (AttackMonster::*enable)(bool));
  std::int64_t Energy() const;

  Ref<KingdomLocation> _location;
  Ref<KingdomCellInfo> _cellInfo;
  double _speed = 0;
  Lifetime _lifetime;
  bool _enableOneHit = true;
  bool _enableEnchanceHit = true;
};

class MonsterInfoContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<MonsterInfoContent>& members);

  std::string NameText() const;
  std::string LevelText() const;
  float HealthBarValue() const;
  std::string HealthText() const;
  std::string DescriptionText() const;
  Collection Loot() const;
  void SetupLoot(const CollectionRow& row);

 protected:
  void Show(const std::any& data) override;
  void UpdateState() override;

 private:
  Ref<MonsterDescriptor> _monsterDescriptor;
};

// How much energy a hit lacks and when the hero has it back; closes at once when nothing lacks.
class RemainEnergyContent : public PopupContent {
 public:
  static void Describe(engine::Members<RemainEnergyContent>& members);

  std::string RemainEnergyText() const { return std::to_string(_remainEnergy); }
  // The time until the energy is back, as of now (the template rebinds it every second).
  std::string RemainTimeText() const;
  void OpenEnergyShop();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  std::int32_t _remainEnergy = 0;
  std::int64_t _required = 0;
};

// The popups of the NPC settlements: a warning on another's, the actions on the player's own.
class NpcAllyContent : public MapObjectPopupContent {
 public:
  static void Describe(engine::Members<NpcAllyContent>& members);

  virtual bool ShowNpcWarning() const;
  virtual bool ShowActionsPanel() const;
  void SendReinforcement();

 protected:
  void Show(const std::any& data) override;
};

class NpcOrcsContent : public NpcAllyContent {
 public:
  static void Describe(engine::Members<NpcOrcsContent>& members);
};

class NpcCitadelContent : public NpcAllyContent {
 public:
  static void Describe(engine::Members<NpcCitadelContent>& members);

  bool ShowNpcWarning() const override { return !canAttack; }
  bool ShowActionsPanel() const override { return canAttack; }
  void Spy();
  void JointAttack();

 protected:
  void Show(const std::any& data) override;

 private:
  bool canAttack = false;
};

}  // namespace orbisk
