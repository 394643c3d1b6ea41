"""Consistency checks of the game data before it is packed.

They catch what the client's storage would refuse (level lists out of order, a research id twice, a ruins level
twice, a constant key twice) and references that lead nowhere (a prerequisite building or research that does not
exist or never reaches the level asked for, a loot id without a container, a recipe of a missing piece, a quest of
a missing troop). Each fault is one line of text; no faults means the data may be packed.
"""

import re

# The item kinds of the client: an item id is a kind's name, optionally followed by digits and a number part.
ITEM_KINDS = (
    "Unknown Food Stone Iron Wood Silver Gold Drafts CardFood CardStone CardIron CardWood CardSilver CardGold "
    "CardVipPoints CardVipTime CardHeroEnergy CardXP CardTeleport CardRandomTeleport CardRevertTeleport "
    "CardMoveToDifferentKingdom CardNewbieMoveToDifferentKingdom CardChangeHeroName CardChangePlayerName "
    "CardChangePlayerAvatar CardChangeCityName CardChangeAllianceName CardChangeAllianceBanner CardMarchSpeed "
    "CardChangeHero CardDeleteBuilding CardHeroPointsReset CardRefreshDailyQuest CardRefreshClanQuest "
    "CardRefreshVipQuest CardAddInventorySlot CardGroupAttackSlot CardTimeBoost CardMarchBoost CardRecallMarch "
    "CardIncreaseLandmarksLimit Equipment Material Gem Booster VipPoints Knife Loot Tech Talent Beasts Infantry "
    "Cavalry Archers Siege Spies XP Energy Influence HeroSkillPoints HeroSkillPointsInvaders LoyaltyPoints "
    "PrestigePoints PVPRanking FragmentGem Subscription").split()
_KIND_PREFIX = re.compile(r"[^0-9_]*")


def _counted(levels, path, faults):
    for position, level in enumerate(levels, start=1):
        if level.get("Level") != position:
            faults.append(f"{path}: level {position} says {level.get('Level')}")
            return


def _duplicates(values):
    seen, repeated = set(), []
    for value in values:
        if value in seen and value not in repeated:
            repeated.append(value)
        seen.add(value)
    return repeated


class _Refs:
    def __init__(self, data):
        self.building_max = {b.get("BuildingType"): b.get("MaxLevel", 0) for b in data.get("BuildingRequirements", [])}
        self.research_max = {r.get("ResearchId"): r.get("MaxLevel", 0) for r in data.get("ResearchRequirements", [])}
        self.talent_max = {t.get("TalentId"): t.get("MaxLevel", 0) for t in data.get("HeroTalentsDescriptors", [])}
        self.loot = {c.get("Id") for c in data.get("LootContainers", [])}
        self.units = {(u.get("UnitType") or {}).get("Name") for u in data.get("CombatUnitRequirements", [])}
        self.equipment = {e.get("CroppedId") for e in data.get("EquipmentDescriptors", [])}
        self.materials = {m.get("CroppedId") for m in data.get("MaterialDescriptors", [])}
        self.items = {s.get("Id") for s in data.get("ShopItemsDescriptors", [])} | self.loot
        self.items |= {b.get("Id") for b in data.get("BoostItemsDescriptors", [])}
        for family, level_key in (("MaterialDescriptors", "Id"), ("GemsDescriptors", "GemId"),
                                  ("EquipmentDescriptors", "EquipmentId")):
            for record in data.get(family, []):
                self.items |= {level.get(level_key) for level in record.get("Levels", [])}


# Requirement type: (field of the target, its key, the table of known keys, what it names).
_TARGETS = {
    "BuildingRequirement": ("Building", "BuildingType", "building_max", "building"),
    "ResearchRequirement": ("ResearchRequirement", "ResearchId", "research_max", "research"),
    "HeroTalentRequirements": ("TalentRequirements", "TalentId", "talent_max", "talent"),
}


def _target(refs, kind, target, where, faults):
    _, key, table, what = _TARGETS[kind]
    target = target or {}
    _reaches(getattr(refs, table), target.get(key), target.get("Level", 0), what, where, faults)


