"""Suggested quests, the VIP levels and the daily bonuses.

Quests: one to build every type (in the order the Citadel opens them), the Citadel's levels 2 to 10, every other
type's levels 3 and 5, troops to train and researches to finish; each rewards its own loot, and `QuestWeight`
orders them as listed.
VIP: fifteen levels, one for each of the fifteen places of the VIP screen's ring; level L takes 500 × 2.2^(L − 2)
points in all (level 1 none) and gives the boosts below.
Daily bonuses: four whole weeks of seven days; the seventh day of each week gives a chest and gold.
"""

from fractions import Fraction

from .buildings import TYPES
from .formulas import boost, curve, loot, slot


def quest_loot(number):
    return f"Loot10000{number:02d}"


def _quests():
    triggers = []
    opened = sorted((t for t in TYPES if t != "Citadel"), key=lambda t: TYPES[t][1])
    triggers += [("BuildTrigger", building_type, 1) for building_type in opened]
    triggers += [("BuildTrigger", "Citadel", level) for level in range(2, 11)]
    triggers += [("BuildTrigger", building_type, level) for level in (3, 5) for building_type in opened]
    triggers += [("TrainTrigger", name, count) for name, count in
                 (("Infantry1", 10), ("Archers1", 10), ("Cavalry1", 20), ("Infantry2", 50), ("Spies1", 5))]
    triggers += [("ResearchTrigger", research_id, level) for research_id, level in
                 (("Tech200", 1), ("Tech400", 1), ("Tech101", 1), ("Tech203", 3), ("Tech100", 1))]
    quests = []
    for number, (action, target, amount) in enumerate(triggers, start=1):
        quest = {"Id": f"Quest{number}", "LootContainerId": quest_loot(number), "TriggerAction": action,
                 "TriggerCount": 0, "QuestWeight": number * 10}
        if action == "BuildTrigger":
            quest["TriggerBuilding"] = {"BuildingType": target, "Level": amount}
        elif action == "TrainTrigger":
            quest["TriggerUnitId"] = target
            quest["TriggerCount"] = amount
        else:
            quest["TriggerTech"] = {"ResearchId": target, "Level": amount}
        quests.append(quest)
    return quests


QuestsDescriptors = _quests()

VIP_LEVELS = 15


def _vip_boosts(level):
    boosts = [
        boost("BuildingSpeedPercent", 20 * level),
        boost("ResearchSpeedPercent", 20 * (level - 1)),
        boost("FreeTimerValue", 300 + 60 * (level - 1)),
        boost("VipExtraQuestsValue", level // 3),
        boost("AutoCompleteQuestsFlag", 1 if level >= 4 else 0),
        boost("AutoCompleteClanQuestsFlag", 1 if level >= 6 else 0),
        boost("AutoCompleteVipQuestsFlag", 1 if level >= 8 else 0),
        boost("MarchesNumberValue", 1 if level >= 7 else 0),
        boost("VipIconFlag", 1),
    ]
    return [value for value in boosts if value["Value"]]


VipLevelsDescriptors = [
    {"Level": level, "Points": 0 if level == 1 else curve(500, Fraction(11, 5), level - 2),
     "Boosts": _vip_boosts(level)}
    for level in range(1, VIP_LEVELS + 1)
]

WEEKS = 4

# The thanks for a survey answered to its end.
SURVEY_LOOT = "Loot1070001"


def daily_loot(day):
    return f"Loot10200{day:02d}"


# The gifts of the days of a week, the week number scaling the amounts.
_WEEK = [
    ("Food", 5000), ("Wood", 5000), ("CardTimeBoost_5m", 2), ("Stone", 3000), ("CardTimeBoost_15m", 2),
    ("Iron", 2000), ("Gold", 50),
]

DailyBonuses = [
    {"Id": f"DailyBonus{week * 7 + day + 1}", "LootId": daily_loot(week * 7 + day + 1), "IconId": _WEEK[day][0]}
    for week in range(WEEKS) for day in range(7)
]

LOOT = (
    [loot(quest_loot(number), [slot("Gold", 5 + number), slot("XP", 50 * number),
                               slot("Food", 1000 * number), slot("Wood", 1000 * number)])
     for number in range(1, len(QuestsDescriptors) + 1)]
    + [loot(daily_loot(week * 7 + day + 1),
            [slot(_WEEK[day][0], _WEEK[day][1] * (week + 1))]
            + ([slot("Loot101175", 1), slot("CardVipTime_1d", 1)] if day == 6 else []))
       for week in range(WEEKS) for day in range(7)]
    + [loot(SURVEY_LOOT, [slot("Gold", 100), slot("CardTimeBoost_15m", 2)])]
)
