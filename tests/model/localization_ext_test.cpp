/*
 * Checks which localization keys the LocalizationExt helpers build and how they wrap text in
 * colour markup. The fixture runs over an empty English text set, so a lookup finds nothing, the
 * service raises its missing-term event, and the recorded term reveals the key that was built.
 * Null records are expected to throw instead of producing a key. The last test swaps in a few real
 * texts, because there the finished string matters and not the key.
 */
#include "model/localization/localization_ext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "model/test_texts.h"
#include "protocol/messages.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

// Records the keys that the builders ask for: no term exists, so each one is reported as missing.
class KeyBuilders : public ::testing::Test {
 protected:
  // The handler writes to _asked through this, and an eternal lifetime never ends the
  // subscription, so the service must not raise the event once the fixture is gone; both live in
  // the same object.
  KeyBuilders() {
    _texts.Service().MissingTerm().Subscribe(
        Lifetime::Eternal(), [this](const std::string& term, const std::string&) { _asked.push_back(term); });
  }

  // Runs one builder and returns the single key it asked for. With no lookup or with several, it
  // returns a marker such as "<2 keys>", which matches no expected key, so a builder that looks up
  // too much fails too.
  std::string KeyOf(const std::function<std::string()>& build) {
    _asked.clear();
    EXPECT_EQ(build(), "");
    return _asked.size() == 1 ? _asked.front() : "<" + std::to_string(_asked.size()) + " keys>";
  }

  // Declared before _texts, so it is already capturing when the text service is set up and still
  // there when that is torn down.
  LogCapture _log;
  TestTexts _texts{{{"en", "{}"}}};
  std::vector<std::string> _asked;
};

// T can't be deduced from a lambda passed as std::function, so callers name the record type;
// fields that fill leaves alone keep their defaults.
template <class T>
Ref<T> Make(const std::function<void(T&)>& fill) {
  auto record = MakeRef<T>();
  fill(*record);
  return record;
}

TEST_F(KeyBuilders, BuildKeysFromNamesAndIds) {
  using namespace LocalizationExt;
  auto research = Make<ResearchDescriptor>([](auto& r) { r.ResearchId = "Masonry"; });
  auto talent = Make<HeroTalentDescriptor>([](auto& t) { t.TalentId = "Valor"; });
  // The unit's key comes from the name of its nested type, and the hall's key below from the
  // number inside its HallId, so both need an inner record.
  auto unit = Make<CombatUnitDescriptor>(
      [](auto& u) { u.UnitType = Make<CombatUnitType>([](auto& t) { t.Name = "Archer"; }); });
  auto equipment = Make<EquipmentDescriptor>([](auto& e) { e.CroppedId = "Helm"; });
  auto hall =
      Make<AllianceHallInfoCropped>([](auto& h) { h.HallId = Make<AllianceHallId>([](auto& id) { id.Id = 12; }); });

  struct Case {
    std::function<std::string()> build;
    std::string key;
  };
  // Enum keys use the enumerator's name, as in Farm_Name, but a value without a name falls back to
  // its number: rarity 9 gives Rarity_9 and error 4242 gives ErrorMessages/4242.
  for (const auto& [build, key] : std::vector<Case>{
           {[&] { return GetLocalizedName(research); }, "Masonry_Name"},
           {[&] { return GetLocalizedDescription(research); }, "Masonry_Desc"},
           {[&] { return GetLocalizedName(talent); }, "Valor_Name"},
           {[&] { return GetLocalizedDescription(unit); }, "Archer_Desc"},
           {[&] { return GetLocalizedName(equipment); }, "Helm_Name"},
           {[] { return GetLocalizedName(BuildingType::Farm); }, "Farm_Name"},
           {[] { return GetLocalizedLocalName(LanguageKind::Russian); }, "Russian_LocalName"},
           {[] { return GetLocalizedDescription(ResearchVisualGroup::Military); }, "Military_Desc"},
           {[] { return GetLocalizedName(ItemRarityKind::Simple); }, "Rarity_Simple"},
           {[] { return GetLocalizedName(static_cast<ItemRarityKind>(9)); }, "Rarity_9"},
           {[] { return GetLocalizedCategory(LadderTimeKind::ActiveLadder); }, "ActiveLadder_Category"},
           {[] { return GetLocalizedName(LadderParticipantKind::UserParticipantKind); }, "UserParticipantKind_Name"},
           {[] { return GetLocalizedName(LadderGoalKind::InvadersGoal); }, "InvadersGoal_Name"},
           {[] { return GetLocalizedName(QuestTrigger::BuildTrigger); }, "Category_BuildTrigger_Name"},
           {[] { return GetLocalizedName(PersonalReportBlocksTitles::Losses); }, "Losses"},
           {[] { return GetKingdomLocalizedName(7); }, "Kingdom7_Name"},
           {[] { return ToLocalizedString(ErrorMessageId::ServerMaintenance); }, "ServerMaintenance"},
           {[] { return GetErrorMessage(ErrorMessageId::NotEnoughGold); }, "ErrorMessages/NotEnoughGold"},
           {[] { return GetErrorMessage(static_cast<ErrorMessageId>(4242)); }, "ErrorMessages/4242"},
           {[&] { return GetLocalizedName(hall); }, "AllianceHall12_Name"},
           {[&] { return GetLocalizedCommonDescription(hall); }, "AllianceHallCommon12_Desc"},
           {[] { return GetLocalizedDescription(KingdomRegionKind::North); }, "NorthRegion"},
       }) {
    EXPECT_EQ(KeyOf(build), key);
  }
  // GetNameKey hands back the key without a lookup, and it must agree with the key that
  // GetLocalizedName(hall) asked for above.
  EXPECT_EQ(GetNameKey(hall), "AllianceHall12_Name");
}

