/*
 * Builds term keys from game-data records, enum values and ids, and reads their texts from the
 * current localization service. The functions that return a plain text differ in the key they
 * build and then share one read, while the coloured ones hand their key or text to RichText.
 * Nothing is kept between calls, so a change of language shows on the next one. The prefixes and
 * suffixes must match the names in the text files: a key changed on one side alone reads as an
 * empty text.
 */
#include "model/localization/localization_ext.h"

#include "model/items/item_rarity_colors.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_terms.h"
#include "protocol/messages.h"

namespace orbisk::LocalizationExt {
namespace {

// A miss is reported under the whole key, so the warning shows exactly what the builder put
// together.
std::string Text(const std::string& key) { return LocalizationTerms::Get(key); }

// The id takes the place of {0}: for id 3, "AllianceHall{0}_Name" gives "AllianceHall3_Name". Both
// the hall and its HallId are dereferenced, so both must be set.
std::string HallKey(const Ref<AllianceHallInfoCropped>& hall, std::string_view format) {
  return Format(format, hall->HallId->Id);
}

}  // namespace

// The id is the whole stem, with no prefix for the kind of record. Research, talents, unit types
// and equipment therefore share one set of names: two records with equal ids would read the same
// text.
std::string GetLocalizedName(const Ref<ResearchDescriptor>& research) {
  return Text(research->ResearchId.Value() + "_Name");
}

std::string GetLocalizedDescription(const Ref<ResearchDescriptor>& research) {
  return Text(research->ResearchId.Value() + "_Desc");
}

std::string GetLocalizedName(const Ref<HeroTalentDescriptor>& talent) {
  return Text(talent->TalentId.Value() + "_Name");
}

std::string GetLocalizedDescription(const Ref<HeroTalentDescriptor>& talent) {
  return Text(talent->TalentId.Value() + "_Desc");
}

// The key comes from the unit's type, not from the descriptor itself, so descriptors of one
// UnitType share their texts. UnitType must be set as well as the unit.
std::string GetLocalizedName(const Ref<CombatUnitDescriptor>& unit) {
  return Text(unit->UnitType->Name.Value() + "_Name");
}

std::string GetLocalizedDescription(const Ref<CombatUnitDescriptor>& unit) {
  return Text(unit->UnitType->Name.Value() + "_Desc");
}

std::string GetLocalizedName(const Ref<EquipmentDescriptor>& equipment) {
  return Text(equipment->CroppedId.Value() + "_Name");
}

std::string GetLocalizedDescription(const Ref<EquipmentDescriptor>& equipment) {
  return Text(equipment->CroppedId.Value() + "_Desc");
}

// An undeclared value still makes a key: 7 asks for "7_Name", which is reported as missing unless
// the texts hold it.
std::string GetLocalizedName(BuildingType building) { return Text(EnumTermKey("", building, "_Name")); }

std::string GetLocalizedDescription(BuildingType building) { return Text(EnumTermKey("", building, "_Desc")); }

// A member X reads "X_Desc" and "X2_Desc". The space is added whatever the two reads return.
std::string GetFullLocalizedDescription(BuildingType building) {
  return GetLocalizedDescription(building) + " " + Text(EnumTermKey("", building, "2_Desc"));
}

std::string GetLocalizedName(LanguageKind language) { return Text(EnumTermKey("", language, "_Name")); }

std::string GetLocalizedLocalName(LanguageKind language) { return Text(EnumTermKey("", language, "_LocalName")); }

std::string GetLocalizedName(ResearchVisualGroup group) { return Text(EnumTermKey("", group, "_Name")); }

std::string GetLocalizedDescription(ResearchVisualGroup group) { return Text(EnumTermKey("", group, "_Desc")); }

std::string GetLocalizedName(ItemRarityKind rarity) { return Text(EnumTermKey("Rarity_", rarity)); }

// RichText::Term gets the key, not a text already read: a plain string would be escaped, and
// markup in the term would show as written.
RichText GetLocalizedNameColored(ItemRarityKind rarity, engine::Color rarityColor) {
  return RichText::Colored(RichText::Term(EnumTermKey("Rarity_", rarity)), rarityColor);
}

RichText GetLocalizedNameColored(ItemRarityKind rarity) {
  return GetLocalizedNameColored(rarity, ItemRarityColors::Get(rarity));
}

RichText GetRarityColoredText(ItemRarityKind rarity, const RichText& text) {
  return RichText::Colored(text, ItemRarityColors::Get(rarity));
}

RichText GetRarityColoredText(ItemRarityKind rarity, std::string_view text) {
  return RichText::Colored(text, ItemRarityColors::Get(rarity));
}

RichText GetColoredText(const RichText& text, engine::Color color) { return RichText::Colored(text, color); }

RichText GetColoredText(std::string_view text, engine::Color color) { return RichText::Colored(text, color); }

RichText GetColoredText(const RichText& text, std::string_view hex) { return RichText::Colored(text, hex); }

RichText GetColoredText(std::string_view text, std::string_view hex) { return RichText::Colored(text, hex); }

// The ladder enums use bare member names as stems, so members named alike in two of them read the
// same "_Name" term.
std::string GetLocalizedName(LadderTimeKind kind) { return Text(EnumTermKey("", kind, "_Name")); }

std::string GetLocalizedDesc(LadderTimeKind kind) { return Text(EnumTermKey("", kind, "_Desc")); }

std::string GetLocalizedCategory(LadderTimeKind kind) { return Text(EnumTermKey("", kind, "_Category")); }

std::string GetLocalizedName(LadderParticipantKind kind) { return Text(EnumTermKey("", kind, "_Name")); }

std::string GetLocalizedName(LadderGoalKind kind) { return Text(EnumTermKey("", kind, "_Name")); }

std::string GetLocalizedName(QuestTrigger trigger) { return Text(EnumTermKey("Category_", trigger, "_Name")); }

std::string GetLocalizedName(PersonalReportBlocksTitles title) { return Text(EnumTermName(title)); }

// Id 12 reads "Kingdom12_Name"; the number is not padded.
std::string GetKingdomLocalizedName(int32_t kingdomId) { return Text("Kingdom" + std::to_string(kingdomId) + "_Name"); }

std::string ToLocalizedString(ErrorMessageId error) { return Text(EnumTermName(error)); }

// The slash is what TermTable puts between nested names, so these terms can be written as members
// of an "ErrorMessages" object in a text file.
std::string ErrorMessageKey(ErrorMessageId error) { return EnumTermKey("ErrorMessages/", error); }

std::string GetErrorMessage(ErrorMessageId error) { return Text(ErrorMessageKey(error)); }

std::string GetNameKey(const Ref<AllianceHallInfoCropped>& hall) { return HallKey(hall, "AllianceHall{0}_Name"); }

std::string GetLocalizedName(const Ref<AllianceHallInfoCropped>& hall) { return Text(GetNameKey(hall)); }

std::string GetLocalizedDescription(const Ref<AllianceHallInfoCropped>& hall) {
  return Text(HallKey(hall, "AllianceHall{0}_Desc"));
}

// Same id, other stem: hall 3 reads "AllianceHallCommon3_Desc" here and "AllianceHall3_Desc" in
// GetLocalizedDescription.
std::string GetLocalizedCommonDescription(const Ref<AllianceHallInfoCropped>& hall) {
  return Text(HallKey(hall, "AllianceHallCommon{0}_Desc"));
}

std::string GetLocalizedDescription(KingdomRegionKind region) { return Text(EnumTermKey("", region, "Region")); }

}  // namespace orbisk::LocalizationExt
