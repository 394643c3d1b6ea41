"""The hero's 50 levels and the two talent trees.

Rising from level L − 1 to L takes 100 × 1.3^(L − 2) experience; every level grants one main talent point, every
second level a point against invaders, and gold and influence that grow with the level.

Talents Talent1 to Talent15 form the main tree and Talent16 to Talent24 the tree against invaders, three to a row.
A talent of row t needs the talent in the middle of the row above at level 3; its boost per level is the row's
value, so a talent at level L gives L times it.
"""

from fractions import Fraction

from .formulas import boost, curve, talent

MAX_LEVEL = 50


def _hero_levels():
    levels = []
    total = 0
    main_total = 0
    invader_total = 0
    for level in range(1, MAX_LEVEL + 1):
        xp = 0 if level == 1 else curve(100, Fraction(13, 10), level - 2)
        total += xp
        main = 0 if level == 1 else 1
        invader = 1 if level % 2 == 0 else 0
        main_total += main
        invader_total += invader
        levels.append({
            "Level": level,
            "XP": xp,
            "TotalXP": total,
            "MainSkillPoints": main,
            "TotalMainSkillPoints": main_total,
            "InvaderSkillPoints": invader,
            "TotalInvaderSkillPoints": invader_total,
            "Influence": 0 if level == 1 else curve(20, Fraction(6, 5), level - 2),
            "Gold": 0 if level == 1 else level * 5,
        })
    return levels


HeroDescriptor = _hero_levels()

# tree: rows of (talent number, max level, boost kind, value per level)
TREES = {
    "Main": [
        [(1, 5, "UnitsAttackPercent", 5), (2, 5, "UnitsDefencePercent", 5), (3, 5, "UnitsHealthPercent", 5)],
        [(4, 5, "BuildingSpeedPercent", 10), (5, 5, "ResearchSpeedPercent", 10), (6, 5, "TrainSpeedPercent", 10)],
        [(7, 5, "MarchSpeedPercent", 10), (8, 5, "MarchCapacityPercent", 10), (9, 5, "MiningSpeedPercent", 10)],
        [(10, 10, "InfantryAttackPercent", 25), (11, 10, "CavalryAttackPercent", 25),
         (12, 10, "ArchersAttackPercent", 25)],
        [(13, 5, "UnitsHealingSpeedPercent", 20), (14, 3, "MarchesNumberValue", 1), (15, 5, "XPBonusPercent", 20)],
    ],
    "AgainstInvaders": [
        [(16, 5, "HeroAttackPercent", 20), (17, 5, "HeroCriticalHitChancePercent", 10),
         (18, 5, "HeroHealthRegenerationPercent", 20)],
        [(19, 5, "HeroEnergyRegenerationPercent", 20), (20, 5, "HeroEnergyMaxValue", 10),
         (21, 5, "HeroEnergyCostPercent", 20)],
        [(22, 5, "HeroSpeedPercent", 20), (23, 3, "HeroSustainedAttacksNumberValue", 1),
         (24, 5, "MonstersDefenceDebufPercent", 20)],
    ],
}

# The connector into a row of three from the centre card above (TreeConnectionType.OneToTree), drawn by every card of
# the row, as the research trees draw theirs.
_ONE_TO_THREE = 1


def _talents():
    result = []
    for group, rows in TREES.items():
        above = None
        for row_index, row in enumerate(rows):
            for place, (number, max_level, kind, value) in enumerate(row, start=1):
                result.append({
                    "TalentId": f"Talent{number}",
                    "Icon": f"Talent{number}",
                    "MaxLevel": max_level,
                    "Requirements": [talent(above, 3)] if above else [],
                    "Boosts": [boost(kind, value)],
                    "VisualGroup": group,
                    "VisualTier": row_index + 1,
                    "IndexInTier": place,
                    "InConnectionType": _ONE_TO_THREE if above else 0,
                })
            above = f"Talent{row[1][0]}"
    return result


HeroTalentsDescriptors = _talents()

# The boost kinds whose hero add-ons count only while the hero is in the city or on the march.
HeroReliableBoosts = [
    "UnitsAttackPercent", "UnitsDefencePercent", "UnitsHealthPercent", "InfantryAttackPercent",
    "CavalryAttackPercent", "ArchersAttackPercent", "MarchSpeedPercent", "MarchCapacityPercent", "MiningSpeedPercent",
]