TEST_F(KeyBuilders, ANullRecordIsANullReference) {
  // The null sits at a different depth in each line: the record itself, then the HallId of an
  // existing hall, then the UnitType of an existing unit.
  EXPECT_THROW(LocalizationExt::GetLocalizedName(Ref<ResearchDescriptor>()), NullReferenceError);
  EXPECT_THROW(LocalizationExt::GetNameKey(MakeRef<AllianceHallInfoCropped>()), NullReferenceError);
  EXPECT_THROW(LocalizationExt::GetLocalizedName(MakeRef<CombatUnitDescriptor>()), NullReferenceError);
}

TEST(LocalizationExt, FullDescriptionsAndColouredNames) {
  TestTexts texts({{"en", R"({"Farm_Desc": "Grows food.", "Rarity_None": "Plain", "Rarity_Epic": "Epic"})"}});
  LogCapture log;
  // The separating space stays at the end even though nothing follows the description.
  EXPECT_EQ(LocalizationExt::GetFullLocalizedDescription(BuildingType::Farm), "Grows food. ");
  // The tag has six hex digits, so alpha is not written and Clear shows as 000000.
  EXPECT_EQ(LocalizationExt::GetLocalizedNameColored(ItemRarityKind::None, engine::Color::Clear()).Markup(),
            "<color=#000000>Plain</color>");
  // Half of 255 is 127.5 and comes out as 7F, so channels are cut off and not rounded up to 80.
  // The word joiner U+2060 after the opening bracket keeps the text from being read as a tag.
  EXPECT_EQ(LocalizationExt::GetColoredText("<i>", engine::Color{1.0f, 0.5f, 0.0f, 1.0f}).Markup(),
            "<color=#FF7F00><\u2060i></color>");
  // Without a colour given, the items' own rarity colours.
  EXPECT_EQ(LocalizationExt::GetLocalizedNameColored(ItemRarityKind::Epic).Markup(), "<color=#E2B45A>Epic</color>");
  EXPECT_EQ(LocalizationExt::GetRarityColoredText(ItemRarityKind::Legendary, "<b>").Markup(),
            "<color=#C8503F><\u2060b></color>");
  // A rarity without a colour throws, unlike GetLocalizedName, which still builds a key from the
  // number.
  EXPECT_THROW(LocalizationExt::GetRarityColoredText(static_cast<ItemRarityKind>(7), "x"), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk
