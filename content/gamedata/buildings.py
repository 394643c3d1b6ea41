"""The 20 building types, each to level 25.

The city has 52 cells: 0 to 25 inside the citadel walls, 26 to 51 outside. The six types that have a cell reserved
for them (Market 8, Garrison 9, ShrineOfWar 10, Menagerie 11, Forge 12, Workshop 17) are unique, and so are the
Citadel and the Walls, which every city has from its start (on cells 0 and 1) and never builds again; the economy of
food, wood, stone, iron and silver stands outside; everything else inside.

A level's price, time and rewards come from one row per type (below) and the curves of `formulas`:
- time: `first_seconds` × 1.6^(level − 1), so level 1 takes seconds and level 25 days;
- resources: 60 × 1.5^(level − 1) times the resource's share and the type's weight, stone from level 5, iron
  from 10, silver from 15 (the type's first resource always); gem fragments from level 21;
- requirements: level 1 needs the Citadel at `unlock` and the listed prerequisites; every further level needs the
  Citadel at that level, or at `unlock` while that is higher (the Citadel itself needs the Walls one level below);
- the boosts of a level grow with their own factor from the row's first value.
"""

from fractions import Fraction

from .formulas import boost, building, curve, gold_for, nice, prices, timer

MAX_LEVEL = 25

# type: (slot, Citadel level for level 1, other prerequisites of level 1, first seconds, resource weights)
TYPES = {
    "Farm": ("OusideCitadel", 1, [], 4, {"Wood": 1}),
    "StoreHouse": ("InsideCitadel", 1, [], 6, {"Food": 1, "Wood": 1}),
    "Hospital": ("InsideCitadel", 2, [("Barracks", 1)], 8, {"Food": 1, "Wood": 1}),
    "Barracks": ("InsideCitadel", 1, [], 6, {"Food": 1, "Wood": 1}),
    "Sawmill": ("OusideCitadel", 1, [], 4, {"Food": 1}),
    "Quarry": ("OusideCitadel", 2, [], 5, {"Food": 1, "Wood": 1}),
    "Mine": ("OusideCitadel", 4, [("Quarry", 2)], 6, {"Food": 1, "Wood": 1, "Stone": 1}),
    "Market": ("UniqueSlot", 5, [("StoreHouse", 3)], 10, {"Food": 1, "Wood": 1, "Stone": 1}),
    "Villa": ("OusideCitadel", 6, [("Mine", 2)], 8, {"Food": 1, "Wood": 1, "Stone": 1, "Iron": 1}),
    "Forge": ("UniqueSlot", 5, [("HeroHouse", 3)], 12, {"Wood": 1, "Stone": 1, "Iron": 1}),
    "HeroHouse": ("InsideCitadel", 2, [], 8, {"Food": 1, "Wood": 1}),
    "Academy": ("InsideCitadel", 3, [], 10, {"Food": 1, "Wood": 1, "Stone": 1}),
    "Citadel": ("UniqueSlot", 0, [], 10, {"Food": 1, "Wood": 1, "Stone": 1, "Iron": 1, "Silver": 1}),
    "Menagerie": ("UniqueSlot", 10, [("Barracks", 5)], 14, {"Food": 2, "Wood": 1, "Iron": 1}),
    "Staff": ("InsideCitadel", 4, [("Barracks", 2)], 8, {"Food": 1, "Wood": 1, "Stone": 1}),
    "Workshop": ("UniqueSlot", 5, [("Forge", 1)], 12, {"Wood": 1, "Stone": 1, "Iron": 1}),
    "ShrineOfWar": ("UniqueSlot", 12, [("Barracks", 8)], 14, {"Stone": 1, "Iron": 1, "Silver": 1}),
    "Garrison": ("UniqueSlot", 7, [("Walls", 5)], 10, {"Wood": 1, "Stone": 1, "Iron": 1}),
    "Walls": ("UniqueSlot", 1, [], 8, {"Wood": 1, "Stone": 1}),
    "WatchTower": ("InsideCitadel", 3, [("Walls", 2)], 8, {"Wood": 1, "Stone": 1}),
}

# The level from which a resource enters the prices, and its share of the common amount 60 × 1.5^(level − 1).
# The first resource of a type is always asked for.
RESOURCE_START = {"Food": (1, 1), "Wood": (1, 1), "Stone": (5, Fraction(1, 2)), "Iron": (10, Fraction(1, 4)),
                  "Silver": (15, Fraction(1, 10))}

