"""The research trees, one per research group.

Each tree is a list of rows; a row holds one to three researches (left, centre, right). A research of row t needs
every research of the row above at level 1, and the Academy at (the group's Academy level + t − 1 + level − 1),
capped at 25. A level's time is 10 s × 1.6^(t + level − 2) before the group's factor; its resources grow by 1.5 a
step, stone from the second step on and silver from the sixth (the silver buildings open later than the Academy).
A research gives its boost as the full value of its level: `per_level` × level.

Special researches:
- Tech100 opens the beasts (the army screens look for it by id);
- Tech101 opens the forge's equipment and set tiers (its first level holds ItemTierUnlock, which the forge looks for);
- Tech600 to Tech609 open the monster levels 1 to 10 in this order (MonsterAttackLevelValue in their first level);
- Tech800 to Tech802 open the troops of tiers 3 to 5, and give no boost: opening the tier is what they bring.
"""

from fractions import Fraction

from .formulas import boost, building, curve, gold_for, nice, prices, research, timer

# group: (Academy level of the first row, time factor, rows of (id, max level, [(boost kind, per level)]))
TREES = {
    "Economy": (1, 1, [
        [("Tech200", 10, [("FoodProductionSpeedPercent", 10)])],
        [("Tech201", 10, [("WoodProductionSpeedPercent", 10)]), ("Tech202", 10, [("StoneProductionSpeedPercent", 10)])],
        [("Tech203", 10, [("BuildingSpeedPercent", 10)])],
        [("Tech204", 10, [("IronProductionSpeedPercent", 10)]), ("Tech205", 10, [("SilverProductionSpeedPercent", 10)]),
         ("Tech206", 5, [("ResourcesProtectionValue", 5000)])],
        [("Tech207", 5, [("ResourceProductionSpeedPercent", 20)])],
    ]),
    "Espionage": (4, 1, [
        [("Tech300", 5, [("SpySpeedPercent", 20)])],
        [("Tech301", 5, [("SpiesAttackPercent", 20)]), ("Tech302", 5, [("SpiesDefencePercent", 20)])],
        [("Tech303", 5, [("SpiesHealthPercent", 20)])],
    ]),
    "Military": (2, 1, [
        [("Tech400", 10, [("TrainSpeedPercent", 10)])],
        [("Tech401", 10, [("InfantryAttackPercent", 10)]), ("Tech402", 10, [("CavalryAttackPercent", 10)])],
        [("Tech403", 10, [("ArchersAttackPercent", 10)])],
        [("Tech404", 5, [("MarchSpeedPercent", 20)]), ("Tech405", 5, [("MarchCapacityPercent", 20)]),
         ("Tech406", 2, [("MarchesNumberValue", 1)])],
        [("Tech407", 10, [("UnitsHealthPercent", 10)])],
    ]),
    "Research": (3, 1, [
        [("Tech101", 4, [("ItemTierUnlock", 1), ("SetTierUnlock", 1)])],
        [("Tech500", 10, [("ResearchSpeedPercent", 10)]), ("Tech501", 5, [("CraftingSpeedPercent", 20)])],
        [("Tech502", 5, [("FuseSpeedPercent", 20)])],
        [("Tech503", 5, [("GemMaxFuseRarityValue", 1)])],
    ]),
    "Invaders": (2, Fraction(1, 2), [
        [("Tech600", 1, [("MonsterAttackLevelValue", 1)])],
        [("Tech601", 1, [("MonsterAttackLevelValue", 2)]), ("Tech610", 5, [("HeroEnergyRegenerationPercent", 20)])],
        [("Tech602", 1, [("MonsterAttackLevelValue", 3)])],
        [("Tech603", 1, [("MonsterAttackLevelValue", 4)]), ("Tech611", 5, [("MonstersDefenceDebufPercent", 20)])],
        [("Tech604", 1, [("MonsterAttackLevelValue", 5)])],
        [("Tech605", 1, [("MonsterAttackLevelValue", 6)]), ("Tech612", 5, [("HeroEnergyCostPercent", 20)])],
        [("Tech606", 1, [("MonsterAttackLevelValue", 7)])],
        [("Tech607", 1, [("MonsterAttackLevelValue", 8)])],
        [("Tech608", 1, [("MonsterAttackLevelValue", 9)])],
        [("Tech609", 1, [("MonsterAttackLevelValue", 10)])],
    ]),
    "Beast": (10, 1, [
        [("Tech100", 4, [("BeastsMaxSizeInMarchValue", 10)])],
        [("Tech700", 10, [("BeastsAttackPercent", 10)]), ("Tech701", 10, [("BeastsDefencePercent", 10)])],
        [("Tech702", 10, [("BeastsHealthPercent", 10)])],
    ]),
    "MilitaryUpgrade": (8, 2, [
        [("Tech800", 1, [])],
        [("Tech801", 1, [])],
        [("Tech802", 1, []), ("Tech803", 5, [("UnitsAttackOnAttackPercent", 20)]),
         ("Tech804", 5, [("UnitsDefenceOnDefencePercent", 20)])],
    ]),
}

