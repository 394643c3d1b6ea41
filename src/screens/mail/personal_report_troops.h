// The battle-report blocks of troops and resources: a bag of loot with its tax and a spying's special line, a side's
// losses against its total, one unit's row, the spied army and a reinforcement.
//
// A total that the viewer may not know (the winner's, seen by the loser) shows as "?" with an empty bar. Absent
// armies and losses count as empty. The blocks sort the records they are given in place (loot by kind, name and
// rarity; losses by size): the records are the report cache's, so the next showing finds them sorted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/render/color.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/personal_report_blocks_titles.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class GenericItemHint;
class GenericItemWidget;

// What the special line of a resources block tells: nothing, resources kept safe, or resources robbed.
enum class PersonalReportResourceType { Empty = 0, Save = 1, Rob = 2 };
ORBISK_ENUM_NAMES(PersonalReportResourceType, Empty, Save, Rob)

class PersonalReportResourceInfoItem : public BindableBehaviour {
 public:
  using ResourceType = PersonalReportResourceType;

  static void Describe(engine::Members<PersonalReportResourceInfoItem>& members);

  void Init(ResourceType type, const std::string& resource, const std::string& time);

  IconPreloader::Sprite Icon() const;
  const std::string& ResourceText() const noexcept { return _resource; }
  bool ShowTime() const { return !_time.empty(); }
  const std::string& TimeText() const noexcept { return _time; }

  std::string saveIco;
  std::string robIco;

 private:
  ResourceType _type = ResourceType::Empty;
  std::string _resource;
  std::string _time;
};

class PersonalReportResources : public BindableBehaviour {
 public:
  using ResourceType = PersonalReportResourceType;

  static void Describe(engine::Members<PersonalReportResources>& members);

  PersonalReportResources() = default;
  PersonalReportResources(const PersonalReportResources& other)
      : BindableBehaviour(other),
        _itemsContainer(other._itemsContainer),
        _item(other._item),
        _itemHint(other._itemHint),
        _resourceInfo(other._resourceInfo) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericItemWidget> _item;
  engine::Handle<GenericItemHint> _itemHint;
  engine::Handle<engine::SceneObject> _resourceInfo;

  // Sorts `loot`'s items in place. `time` is the seconds of the special line's timer; below 1 it shows none.
  void Init(const Ref<LootBag>& loot, PersonalReportBlocksTitles kind, std::int32_t tax, const Ref<LootBag>& lootTax,
            bool canFillTax, ResourceType resourceType, std::int32_t time);

  // By the items' kind, then name, then rarity; stable.
  static void SortItems(std::vector<Ref<InventoryItem>>& items);

  const std::string& Header() const noexcept { return _header; }
  bool ShowTax() const noexcept { return _showTax; }
  const std::string& TaxText() const noexcept { return _taxText; }

 private:
  void FillTax(std::int32_t tax, const Ref<LootBag>& lootTax, bool canFillTax);
  void AddSpecialResourceInfo(ResourceType resourceType, std::int32_t time);

  std::string _header;
  bool _showTax = false;
  std::string _taxText;
};

// One unit type's losses against its total.
class PersonalReportTroopItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportTroopItem>& members);

  engine::Color _colorNormal{0.953f, 0.918f, 0.843f, 1};
  engine::Color _colorDefault{0.663f, 0.694f, 0.741f, 1};
  engine::Color _colorLoss{0.784f, 0.314f, 0.247f, 1};
  std::string _defaultSprite;

  void Init(const Ref<CombatUnitType>& unitType, std::uint64_t survive, std::uint64_t loss, bool showTotal);
  void InitReinforcement(const Ref<CombatUnitType>& unitType, std::uint64_t count);

  const IconPreloader::Sprite& Troop() const noexcept { return _icon; }
  const std::string& CountText() const noexcept { return _count; }
  float Count() const noexcept { return _bar; }

 private:
  IconPreloader::Sprite _icon;
  std::string _count;
  float _bar = 0;
};

// A side's troops: what it lost of its total, and a row per unit type.
class PersonalReportLossTroops : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportLossTroops>& members);

  PersonalReportLossTroops() = default;
  PersonalReportLossTroops(const PersonalReportLossTroops& other)
      : BindableBehaviour(other),
        _colorNormal(other._colorNormal),
        _colorDefault(other._colorDefault),
        _colorLoss(other._colorLoss),
        _item(other._item),
        _itemsContainer(other._itemsContainer),
        _lossGroup(other._lossGroup),
        _noLossGroup(other._noLossGroup) {}

  engine::Color _colorNormal{0.953f, 0.918f, 0.843f, 1};
  engine::Color _colorDefault{0.663f, 0.694f, 0.741f, 1};
  engine::Color _colorLoss{0.784f, 0.314f, 0.247f, 1};
  engine::Handle<PersonalReportTroopItem> _item;
  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::SceneObject> _lossGroup;
  engine::Handle<engine::SceneObject> _noLossGroup;

  // Sorts `loss`'s troops in place, largest loss first.
  void Init(const Ref<ArmyState>& army, const Ref<ArmyDelta>& loss, bool showTotal);

  // The losses of the troop at `index` of an army: a troop of unknown type takes the loss at the same place of
  // `losses`, any other the first loss of its own type; none, 0.
  static std::uint64_t LossOf(const Troop& troop, std::size_t index, const Ref<ArmyDelta>& losses,
                              Ref<CombatUnitType>& unitType);

  const std::string& LossText() const noexcept { return _text; }
  float Loss() const noexcept { return _bar; }

 private:
  std::string _text;
  float _bar = 0;
};

// The army that the spies found.
class PersonalReportArmyInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportArmyInfo>& members);

  PersonalReportArmyInfo() = default;
  PersonalReportArmyInfo(const PersonalReportArmyInfo& other)
      : BindableBehaviour(other), _container(other._container), _item(other._item) {}

  engine::Handle<engine::SceneObject> _container;
  engine::Handle<PersonalReportTroopItem> _item;

  void Init(const Ref<ArmyState>& army, const Ref<ArmyDelta>& loss);
  bool NoArmy() const noexcept { return _noArmy; }

 private:
  bool _noArmy = true;
};

class PersonalReportReinfocementInfo : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PersonalReportReinfocementInfo>& members);

  PersonalReportReinfocementInfo() = default;
  PersonalReportReinfocementInfo(const PersonalReportReinfocementInfo& other)
      : BindableBehaviour(other), _troopsContent(other._troopsContent), _troopItem(other._troopItem) {}

  engine::Handle<engine::SceneObject> _troopsContent;
  engine::Handle<PersonalReportTroopItem> _troopItem;

  void Init(const Ref<ArmyState>& army, const Ref<HeroInfo>& hero);

  bool HasHero() const noexcept { return _hasHero; }
  const IconPreloader::Sprite& Hero() const noexcept { return _hero; }
  const std::string& HeroName() const noexcept { return _heroName; }
  const std::string& HeroLevel() const noexcept { return _heroLevel; }
  const std::string& TroopsCount() const noexcept { return _troopsCount; }

 private:
  bool _hasHero = false;
  IconPreloader::Sprite _hero;
  std::string _heroName;
  std::string _heroLevel;
  std::string _troopsCount;
};

}  // namespace orbisk
