"""Shared formulas and record builders of the sample game data.

Curves are computed with exact fractions, so the numbers (and the packed bundle) are the same on every machine.
Enum values are written by their names without the enum's prefix ("Farm", "InventoryRequirement").
"""

from fractions import Fraction

RESOURCES = ("Food", "Wood", "Stone", "Iron", "Silver")


def nice(value):
    """Rounds to a whole number, and above 100 to two significant digits, halves to even."""
    value = Fraction(value)
    if value < 100:
        return int(round(value))
    scale = 10 ** (len(str(int(value))) - 2)
    return int(round(value / scale)) * scale


def curve(base, growth, step):
    """base × growth^step, exactly, then `nice`; step 0 gives base."""
    return nice(Fraction(base) * Fraction(growth) ** step)


def timer(first_seconds, step, growth=Fraction(8, 5)):
    """A duration in seconds that starts at `first_seconds` and grows by `growth` a step: a few seconds at first,
    hours and days at the top levels."""
    return curve(first_seconds, growth, step)


def gold_for(seconds, resources):
    """The gold price of finishing at once: a gold a minute plus a gold for every 400 resources, at least 1."""
    return max(1, nice(Fraction(seconds, 60) + Fraction(sum(resources.values()), 400)))


def item(item_id, count):
    return {"RequirementType": "InventoryRequirement", "InventoryId": item_id, "InventoryCount": count}


def building(building_type, level):
    return {"RequirementType": "BuildingRequirement", "Building": {"BuildingType": building_type, "Level": level}}


def research(research_id, level):
    return {"RequirementType": "ResearchRequirement",
            "ResearchRequirement": {"ResearchId": research_id, "Level": level}}


def talent(talent_id, level):
    return {"RequirementType": "HeroTalentRequirements",
            "TalentRequirements": {"TalentId": talent_id, "Level": level}}


def boost(kind, value):
    return {"Kind": kind, "Value": value}


def prices(resources):
    """Inventory requirements of a resource price, in the fixed resource order, leaving out zero amounts."""
    return [item(name, resources[name]) for name in RESOURCES + ("FragmentGem",) if resources.get(name)]


def slot(item_id, count=1, weight=None, chance=None):
    """One drop of a loot container: an item id and its count, drawn by weight or with a chance in percent."""
    value = {"InventoryItemId": item_id, "Count": float(count)}
    if weight is not None:
        value["Weight"] = weight
    if chance is not None:
        value["Chance"] = chance
    return value


def loot(loot_id, slots, weighted_drops=0, locked=False):
    value = {"Id": loot_id, "Slots": slots, "NumberOfWeightedDrops": weighted_drops}
    if locked:
        value["LockedChest"] = True
    return value


def unit(kind, tier):
    return {"Kind": kind, "Name": f"{kind}{tier}"}