# type: [(boost kind, first value, growth per level)]; percent kinds are per mille. A growth of 1 adds the first
# value at every level; a growth of 0 keeps it.
BOOSTS = {
    "Farm": [("FoodProductionByBuildingsPerHourValue", 100, Fraction(5, 4))],
    "StoreHouse": [("ResourcesProtectionValue", 2000, Fraction(5, 4)), ("SilverProtectionValue", 500, Fraction(5, 4))],
    "Hospital": [("HospitalCapacityValue", 200, Fraction(6, 5))],
    "Barracks": [("TrainCapacityValue", 20, Fraction(6, 5))],
    "Sawmill": [("WoodProductionByBuildingsPerHourValue", 100, Fraction(5, 4))],
    "Quarry": [("StoneProductionByBuildingsPerHourValue", 60, Fraction(5, 4))],
    "Mine": [("IronProductionByBuildingsPerHourValue", 40, Fraction(5, 4))],
    "Market": [("ResourceHelpCapacityValue", 5000, Fraction(6, 5))],
    "Villa": [("SilverProductionByBuildingsPerHourValue", 20, Fraction(5, 4))],
    "Forge": [("CraftingSpeedPercent", 10, 1)],
    "HeroHouse": [("HeroEnergyMaxValue", 10, 1)],
    "Academy": [("ResearchSpeedPercent", 10, 1)],
    "Citadel": [("TroopCapacityValue", 1000, Fraction(6, 5))],
    "Menagerie": [("BeastsTrainCapacityValue", 5, Fraction(6, 5)), ("BeastsMaxAliveNumberValue", 10, Fraction(6, 5))],
    "Staff": [("TroopsInJointAttackValue", 2000, Fraction(6, 5))],
    "Workshop": [("FuseSpeedPercent", 10, 1)],
    "ShrineOfWar": [("UnitsAttackPercent", 5, 1)],
    "Garrison": [("UnitsDefenceOnDefencePercent", 5, 1)],
    "Walls": [("WallDefencePercent", 10, 1)],
    "WatchTower": [("WatchTowerRangeValue", 10, Fraction(11, 10))],
}


def _boosts(building_type, level):
    result = []
    for kind, first, growth in BOOSTS[building_type]:
        if growth == 0:
            value = first
        elif growth == 1:
            value = first * level
        else:
            value = curve(first, growth, level - 1)
        result.append(boost(kind, value))
    if building_type == "Citadel":
        result.append(boost("MarchesNumberValue", 1 + level // 5))
    if building_type == "Workshop":
        # The rarest gem a fusion may make: the second from the first level, one more every fifth level.
        result.append(boost("GemMaxFuseRarityValue", min(6, 2 + (level - 1) // 5)))
    return result


def _resources(weights, level):
    common = Fraction(60) * Fraction(3, 2) ** (level - 1)
    amounts = {}
    for index, (name, weight) in enumerate(weights.items()):
        start, share = RESOURCE_START[name]
        if level >= start or index == 0:
            amounts[name] = nice(common * share * weight)
    if level > 20:
        amounts["FragmentGem"] = (level - 20) * 2
    return amounts


def _level(building_type, level):
    slot, unlock, before, first_seconds, weights = TYPES[building_type]
    requirements = []
    if building_type == "Citadel":
        if level > 1:
            requirements.append(building("Walls", level - 1))
    elif level == 1:
        if unlock > 1:
            requirements.append(building("Citadel", unlock))
        requirements += [building(other, other_level) for other, other_level in before]
    else:
        requirements.append(building("Citadel", max(level, unlock)))
    resources = _resources(weights, level)
    requirements += prices(resources)
    seconds = timer(first_seconds, level - 1)
    value = {
        "Level": level,
        "Requirements": requirements,
        "Influence": curve(5, Fraction(7, 5), level - 1),
        "XP": curve(10, Fraction(7, 5), level - 1),
        "TimeInSecs": seconds,
        "Gold": gold_for(seconds, resources),
        "ComplexityWeight": level,
        "Boosts": _boosts(building_type, level),
    }
    if building_type == "StoreHouse":
        value["ResourceCapacity"] = curve(5000, Fraction(4, 3), level - 1)
    if building_type == "Citadel" and level % 5 == 0:
        value["ChestLootId"] = f"Loot1060{level:02d}"
    return value


BuildingRequirements = [
    {
        "BuildingType": building_type,
        "MaxLevel": MAX_LEVEL,
        "Levels": [_level(building_type, level) for level in range(1, MAX_LEVEL + 1)],
        "Slot": TYPES[building_type][0],
    }
    for building_type in TYPES
]

# A chest for every fifth Citadel level.
LOOT = [
    {"Id": f"Loot1060{level:02d}", "NumberOfWeightedDrops": 0,
     "Slots": [{"InventoryItemId": "Gold", "Count": float(level * 20)},
               {"InventoryItemId": "CardTimeBoost_1h", "Count": float(level // 5)}]}
    for level in range(5, MAX_LEVEL + 1, 5)
]
