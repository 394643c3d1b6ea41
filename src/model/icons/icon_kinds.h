// The client's own kinds whose names form picture names: heroes, player avatars, equipment slots and the
// pictograms of personal reports (item categories live with the item helpers).
#pragma once

#include "core/enum_names.h"
#include "model/items/item_category.h"

namespace orbisk {

// IconPreloader builds picture names from these names (AnimalMaleAvatar, AnimalMaleSkin) and cuts
// "Male" or "Female" off for the class icon, so a renamed kind looks for other pictures. The
// values matter as well: a hero record's skin number is cast straight to this type.
enum class HeroKind {
  AnimalFemale = 0,
  AnimalMale = 1,
  InfantryFemale = 2,
  InfantryMale = 3,
  RangedFemale = 4,
  RangedMale = 5,
  SpyFemale = 6,
  SpyMale = 7,
  TechnicFemale = 8,
  TechnicMale = 9,
  CavaleryFemale = 10,
  CavaleryMale = 11,
};
// Must list the same names as the enum, since the picture names come from here.
ORBISK_ENUM_NAMES(HeroKind, AnimalFemale, AnimalMale, InfantryFemale, InfantryMale, RangedFemale, RangedMale, SpyFemale,
                  SpyMale, TechnicFemale, TechnicMale, CavaleryFemale, CavaleryMale)

enum class UserAvatarKind {
  // Male and female alternate, and the number in a player's avatar record is cast to these values,
  // so new avatars belong at the end.
  AvatarMale1 = 0,
  AvatarFemale1 = 1,
  AvatarMale2 = 2,
  AvatarFemale2 = 3,
  AvatarMale3 = 4,
  AvatarFemale3 = 5,
  AvatarMale4 = 6,
  AvatarFemale4 = 7,
  AvatarMale5 = 8,
  AvatarFemale5 = 9,
};
ORBISK_ENUM_NAMES(UserAvatarKind, AvatarMale1, AvatarFemale1, AvatarMale2, AvatarFemale2, AvatarMale3, AvatarFemale3,
                  AvatarMale4, AvatarFemale4, AvatarMale5, AvatarFemale5)

enum class EquipmentKind { Sets = 0, Helmets = 1, Armor = 2, Weapon = 3, Boots = 4, Amulets = 5 };
// The name follows "Equip" in the slot's picture name. The shield slot has no kind of its own;
// IconPreloader takes a flag for it.
ORBISK_ENUM_NAMES(EquipmentKind, Sets, Helmets, Armor, Weapon, Boots, Amulets)

enum class ReportIconType {
  None = 0,
  SuccessfulAttack = 1,
  FailedAttack = 2,
  SuccessfulDefence = 3,
  FailedDefence = 4,
  SuccessfulEspionage = 5,
  FailedEspionage = 6,
  SuccessfulGathering = 7,
  ReceivedTradeConvoy = 8,
  ReinforcementSend = 9,
  // The spelling is part of the picture name that IconPreloader looks up, so it must match the
  // picture.
  ReinforcementRecieved = 10,
  SuccessfulDefenceEspionage = 11,
  FailedDefenceEspionage = 12,
  MarchPurposeMismatchKind = 13,
  SuccessfulJointAttack = 14,
  FailedJointAttack = 15,
  SuccessfulDefenceJointAttack = 16,
  FailedDefenceJointAttack = 17,
  SuccessfulMonsterAttack = 18,
  SuccessfulInvaderSpotGathering = 19,
};
ORBISK_ENUM_NAMES(ReportIconType, None, SuccessfulAttack, FailedAttack, SuccessfulDefence, FailedDefence,
                  SuccessfulEspionage, FailedEspionage, SuccessfulGathering, ReceivedTradeConvoy, ReinforcementSend,
                  ReinforcementRecieved, SuccessfulDefenceEspionage, FailedDefenceEspionage, MarchPurposeMismatchKind,
                  SuccessfulJointAttack, FailedJointAttack, SuccessfulDefenceJointAttack, FailedDefenceJointAttack,
                  SuccessfulMonsterAttack, SuccessfulInvaderSpotGathering)

}  // namespace orbisk
