"""The hero's gear: materials, equipment in four tiers with their sets, gems, and the forge's recipes.

Ids: a piece of tier t in slot place p (1 to 7, below) is Equipment(1010 + 10 t + p), so tier 1 runs from
Equipment1021 to Equipment1027 (the right-arm weapon that the forge's tour crafts). Every piece, set, material and
gem has six levels, its id followed by "_" and the level (the rarity for gear and gems).

A piece gives its slot's boosts, value × tier × (1 + (rarity − 1) / 2). The head, neck, chest and legs of a tier
form the set Set<t>. A recipe of tier t asks for three materials (and from tier 2 on the piece of the tier below in
the same slot), the hero at level 10 (t − 1) + 1, and silver, gold and time that grow with the tier.
"""

from fractions import Fraction

from .formulas import boost, nice

RARITIES = range(1, 7)
TIERS = range(1, 5)

# place: (slot, [(boost kind, value at tier 1, rarity 1)])
SLOTS = {
    1: ("HeadSlot", [("UnitsDefencePercent", 10)]),
    2: ("NeckSlot", [("UnitsHealthPercent", 10)]),
    3: ("ChestSlot", [("UnitsDefencePercent", 10), ("UnitsHealthPercent", 5)]),
    4: ("LegsSlot", [("MarchSpeedPercent", 10)]),
    5: ("WeaponLeftArmSlot", [("UnitsAttackPercent", 10)]),
    6: ("WeaponBothArmsSlot", [("UnitsAttackPercent", 15), ("HeroAttackPercent", 20)]),
    7: ("WeaponRightArmSlot", [("UnitsAttackPercent", 10), ("InfantryAttackPercent", 10)]),
}
SET_PLACES = (1, 2, 3, 4)

MATERIALS = [f"Material{n}" for n in range(1, 9)]


def equipment_id(tier, place):
    return f"Equipment{1010 + 10 * tier + place}"


def _scaled(value, tier, rarity):
    return nice(Fraction(value * tier) * (1 + Fraction(rarity - 1, 2)))


MaterialDescriptors = [
    {"CroppedId": material, "MaxLevel": len(RARITIES),
     "Levels": [{"Level": level, "Id": f"{material}_{level}"} for level in RARITIES]}
    for material in MATERIALS
]


def _piece(tier, place):
    slot, boosts = SLOTS[place]
    cropped = equipment_id(tier, place)
    in_set = place in SET_PLACES
    levels = []
    for rarity in RARITIES:
        level = {"EquipmentId": f"{cropped}_{rarity}",
                 "ProvidedBoosts": [boost(kind, _scaled(value, tier, rarity)) for kind, value in boosts]}
        if in_set:
            level["EquipmentSetWithLevelId"] = f"Set{tier}_{rarity}"
        levels.append(level)
    value = {"CroppedId": cropped, "EquipmentSlot": slot, "MaxLevel": len(RARITIES), "Levels": levels,
             "Tier": tier, "CanCraft": True}
    if in_set:
        value["CroppedSetId"] = f"Set{tier}"
    return value


EquipmentDescriptors = [_piece(tier, place) for tier in TIERS for place in SLOTS]

EquipmentSetsDescriptors = [
    {
        "CroppedId": f"Set{tier}",
        "Tier": tier,
        "Levels": [{"SetId": f"Set{tier}_{rarity}",
                    "ProvidedBoosts": [boost("UnitsAttackPercent", _scaled(20, tier, rarity)),
                                       boost("UnitsDefencePercent", _scaled(20, tier, rarity))]}
                   for rarity in RARITIES],
        "EquipmentComponentsCroppedIds": [equipment_id(tier, place) for place in SET_PLACES],
        "CanCraft": True,
    }
    for tier in TIERS
]


def _recipe(tier, place):
    first = (place + tier) % len(MATERIALS)
    ingredients = [MATERIALS[first], MATERIALS[(first + 3) % len(MATERIALS)], MATERIALS[(first + 5) % len(MATERIALS)]]
    # Four ingredients a recipe, as the craft's odds need: a fourth material in the first tier, the piece of the tier
    # below in the others.
    ingredients.append(equipment_id(tier - 1, place) if tier > 1 else MATERIALS[(first + 1) % len(MATERIALS)])
    seconds = [20, 600, 7200, 28800][tier - 1]
    return {
        "EquipmentDescriptorCroppedId": equipment_id(tier, place),
        "CroppedIngredientIds": ingredients,
        "HeroLevelRequirement": 10 * (tier - 1) + 1,
        "SilverAmountRequirement": 1000 * tier * tier,
        "CraftTimeInSecs": seconds,
        "InstantCraftGoldPrice": nice(Fraction(seconds, 60)) + 10 * tier,
    }


CraftRecipeDescriptors = [_recipe(tier, place) for tier in TIERS for place in SLOTS]

# gem: (type, boost kind, value at level 1)
GEMS = {
    "Gem11": ("Common", "UnitsAttackPercent", 5),
    "Gem12": ("Common", "UnitsDefencePercent", 5),
    "Gem13": ("Common", "UnitsHealthPercent", 5),
    "Gem14": ("Common", "MarchSpeedPercent", 10),
    "Gem15": ("Common", "MiningSpeedPercent", 10),
    "Gem16": ("Common", "TrainSpeedPercent", 10),
    "Gem21": ("Relic", "HeroAttackPercent", 20),
    "Gem22": ("Relic", "XPBonusPercent", 20),
}


def _gem_level(gem, kind, value, level):
    # Fusing into level L takes 30 s × 3^(L − 2); level 1 is never fused.
    fuse = 0 if level == 1 else nice(30 * 3 ** (level - 2))
    return {
        "Level": level,
        "FuseTime": fuse,
        "Boosts": [boost(kind, value * 2 ** (level - 1))],
        "GemId": f"{gem}_{level}",
        "FusePriceInGold": 0 if level == 1 else nice(Fraction(fuse, 60)) + 5,
        "FusePriceInSilver": 0 if level == 1 else 500 * 3 ** (level - 2),
    }


GemsDescriptors = [
    {"CroppedId": gem, "Levels": [_gem_level(gem, kind, value, level) for level in RARITIES],
     "MaxLevel": len(RARITIES), "Type": gem_type}
    for gem, (gem_type, kind, value) in GEMS.items()
]
