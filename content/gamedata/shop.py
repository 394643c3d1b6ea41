"""Boosters, the articles of the shops, the shop's chests, the gacha chest's spins and the bank's price tiers.

An article's `Shop` text lists its shops as tokens each ended by ";": the number of an item shop (4 resources,
5 speed-ups, 6 experience, 7 energy, 9 VIP points, 10 VIP time, 11 gem cutter, 12 landmarks, 3 boosters) or 8_<c>
for a category of the item store (1 treasure, 2 resources, 3 boosts, 4 bonuses, 5 military).

Gold prices follow the amount: a speed-up costs a little under a gold a minute, less the longer it lasts; a
resource card a gold for every 400 food or wood (stone, iron and silver are dearer).
"""

from fractions import Fraction

from .formulas import boost, loot, nice, slot
from .items import MATERIALS

# Boosters: (kind, value, duration text); percent kinds in per mille. Their ids carry no number part. A booster's
# picture is named by its kind and the unit its duration ends in, so the boosters of one kind count their durations
# in different units, and boosters of one duration in the same one (the hour's in minutes).
BOOSTERS = [
    ("BuildingSpeedPercent", 200, "60m"), ("BuildingSpeedPercent", 200, "8h"),
    ("ResearchSpeedPercent", 200, "60m"), ("ResearchSpeedPercent", 200, "8h"),
    ("TrainSpeedPercent", 200, "60m"), ("TrainSpeedPercent", 200, "8h"),
    ("UnitsAttackPercent", 200, "60m"), ("UnitsAttackPercent", 200, "1d"),
    ("UnitsDefencePercent", 200, "60m"), ("UnitsDefencePercent", 200, "1d"),
    ("ResourceProductionSpeedPercent", 250, "1d"), ("MarchCapacityPercent", 250, "8h"),
    ("AttackImmuneFlag", 1, "30m"), ("AttackImmuneFlag", 1, "8h"), ("AttackImmuneFlag", 1, "1d"),
    # A stronger building booster, which takes the place of a running weaker one only when the player agrees.
    ("BuildingSpeedPercent", 500, "3h"),
]

_UNIT_SECONDS = {"m": 60, "h": 3600, "d": 86400}


def seconds_of(text):
    return int(text[:-1]) * _UNIT_SECONDS[text[-1]]


BoostItemsDescriptors = [
    {"Id": f"Booster{n}", "Value": boost(kind, value), "Seconds": seconds_of(duration), "TimeStr": duration}
    for n, (kind, value, duration) in enumerate(BOOSTERS, start=1)
]


def _article(item_id, gold, shop, enabled=True, alliance=None, basic=False):
    loyalty, prestige = alliance if alliance else (0, 0)
    return {"Id": item_id, "GoldPrice": gold, "Shop": shop, "IsEnabled": enabled,
            "EnabledAllianceShop": alliance is not None, "LoyaltyPoints": loyalty, "PrestigePoints": prestige,
            "IsBasic": basic}


# Resource card amounts and the resources a gold buys.
_RESOURCE_CARDS = {"Food": 400, "Wood": 400, "Stone": 200, "Iron": 100, "Silver": 50}
_AMOUNTS = {"1K": 1000, "10K": 10000, "100K": 100000}

# Speed-ups and their gold prices.
_SPEEDUPS = {"1m": 1, "5m": 4, "15m": 10, "1h": 35, "3h": 90, "8h": 220, "1d": 600, "3d": 1600}

_BONUS_CARDS = [
    ("CardChangePlayerName", 500), ("CardChangeCityName", 300), ("CardChangeHeroName", 300),
    ("CardChangePlayerAvatar", 200), ("CardDeleteBuilding", 150), ("CardHeroPointsReset", 800),
    ("CardRefreshDailyQuest", 50), ("CardRefreshClanQuest", 50), ("CardRefreshVipQuest", 80),
    ("CardAddInventorySlot", 200), ("CardGroupAttackSlot", 400), ("CardChangeAllianceName", 600),
    ("CardChangeAllianceBanner", 300), ("CardChangeHero", 500),
]

_MILITARY_CARDS = [
    ("CardTeleport", 1500), ("CardRandomTeleport", 400), ("CardRevertTeleport", 300), ("CardRecallMarch", 100),
    ("CardMoveToDifferentKingdom", 2000),
    ("CardMarchSpeed_25", 50), ("CardMarchSpeed_50", 120),
]

MATERIAL_CHESTS = ["Loot101175", "Loot101176", "Loot101177", "Loot101178"]
GEM_CHEST = "Loot101180"


