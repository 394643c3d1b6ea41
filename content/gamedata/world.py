"""What stands on the kingdom map: monsters, ruins, satellites with their events, and the alliance halls.

Monsters: four kinds to level 10 and two NPC kinds to level 5; health 1000 × 1.6^(level − 1) (NPC kinds three
times that), an attack costs the hero 5 + level energy. Each monster level has a loot for a hit and one for the kill.
Ruins: ten levels, whose armies grow by 1.5 a level. Satellites: ten levels gathering 10 × level gold an hour, for
at most eight hours. The kingdom is 512 cells wide and 1024 high; it is cut into 4 × 8 zones of 128 cells, each with
an alliance hall in its middle whose territory is the 64 × 64 cells around it. The NPC citadel stands at the centre
of the kingdom, where four zones meet, outside every territory.
"""

from fractions import Fraction

from .formulas import boost, curve, loot, nice, slot, unit
from .items import MATERIALS

MONSTER_LEVELS = 10
NPC_LEVELS = 5

# kind id: (term of the kind, is an NPC kind, biome zone: 1 forest, 2 ice, 3 desert)
MONSTER_KINDS = {
    1: ("Monster_Troll", False, 1),
    2: ("Monster_Wyvern", False, 2),
    3: ("Monster_Golem", False, 3),
    4: ("Monster_Harpy", False, 1),
    101: ("Npc_OrcRaider", True, 1),
    102: ("Npc_OrcWarlord", True, 3),
}


def hit_loot(level):
    return f"Loot10300{level:02d}"


def kill_loot(level):
    return f"Loot10310{level:02d}"


def _monster(kind_id, level):
    kind, npc, biome = MONSTER_KINDS[kind_id]
    health = curve(1000, Fraction(8, 5), level - 1) * (3 if npc else 1)
    return {
        "MonsterKindId": kind_id,
        "Level": level,
        "Health": health,
        "XpPerHp": 1 + level // 3,
        "HitLootId": hit_loot(level),
        "DestroyLootId": kill_loot(level),
        "MaterialsToShow": [f"{MATERIALS[(kind_id + n) % len(MATERIALS)]}_{min(6, 1 + level // 2)}" for n in (0, 4)],
        "MonsterKind": kind,
        "HitEnergy": 5 + level,
        "IsNpc": npc,
        "AmountPerArea": max(2, 22 - 2 * level),
        "BiomeZone": biome,
    }


MonsterDescriptors = [_monster(kind_id, level) for kind_id, (_, npc, _) in MONSTER_KINDS.items()
                      for level in range(1, (NPC_LEVELS if npc else MONSTER_LEVELS) + 1)]

RUIN_LEVELS = 10


def ruin_loot(level):
    return f"Loot10400{level:02d}"


