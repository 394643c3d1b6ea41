// The builders that turn game-data descriptors, enum values and ids into term keys, and read their texts.
//
// An enum value gives its declared name, an undeclared one its decimal number (EnumTermName); an id is written
// in decimal. A null descriptor or record is a NullReferenceError. A missing term reads as "" (and is reported by
// the service).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ref.h"
#include "engine/render/color.h"
#include "model/reports/personal_report_blocks_titles.h"
#include "model/text/rich_text.h"
#include "protocol/forward.h"

namespace orbisk::LocalizationExt {

std::string GetLocalizedName(const Ref<ResearchDescriptor>& research);
std::string GetLocalizedDescription(const Ref<ResearchDescriptor>& research);
std::string GetLocalizedName(const Ref<HeroTalentDescriptor>& talent);
std::string GetLocalizedDescription(const Ref<HeroTalentDescriptor>& talent);
std::string GetLocalizedName(const Ref<CombatUnitDescriptor>& unit);
std::string GetLocalizedDescription(const Ref<CombatUnitDescriptor>& unit);
std::string GetLocalizedName(const Ref<EquipmentDescriptor>& equipment);
std::string GetLocalizedDescription(const Ref<EquipmentDescriptor>& equipment);

std::string GetLocalizedName(BuildingType building);
std::string GetLocalizedDescription(BuildingType building);
// The description, one space, then its continuation (member + "2_Desc").
std::string GetFullLocalizedDescription(BuildingType building);

std::string GetLocalizedName(LanguageKind language);
// The language's name in that language.
std::string GetLocalizedLocalName(LanguageKind language);

std::string GetLocalizedName(ResearchVisualGroup group);
std::string GetLocalizedDescription(ResearchVisualGroup group);

// "Rarity_" + member.
std::string GetLocalizedName(ItemRarityKind rarity);
// The rarity's name in the rarity's colour: the items' own colour, or the one given (a theme's).
RichText GetLocalizedNameColored(ItemRarityKind rarity);
RichText GetLocalizedNameColored(ItemRarityKind rarity, engine::Color rarityColor);
// The text in the rarity's colour; a plain string is escaped.
RichText GetRarityColoredText(ItemRarityKind rarity, const RichText& text);
RichText GetRarityColoredText(ItemRarityKind rarity, std::string_view text);
// A plain string is escaped; a RichText passes.
RichText GetColoredText(const RichText& text, engine::Color color);
RichText GetColoredText(std::string_view text, engine::Color color);
// `hex` as given; ArgumentError for one that the UI cannot read.
RichText GetColoredText(const RichText& text, std::string_view hex);
RichText GetColoredText(std::string_view text, std::string_view hex);

std::string GetLocalizedName(LadderTimeKind kind);
std::string GetLocalizedDesc(LadderTimeKind kind);
std::string GetLocalizedCategory(LadderTimeKind kind);
std::string GetLocalizedName(LadderParticipantKind kind);
std::string GetLocalizedName(LadderGoalKind kind);
// "Category_" + member + "_Name".
std::string GetLocalizedName(QuestTrigger trigger);
// The member's name is the term.
std::string GetLocalizedName(PersonalReportBlocksTitles title);

// "Kingdom" + id + "_Name".
std::string GetKingdomLocalizedName(int32_t kingdomId);

// The bare member's name as the term, outside the "ErrorMessages/" category.
std::string ToLocalizedString(ErrorMessageId error);
// "ErrorMessages/" + member: the key of the text that an error popup shows, and that text.
std::string ErrorMessageKey(ErrorMessageId error);
std::string GetErrorMessage(ErrorMessageId error);

// "AllianceHall{id}_Name": the key itself, not its text.
std::string GetNameKey(const Ref<AllianceHallInfoCropped>& hall);
std::string GetLocalizedName(const Ref<AllianceHallInfoCropped>& hall);
std::string GetLocalizedDescription(const Ref<AllianceHallInfoCropped>& hall);
std::string GetLocalizedCommonDescription(const Ref<AllianceHallInfoCropped>& hall);

// "{member}Region".
std::string GetLocalizedDescription(KingdomRegionKind region);

}  // namespace orbisk::LocalizationExt