def _articles():
    result = []
    for text, gold in _SPEEDUPS.items():
        result.append(_article(f"CardTimeBoost_{text}", gold, "5;8_4;",
                               alliance=(seconds_of(text) // 60, 0) if text in ("5m", "1h") else None,
                               basic=text == "5m"))
    for resource, per_gold in _RESOURCE_CARDS.items():
        for text, amount in _AMOUNTS.items():
            result.append(_article(f"Card{resource}_{text}", max(1, amount // per_gold), "4;8_2;"))
    # Gold cards are never sold for gold; the alliance shop has them for loyalty points.
    result += [_article(f"CardGold_{text}", amount, "4;", enabled=False, alliance=(amount * 200, 0))
               for text, amount in (("100", 100), ("10K", 10000))]
    result += [_article(f"FragmentGem_{n}", n * 5, "8_2;") for n in (10, 50)]
    result += [_article(f"Booster{n}", 20 * seconds_of(duration) // 3600 if kind != "AttackImmuneFlag"
                        else 40 * seconds_of(duration) // 3600, "3;8_3;")
               for n, (kind, _, duration) in enumerate(BOOSTERS, start=1)]
    result += [_article(f"CardXP_{text}", amount // 100, "6;8_4;") for text, amount in _AMOUNTS.items()]
    result += [_article(f"CardHeroEnergy_{n}", n, "7;8_4;") for n in (10, 50, 200)]
    result += [_article(f"CardVipPoints_{text}", amount // 10, "9;8_4;")
               for text, amount in (("100", 100), ("1K", 1000), ("10K", 10000))]
    result += [_article(f"CardVipTime_{text}", nice(seconds_of(text) // 720), "10;8_4;")
               for text in ("1h", "1d", "7d", "30d")]
    result += [_article(f"Knife{rarity}", 20 * rarity, "11;8_5;") for rarity in range(1, 7)]
    result.append(_article("CardIncreaseLandmarksLimit_12", 300, "12;"))
    result += [_article(card, gold, "8_4;") for card, gold in _BONUS_CARDS]
    result += [_article(card, gold, "8_5;") for card, gold in _MILITARY_CARDS]
    # Given to new players only, never sold.
    result.append(_article("CardNewbieMoveToDifferentKingdom", 0, "8_5;", enabled=False))
    result += [_article(chest, 200 + 150 * n, "8_1;", alliance=(500 * (n + 1), 1000 * (n + 1)), basic=n == 0)
               for n, chest in enumerate(MATERIAL_CHESTS)]
    result.append(_article(GEM_CHEST, 400, "8_1;", alliance=(800, 1600)))
    return result


ShopItemsDescriptors = _articles()

# The materials chests: chest n holds materials up to rarity n + 1, three drawn by weight; the gem chest two gems.
LOOT = [
    loot(chest, [slot(f"{material}_{rarity}", 1, weight=2 ** (6 - rarity))
                 for material in MATERIALS for rarity in range(1, n + 3)], weighted_drops=3)
    for n, chest in enumerate(MATERIAL_CHESTS)
] + [
    loot(GEM_CHEST, [slot(f"Gem{gem}_1", 1, weight=10) for gem in (11, 12, 13, 14, 15, 16)]
         + [slot(f"Gem{gem}_1", 1, weight=2) for gem in (21, 22)], weighted_drops=2),
]

# The gacha chest: every spin costs more and draws rarer gear. Each list of chances sums to 1.
_SPINS = [
    (50, [Fraction(50, 100), Fraction(30, 100), Fraction(15, 100), Fraction(5, 100), 0, 0]),
    (100, [Fraction(40, 100), Fraction(30, 100), Fraction(20, 100), Fraction(8, 100), Fraction(2, 100), 0]),
    (200, [Fraction(30, 100), Fraction(30, 100), Fraction(22, 100), Fraction(12, 100), Fraction(5, 100),
           Fraction(1, 100)]),
    (400, [Fraction(20, 100), Fraction(28, 100), Fraction(25, 100), Fraction(17, 100), Fraction(8, 100),
           Fraction(2, 100)]),
    (800, [Fraction(10, 100), Fraction(25, 100), Fraction(28, 100), Fraction(22, 100), Fraction(11, 100),
           Fraction(4, 100)]),
]

ChestSpinChars = [
    {"SpinNumber": number, "SpinCost": cost,
     "ProbabilityList": [{"Probability": float(chance), "RarityLevel": rarity}
                         for rarity, chance in enumerate(chances, start=1)]}
    for number, (cost, chances) in enumerate(_SPINS, start=1)
]

# The bank's price tiers: tier PriceN costs N − 0.01 dollars and 75 N − 1 roubles.
_TIERS = {"Price1": 1, "Price2": 2, "Price3": 3, "Price5": 5, "Price10": 10, "Price15": 15, "Price20": 20,
          "Price30": 30, "Price45": 45, "Price59": 59, "Price99": 99}
_USD, _RUB = 1, 2

FixedPrices = [
    {"Tier": tier, "Prices": [{"Currency": _USD, "Amount": float(Fraction(100 * n - 1, 100))},
                              {"Currency": _RUB, "Amount": float(75 * n - 1)}]}
    for tier, n in _TIERS.items()
]