RuinChars = [
    {
        "Level": level,
        "ResourcesAmount": curve(20000, Fraction(3, 2), level - 1),
        "MinArmyWeight": curve(1000, Fraction(3, 2), level - 1),
        "MaxArmyWeight": curve(1500, Fraction(3, 2), level - 1),
        "MinSpiesWeight": curve(100, Fraction(3, 2), level - 1),
        "MaxSpiesWeight": curve(200, Fraction(3, 2), level - 1),
        "DeclineInMinutes": 60,
        "RefreshInMinutes": 30,
        "DefeatLootId": ruin_loot(level),
        "TroopDeltas": [{"UnitType": unit(kind, min(5, 1 + level // 3)), "Delta": curve(50, Fraction(3, 2), level - 1),
                         "ForRuinLevel": level} for kind in ("Infantry", "Archers", "Cavalry")],
        "MinBeastsWeight": 0 if level < 5 else curve(200, Fraction(3, 2), level - 5),
        "MaxBeastsWeight": 0 if level < 5 else curve(400, Fraction(3, 2), level - 5),
        "ShowLootId": ruin_loot(level),
        "MinRuinsPerZone": max(1, 6 - level // 2),
    }
    for level in range(1, RUIN_LEVELS + 1)
]

SATELLITE_LEVELS = 10

SatelliteDescriptors = [
    {"GoldPerHour": 10 * level, "Level": level, "SatelliteWeight": level, "SatelliteMaxDeposit": 80 * level}
    for level in range(1, SATELLITE_LEVELS + 1)
]

# Event types and price kinds, plain numbers on the wire.
TRIBUTE, TRADE, DILEMMA, UPRISING = 1, 2, 3, 4
NO_PRICE, SEND_RESOURCES, SEND_ARMY = 0, 1, 2

# Events: (type, satellite level, price kind, price). A tribute gives without asking; a trade asks for resources;
# a dilemma for gold; an uprising for troops. Every event's reward is its own loot.
_EVENTS = [
    (TRIBUTE, 1, NO_PRICE, None), (TRIBUTE, 4, NO_PRICE, None), (TRIBUTE, 8, NO_PRICE, None),
    (TRADE, 1, SEND_RESOURCES, {"Food": 5000, "Wood": 5000}), (TRADE, 4, SEND_RESOURCES, {"Stone": 8000, "Iron": 4000}),
    (TRADE, 8, SEND_RESOURCES, {"Silver": 5000}),
    (DILEMMA, 1, SEND_RESOURCES, {"Gold": 20}), (DILEMMA, 4, SEND_RESOURCES, {"Gold": 50}),
    (DILEMMA, 8, SEND_RESOURCES, {"Gold": 100}),
    (UPRISING, 1, SEND_ARMY, {"Infantry1": 100}), (UPRISING, 4, SEND_ARMY, {"Cavalry2": 200}),
    (UPRISING, 8, SEND_ARMY, {"Archers3": 300}),
]


def event_loot(event_id):
    return f"Loot10500{event_id:02d}"


def _event(event_id, event_type, level, price_type, price):
    value = {
        "SatelliteEventType": event_type,
        "ForSatelliteLevel": level,
        "EventId": event_id,
        "EventLootId": event_loot(event_id),
        "InternalTypeWeight": 10,
        "EventPriceType": price_type,
    }
    if price_type == SEND_RESOURCES:
        value["EventPriceResources"] = {"Items": [{"Itemid": name, "Count": count} for name, count in price.items()]}
    elif price_type == SEND_ARMY:
        value["EventPriceArmy"] = {"Troops": [{"CombatUnitType": unit(name[:-1], int(name[-1])), "Amount": count}
                                              for name, count in price.items()]}
    return value


SatelliteEventDescriptors = [_event(event_id, *event) for event_id, event in enumerate(_EVENTS, start=1)]

KINGDOM_WIDTH = 512
KINGDOM_HEIGHT = 1024
ZONE = 128
TERRITORY = 64

# The hall bonus kinds (plain numbers on the wire: 1 troop training, 2 building, 3 research, 4 mining speed), in
# turn over the zones, with their boosts.
_HALL_BONUSES = [
    (1, ("TrainSpeedPercent", 50)),
    (2, ("BuildingSpeedPercent", 50)),
    (3, ("ResearchSpeedPercent", 50)),
    (4, ("MiningSpeedPercent", 100)),
]


def _hall(index):
    row, column = divmod(index, KINGDOM_WIDTH // ZONE)
    centre_x, centre_y = column * ZONE + ZONE // 2, row * ZONE + ZONE // 2
    bonus_kind, (kind, value) = _HALL_BONUSES[index % len(_HALL_BONUSES)]
    half = TERRITORY // 2
    return {
        "AllianceHallBonusKind": bonus_kind,
        "MaxTax": 20,
        "ProvidedBoostValue": boost(kind, value),
        "Id": index + 1,
        "Location": {"X": centre_x, "Y": centre_y},
        "TeritoryBoundaries": {"FirstPoint": {"X": centre_x - half, "Y": centre_y - half},
                               "SecondPoint": {"X": centre_x + half - 1, "Y": centre_y + half - 1}},
    }


AHBonuses = [_hall(index) for index in range((KINGDOM_WIDTH // ZONE) * (KINGDOM_HEIGHT // ZONE))]


def _material_slots(level, count):
    rarity = min(6, 1 + level // 2)
    return [slot(f"{material}_{rarity}", count, weight=10) for material in MATERIALS]


LOOT = (
    [loot(hit_loot(level), [slot("XP", 10 * level), slot("Silver", 100 * level)]) for level in
     range(1, MONSTER_LEVELS + 1)]
    + [loot(kill_loot(level), [slot("XP", 100 * level)] + _material_slots(level, 1), weighted_drops=1)
       for level in range(1, MONSTER_LEVELS + 1)]
    + [loot(ruin_loot(level), [slot("Gold", 5 * level), slot("Food", nice(Fraction(20000 * level, 2))),
                               slot("Wood", nice(Fraction(20000 * level, 2))), slot("CardTimeBoost_15m", 1, chance=50)])
       for level in range(1, RUIN_LEVELS + 1)]
    + [loot(event_loot(event_id), [slot("Gold", 10 * (level + event_type)), slot("VipPoints", 50 * level)])
       for event_id, (event_type, level, _, _) in enumerate(_EVENTS, start=1)]
)
