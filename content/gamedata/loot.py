"""Every loot container, gathered from the modules that give them out.

Loot ids are "Loot" and a number whose leading digits tell the giver: 100 quests, 101 shop chests, 102 daily
bonuses, 103 monsters, 104 ruins, 105 satellite events, 106 Citadel chests, 107 surveys.
"""

from . import buildings, progression, shop, world

LootContainers = progression.LOOT + shop.LOOT + world.LOOT + buildings.LOOT
