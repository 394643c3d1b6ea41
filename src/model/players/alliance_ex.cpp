/*
 * Answers questions about alliance and hall records for the screens. The full and the cropped
 * record share their helpers: ownership tests end in CheckIsMyAllaince, the hall's included, and
 * tagged names in NameWithTag. Names of ranks and admission types are looked up as terms, and a
 * hall's boost is searched for in the game data.
 */
#include "model/players/alliance_ex.h"

#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace AllianceEx {

namespace {

std::string NameWithTag(const NullableString& tag, const NullableString& name) {
  // Tag and name are cleaned separately before they are joined, since a NUL left at the end of the
  // tag would otherwise sit in the middle of the result.
  return "[" + DataFormatEx::RemoveEndSymbol(tag.Value()) + "] " + DataFormatEx::RemoveEndSymbol(name.Value());
}

}  // namespace

bool CheckIsMyAllaince(const Ref<AllianceId>& id, const Ref<AllianceId>& myAlliance) {
  // Both references are tested before they are dereferenced. The records are compared, not the
  // references, so two separate copies of one id match.
  return id && myAlliance && *id == *myAlliance;
}

bool IsMyAlliance(const Ref<AllianceInfo>& info, const Ref<AllianceId>& myAlliance) {
  return info && CheckIsMyAllaince(info->AllianceId, myAlliance);
}

bool IsMyAlliance(const Ref<AllianceInfoCropped>& info, const Ref<AllianceId>& myAlliance) {
  return info && CheckIsMyAllaince(info->AllianceId, myAlliance);
}

std::string GetNameWithTag(const Ref<AllianceInfo>& info) {
  return info ? NameWithTag(info->AllianceTag, info->AllianceName) : std::string{};
}

std::string GetNameWithTag(const Ref<AllianceInfoCropped>& info) {
  return info ? NameWithTag(info->AllianceTag, info->AllianceName) : std::string{};
}

std::string GetTag(const AllianceInfoCropped& info) {
  return "[" + DataFormatEx::RemoveEndSymbol(info.AllianceTag.Value()) + "]";
}

std::string GetLocalizedName(AllianceMemberRank rank) {
  // The key is the member's name and a suffix: "_Name" here, "_NameSingle" in the function below.
  // A new rank needs a term for both.
  return LocalizationTerms::Get(std::string(EnumName(rank)) + "_Name");
}

std::string GetLocalizedNameSingle(AllianceMemberRank rank) {
  return LocalizationTerms::Get(std::string(EnumName(rank)) + "_NameSingle");
}

std::string GetLocalizedName(AllianceAdmissionType type) {
  // Whatever is not Open reads as closed, a value outside the enum included.
  return LocalizationTerms::Get(type == AllianceAdmissionType::Open ? "Alliance_Open_Type" : "Alliance_Closed_Type");
}

Ref<AllianceInfo> ToAllianceInfo(const AllianceInfoCropped& cropped) {
  auto info = MakeRef<AllianceInfo>();
  info->AllianceBanner = cropped.AllianceBanner;
  info->AllianceId = cropped.AllianceId;
  info->AllianceName = cropped.AllianceName;
  info->AllianceTag = cropped.AllianceTag;
  return info;
}

std::string GetKingdomName(const AllianceInfoCropped& info) {
  return LocalizationExt::GetKingdomLocalizedName(info.ActualKingdom);
}

}  // namespace AllianceEx

namespace AllianceHallEx {

bool IsOurAllianceHall(const AllianceHallInfoCropped& hall, const Ref<AllianceId>& myAlliance) {
  return AllianceEx::CheckIsMyAllaince(hall.CapturedBy, myAlliance);
}

Ref<SimpleBoostValue> GetAllianceHallBoost(const GameDataStorage& data, const AllianceHallInfoCropped& hall) {
  if (hall.HallId) {
    for (const auto& descriptor : data.GetAllAHDescriptors()) {
      // A descriptor with the right id but no boost is passed over and the search goes on, so the
      // caller does not get null from a match. What a match returns is the descriptor's own
      // reference, to be read and not changed.
      if (descriptor && descriptor->Id == hall.HallId->Id && descriptor->ProvidedBoostValue) {
        return descriptor->ProvidedBoostValue;
      }
    }
  }
  return MakeRef<SimpleBoostValue>();
}

}  // namespace AllianceHallEx
}  // namespace orbisk
