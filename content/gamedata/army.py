"""Troops in five tiers (beasts in four), and the damage modifiers between the troop kinds.

A unit of tier t has the stats of its kind's row times 1.6^(t − 1); it costs its kind's resources times 1.6^(t − 1)
and trains in `seconds` × 1.5^(t − 1) (a tier-1 unit in a second or two). Tier t needs the Barracks at 5 × (t − 1),
at least 1; tiers 3 to 5 wait for their research. Beasts are trained in the Menagerie once Tech100 is researched,
the tier at that research's level, and take room in the beasts' capacity (`Size`).
"""

from fractions import Fraction

from .formulas import building, curve, gold_for, nice, prices, research, unit
from .research import BEAST_RESEARCH, TROOP_TIER_RESEARCH

TIERS = 5
BEAST_TIERS = 4

# kind: (health, attack, defence, speed, capacity, mining speed, upkeep, seconds,
#        resources as the amount at tier 1 and the tier from which the resource is asked for)
KINDS = {
    "Infantry": (100, 20, 30, 60, 20, 10, 1, 1, {"Food": (40, 1), "Wood": (30, 1), "Iron": (10, 3)}),
    "Cavalry": (120, 30, 20, 90, 15, 8, 2, 2, {"Food": (60, 1), "Wood": (20, 1), "Iron": (10, 2)}),
    "Archers": (80, 35, 15, 60, 15, 8, 1, 2, {"Food": (40, 1), "Wood": (50, 1), "Iron": (10, 3)}),
    "Siege": (150, 45, 10, 40, 40, 5, 2, 3, {"Wood": (80, 1), "Stone": (40, 1), "Iron": (20, 2)}),
    "Spies": (60, 10, 10, 120, 5, 2, 1, 2, {"Food": (30, 1), "Wood": (20, 1), "Silver": (10, 3)}),
    "Beasts": (400, 80, 60, 70, 0, 0, 4, 5, {"Food": (200, 1), "Iron": (40, 1)}),
}

STAT_GROWTH = Fraction(8, 5)


def _unit(kind, tier):
    health, attack, defence, speed, capacity, mining, upkeep, seconds, resources = KINDS[kind]
    step = tier - 1
    cost = {name: curve(amount, STAT_GROWTH, step) for name, (amount, first_tier) in resources.items()
            if tier >= first_tier}
    if kind == "Beasts":
        requirements = [building("Menagerie", max(1, 5 * step)), research(BEAST_RESEARCH, tier)]
    else:
        requirements = [building("Barracks", max(1, 5 * step))]
        if tier in TROOP_TIER_RESEARCH:
            requirements.append(research(TROOP_TIER_RESEARCH[tier], 1))
    requirements += prices(cost)
    time = curve(seconds, Fraction(3, 2), step)
    value = {
        "UnitType": unit(kind, tier),
        "Requirements": requirements,
        "TimeInSecs": time,
        "Gold": gold_for(time, cost),
        "Health": curve(health, STAT_GROWTH, step),
        "Attack": curve(attack, STAT_GROWTH, step),
        "Defence": curve(defence, STAT_GROWTH, step),
        "Upkeep": upkeep * tier,
        "Speed": speed,
        "Capacity": curve(capacity, Fraction(6, 5), step),
        "MiningSpeed": curve(mining, Fraction(6, 5), step),
        "GoldMiningSpeed": nice(Fraction(curve(mining, Fraction(6, 5), step), 10)),
        "Influence": tier * tier,
        "XP": tier * 2,
        "UnitRequirementWeight": tier,
    }
    if kind == "Beasts":
        value["Size"] = tier
    return value


CombatUnitRequirements = [_unit(kind, tier) for kind in KINDS
                          for tier in range(1, (BEAST_TIERS if kind == "Beasts" else TIERS) + 1)]

# Each kind's modifiers against the others, in percent: a positive value against a kind it beats, a negative one
# against a kind that beats it.
_MODIFIERS = {
    "Infantry": {"Cavalry": 20, "Archers": -20},
    "Cavalry": {"Archers": 20, "Infantry": -20},
    "Archers": {"Infantry": 20, "Cavalry": -20},
    "Siege": {"Infantry": 10, "Beasts": -15},
    "Beasts": {"Siege": 15, "Spies": 10},
    "Spies": {"Siege": -10},
}

UnitKindModificatorDescriptors = [
    {"UnitKind": kind, "Modificators": [{"Kind": other, "Modificator": value} for other, value in against.items()]}
    for kind, against in _MODIFIERS.items()
]