# Research levels that monster levels and troop tiers wait for.
MONSTER_LEVEL_RESEARCH = [f"Tech60{n}" for n in range(10)]
TROOP_TIER_RESEARCH = {3: "Tech800", 4: "Tech801", 5: "Tech802"}
BEAST_RESEARCH = "Tech100"
FORGE_RESEARCH = "Tech101"

# (cards in the row above, cards in this row) to the connector drawn into a card from above.
CONNECTORS = {(1, 1): 3, (1, 2): 4, (2, 1): 5, (1, 3): 1, (3, 1): 2, (2, 3): 6, (3, 2): 7, (2, 2): 8, (3, 3): 9}
# Places in a row of n cards: 1 left edge, 2 centre, 3 right edge.
PLACES = {1: [2], 2: [1, 3], 3: [1, 2, 3]}


def _levels(row_index, max_level, boosts, academy, factor, above):
    levels = []
    for level in range(1, max_level + 1):
        step = row_index + level - 1
        resources = {"Food": curve(200, Fraction(3, 2), step), "Wood": curve(200, Fraction(3, 2), step)}
        if step >= 1:
            resources["Stone"] = curve(100, Fraction(3, 2), step)
        if step >= 5:
            resources["Silver"] = curve(20, Fraction(3, 2), step)
        requirements = [building("Academy", min(25, academy + row_index + level - 1))]
        if level == 1:
            requirements += [research(other, 1) for other in above]
        requirements += prices(resources)
        seconds = nice(timer(10, step) * factor)
        levels.append({
            "Level": level,
            "Requirements": requirements,
            "Influence": curve(8, Fraction(7, 5), step),
            "XP": curve(15, Fraction(7, 5), step),
            "TimeInSecs": seconds,
            "Gold": gold_for(seconds, resources),
            "ComplexityWeight": step + 1,
            "Boosts": [boost(kind, per_level * level) for kind, per_level in boosts],
        })
    return levels


def _tree(group, academy, factor, rows):
    result = []
    above = []
    for row_index, row in enumerate(rows):
        places = PLACES[len(row)]
        connector = CONNECTORS[(len(above), len(row))] if above else 0
        for place, (research_id, max_level, boosts) in zip(places, row):
            levels = _levels(row_index, max_level, boosts, academy, factor, above)
            result.append({
                "ResearchId": research_id,
                "Icon": research_id,
                "MaxLevel": max_level,
                "Levels": levels,
                "VisualGroup": group,
                "VisualTier": row_index + 1,
                "IndexInTier": place,
                "InConnectionType": connector,
            })
        above = [research_id for research_id, _, _ in row]
    return result


ResearchRequirements = [record for group, (academy, factor, rows) in TREES.items()
                        for record in _tree(group, academy, factor, rows)]