def _requirements(requirements, refs, path, faults):
    for index, requirement in enumerate(requirements):
        where = f"{path}.Requirements[{index}]"
        kind = requirement.get("RequirementType")
        if kind in _TARGETS:
            _target(refs, kind, requirement.get(_TARGETS[kind][0]), where, faults)
        elif kind == "InventoryRequirement":
            if not requirement.get("InventoryCount"):
                faults.append(f"{where}: an item requirement needs a count")
            _item(refs, requirement.get("InventoryId"), where, faults)


def _reaches(max_levels, key, level, what, where, faults):
    if key not in max_levels:
        faults.append(f"{where}: no {what} {key}")
    elif level > max_levels[key]:
        faults.append(f"{where}: {what} {key} never reaches level {level}")


def _item(refs, item_id, where, faults):
    """An item id must start with a kind's name; one with digits or a number part must be an item of the data."""
    if not isinstance(item_id, str) or not item_id:
        faults.append(f"{where}: an item id must be a text")
        return
    kind = _KIND_PREFIX.match(item_id).group(0)
    if kind not in ITEM_KINDS:
        faults.append(f"{where}: {item_id} is of no item kind")
    elif kind != item_id and item_id not in refs.items:
        faults.append(f"{where}: no item {item_id}")


def _loot(refs, loot_id, where, faults):
    if loot_id and loot_id not in refs.loot:
        faults.append(f"{where}: no loot container {loot_id}")


def _check_levelled(data, list_name, key, what, refs, faults):
    """Buildings and researches: unique keys, levels 1 to MaxLevel in order, requirements that resolve."""
    for repeated in _duplicates(record.get(key) for record in data.get(list_name, [])):
        faults.append(f"{list_name}: {what} {repeated} is given twice")
    for record in data.get(list_name, []):
        path = f"{list_name}[{record.get(key)}]"
        levels = record.get("Levels", [])
        _counted(levels, path, faults)
        if record.get("MaxLevel") != len(levels):
            faults.append(f"{path}: MaxLevel {record.get('MaxLevel')} but {len(levels)} levels")
        for level in levels:
            where = f"{path}.Levels[{level.get('Level')}]"
            _requirements(level.get("Requirements", []), refs, where, faults)
            _loot(refs, level.get("ChestLootId"), where, faults)


def _check_requirements(data, refs, faults):
    _check_levelled(data, "BuildingRequirements", "BuildingType", "building type", refs, faults)
    _check_levelled(data, "ResearchRequirements", "ResearchId", "research", refs, faults)
    for record in data.get("ResearchRequirements", []):
        if not record.get("Levels"):
            faults.append(f"ResearchRequirements[{record.get('ResearchId')}]: a research needs levels")
    for talent in data.get("HeroTalentsDescriptors", []):
        _requirements(talent.get("Requirements", []), refs, f"HeroTalentsDescriptors[{talent.get('TalentId')}]",
                      faults)
    for unit in data.get("CombatUnitRequirements", []):
        name = (unit.get("UnitType") or {}).get("Name")
        _requirements(unit.get("Requirements", []), refs, f"CombatUnitRequirements[{name}]", faults)


def _check_ordered_lists(data, faults):
    _counted(data.get("HeroDescriptor", []), "HeroDescriptor", faults)
    _counted(data.get("VipLevelsDescriptors", []), "VipLevelsDescriptors", faults)
    for repeated in _duplicates(r.get("Level") for r in data.get("RuinChars", [])):
        faults.append(f"RuinChars: ruins level {repeated} is given twice")
    for repeated in _duplicates(c.get("Key") for c in data.get("Consts", [])):
        faults.append(f"Consts: key {repeated} is given twice")
    bonuses = data.get("DailyBonuses", [])
    if len(bonuses) % 7:
        faults.append(f"DailyBonuses: {len(bonuses)} days are no whole weeks")
    for repeated in _duplicates(b.get("Id") for b in bonuses):
        faults.append(f"DailyBonuses: id {repeated} is given twice")
    kinds = {m.get("MonsterKindId") for m in data.get("MonsterDescriptors", [])}
    first_levels = {m.get("MonsterKindId") for m in data.get("MonsterDescriptors", []) if m.get("Level") == 1}
    for kind in sorted(kinds - first_levels):
        faults.append(f"MonsterDescriptors: monster kind {kind} has no level 1")


