// AllianceEx and AllianceHallEx: what the screens read off the public records of an alliance and of an alliance
// hall: whether it is the player's (given the player's alliance id, none without an alliance), names with tags, the
// names of ranks and admission types, and the boost a hall gives.
#pragma once

#include <string>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace AllianceEx {

// False for none on either side.
bool CheckIsMyAllaince(const Ref<AllianceId>& id, const Ref<AllianceId>& myAlliance);
bool IsMyAlliance(const Ref<AllianceInfo>& info, const Ref<AllianceId>& myAlliance);
bool IsMyAlliance(const Ref<AllianceInfoCropped>& info, const Ref<AllianceId>& myAlliance);
// "[tag] name", NUL characters removed; empty for none.
std::string GetNameWithTag(const Ref<AllianceInfo>& info);
std::string GetNameWithTag(const Ref<AllianceInfoCropped>& info);
// "[tag]", NUL characters removed.
std::string GetTag(const AllianceInfoCropped& info);
std::string GetLocalizedName(AllianceMemberRank rank);
std::string GetLocalizedNameSingle(AllianceMemberRank rank);
std::string GetLocalizedName(AllianceAdmissionType type);
// A new full record with the banner, id, name and tag; the rest keeps its defaults.
Ref<AllianceInfo> ToAllianceInfo(const AllianceInfoCropped& cropped);
std::string GetKingdomName(const AllianceInfoCropped& info);

}  // namespace AllianceEx

namespace AllianceHallEx {

// False when the player has no alliance or the hall no captor.
bool IsOurAllianceHall(const AllianceHallInfoCropped& hall, const Ref<AllianceId>& myAlliance);
// The boost of the first hall descriptor with the hall's id; a new empty value when there is none.
Ref<SimpleBoostValue> GetAllianceHallBoost(const GameDataStorage& data, const AllianceHallInfoCropped& hall);

}  // namespace AllianceHallEx
}  // namespace orbisk