def _check_items(data, refs, faults):
    for piece in data.get("EquipmentDescriptors", []):
        cropped = piece.get("CroppedId")
        ids = [level.get("EquipmentId") for level in piece.get("Levels", [])]
        if ids != [f"{cropped}_{rarity}" for rarity in range(1, 7)]:
            faults.append(f"EquipmentDescriptors[{cropped}]: the levels must be {cropped}_1 to {cropped}_6")
    for gear_set in data.get("EquipmentSetsDescriptors", []):
        for component in gear_set.get("EquipmentComponentsCroppedIds", []):
            if component not in refs.equipment:
                faults.append(f"EquipmentSetsDescriptors[{gear_set.get('CroppedId')}]: no equipment {component}")
    for recipe in data.get("CraftRecipeDescriptors", []):
        product = recipe.get("EquipmentDescriptorCroppedId")
        where = f"CraftRecipeDescriptors[{product}]"
        if product not in refs.equipment:
            faults.append(f"{where}: no equipment {product}")
        for ingredient in recipe.get("CroppedIngredientIds", []):
            if ingredient not in refs.equipment and ingredient not in refs.materials:
                faults.append(f"{where}: no material or equipment {ingredient}")
    boosters = {b.get("Id") for b in data.get("BoostItemsDescriptors", [])}
    ids = [s.get("Id") for s in data.get("ShopItemsDescriptors", [])]
    for repeated in _duplicates(ids):
        faults.append(f"ShopItemsDescriptors: article {repeated} is given twice")
    for article in ids:
        kind = _KIND_PREFIX.match(article or "").group(0)
        if kind not in ITEM_KINDS:
            faults.append(f"ShopItemsDescriptors[{article}]: {article} is of no item kind")
        if article and article.startswith("Booster") and article not in boosters:
            faults.append(f"ShopItemsDescriptors[{article}]: no booster {article}")
        if article and article.startswith("Loot"):
            _loot(refs, article, f"ShopItemsDescriptors[{article}]", faults)


def _check_rewards(data, refs, faults):
    for quest in data.get("QuestsDescriptors", []):
        where = f"QuestsDescriptors[{quest.get('Id')}]"
        _loot(refs, quest.get("LootContainerId"), where, faults)
        action = quest.get("TriggerAction")
        if action == "BuildTrigger":
            _target(refs, "BuildingRequirement", quest.get("TriggerBuilding"), where, faults)
        elif action == "ResearchTrigger":
            _target(refs, "ResearchRequirement", quest.get("TriggerTech"), where, faults)
        elif action == "TrainTrigger" and quest.get("TriggerUnitId") not in refs.units:
            faults.append(f"{where}: no troop {quest.get('TriggerUnitId')}")
    for bonus in data.get("DailyBonuses", []):
        _loot(refs, bonus.get("LootId"), f"DailyBonuses[{bonus.get('Id')}]", faults)
    for monster in data.get("MonsterDescriptors", []):
        where = f"MonsterDescriptors[{monster.get('MonsterKindId')}, {monster.get('Level')}]"
        _loot(refs, monster.get("HitLootId"), where, faults)
        for shown in monster.get("MaterialsToShow", []):
            _item(refs, shown, where, faults)
        _loot(refs, monster.get("DestroyLootId"), where, faults)
    for ruins in data.get("RuinChars", []):
        where = f"RuinChars[{ruins.get('Level')}]"
        _loot(refs, ruins.get("DefeatLootId"), where, faults)
        _loot(refs, ruins.get("ShowLootId"), where, faults)
    for event in data.get("SatelliteEventDescriptors", []):
        where = f"SatelliteEventDescriptors[{event.get('EventId')}]"
        _loot(refs, event.get("EventLootId"), where, faults)
        for price in (event.get("EventPriceResources") or {}).get("Items", []):
            _item(refs, price.get("Itemid"), where, faults)
    for container in data.get("LootContainers", []):
        for drop in container.get("Slots", []):
            _item(refs, drop.get("InventoryItemId"), f"LootContainers[{container.get('Id')}]", faults)
    for repeated in _duplicates(c.get("Id") for c in data.get("LootContainers", [])):
        faults.append(f"LootContainers: container {repeated} is given twice")


def check(data):
    """Returns the faults of a bundle given as a dict of lists."""
    faults = []
    refs = _Refs(data)
    _check_requirements(data, refs, faults)
    _check_ordered_lists(data, faults)
    _check_items(data, refs, faults)
    _check_rewards(data, refs, faults)
    return faults
