/*
 * Builds the texts and picture names of campaign acts, campaign quests and ordinary quests. For a
 * campaign quest, DescriptorOf gives the descriptor, RowOf turns its kind into a form of text and
 * a source of picture, and QuestText fills that form with what QuestValues works out. Acts go a
 * shorter way: GoalShownFor decides whether ActText puts the goal into the term. Ordinary quests
 * switch on their trigger and take most of their terms from the caller's Templates. Both tables
 * are indexed by the kind's number, so their order is part of the logic.
 */
#include "model/progression/campaign_texts.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "core/string_ex.h"
#include "model/format/data_format_ex.h"
#include "model/items/inventory_item_texts.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_service.h"
#include "model/localization/localization_terms.h"
#include "model/localization/plural_form.h"

namespace orbisk {
namespace {

// The member's name, or its decimal number when the value is none.
template <class E>
std::string Member(std::int32_t value) {
  // Quest kind 1 gives "Q_FarmCompletely", while 99, which has no name, gives "99": a key made
  // from an unknown value still shows which value it was.
  const std::string_view name = EnumName(static_cast<E>(value));
  return name.empty() ? std::to_string(value) : std::string(name);
}

RichText T(const std::string& key) { return RichText::Term(key); }

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number. "12" passes; "12a" stops before the end, and an empty text,
  // a leading space or a number too large for int is refused as well.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What a quest's text is filled with.
struct QuestValues {
  // These are references, so the object must not outlive the call it is built for; the callers
  // below make it as a temporary argument.
  const GameDataStorage& data;
  const CampaignQuestState& quest;
  const CampaignQuestDescriptor& d;

  // An absent item, building or research becomes an empty string in these functions, so a quest
  // lacking one yields a text with a gap and no crash.
  std::string Item() const { return d.InventoryItemId ? d.InventoryItemId->Id.Value() : std::string(); }
  // Amount and Number show the same value, here through ToCommaString and below as bare digits;
  // the row's form decides which one a text gets.
  std::string Amount() const { return DataFormatEx::ToCommaString(d.Value); }
  std::string Number() const { return std::to_string(d.Value); }
  // Unit terms end in a lower-case "_name" and building terms in "_Name"; the two suffixes are not
  // interchangeable.
  std::string Unit() const { return LocalizationTerms::Get(Member<CombatUnitKind>(d.CombatUnitKind) + "_name"); }
  std::string Building() const {
    return d.Building ? LocalizationTerms::Get(
                            Member<BuildingType>(static_cast<std::int32_t>(d.Building->BuildingType)) + "_Name")
                      : std::string();
  }
  std::string BuildingLevel() const { return d.Building ? std::to_string(d.Building->Level) : std::string(); }
  std::string Research() const {
    return d.Research ? ItemIdEx::GetLocalizedName(data, ItemId(d.Research->ResearchId)) : std::string();
  }
  std::string ResearchLevel() const { return d.Research ? std::to_string(d.Research->Level) : std::string(); }
  // The name is asked for through an inventory item made up for the purpose, with a count of 1 and
  // not the quest's amount.
  std::string ItemName() const {
    InventoryItem item;
    item.Itemid = Item();
    item.Count = 1;
    return InventoryItemEx::GetLocalizedName(data, item);
  }
  // Reads the quest's state where Amount reads its descriptor: 3 points of a goal of 10 show as
  // "(3/10)". The colour is put on here, so the result goes into a term as one finished argument.
  RichText Progress() const {
    return RichText::Format("<color=#DFB961FF>{0}</color>",
                            "(" + std::to_string(quest.CurrentPoints) + "/" + std::to_string(quest.Goal) + ")");
  }
};

enum class Text {
  Plain,           // the kind's term, nothing filled in
  Item,            // the kind and the item's term
  ItemProgress,    // the same, {0} the progress
  ItemAmount,      // the same, {0} the amount
  Amount,          // {0} the amount
  Number,          // {0} the number
  Unit,            // {0} the unit
  AmountUnit,      // {0} the amount, {1} the unit
  Research,        // {0} the research
  ResearchLevel,   // {0} the research, {1} its level
  Building,        // {0} the building, {1} its level
  BuildingAmount,  // {0} the building, {1} the amount, {2} its level
  ItemName,        // {0} the item's name
  Optional,        // the quest's own term
};
// Where the picture's name comes from. ByNumber and ByName both use the quest's kind, but ByNumber
// alone has a substitute picture in GetIcon.
enum class Icon { ByNumber, ByName, Item, SpendItem, Unit, Research, Building, Optional };

struct QuestRow {
  // The task form goes with the "_Name" terms and the detail form with the "_Desc" ones, so one
  // kind may show progress in the first and an amount in the second.
  Text task, detail;
  Icon icon;
};

const QuestRow& RowOf(std::int32_t kind) {
  using enum Text;
  // A row's position is the kind's number, so rows may be added at the end but not moved or
  // dropped. Icon values are written out in full because both enums have members such as Item and
  // Unit.
  static const QuestRow rows[] = {
      {Plain, Plain, Icon::ByNumber},              // not a member
      {Item, Item, Icon::Item},                    // 1 Q_FarmCompletely
      {ItemProgress, ItemAmount, Icon::Item},      // 2 Q_ResourceDelta
      {Plain, Plain, Icon::ByNumber},              // 3 Q_ConstructBuilding
      {Unit, AmountUnit, Icon::Unit},              // 4 Q_TrainTroops
      {ItemAmount, ItemAmount, Icon::SpendItem},   // 5 Q_SpendResources
      {Research, ResearchLevel, Icon::Research},   // 6 Q_DoResearch
      {Building, BuildingAmount, Icon::Building},  // 7 Q_HaveBuilding
      {Plain, Plain, Icon::ByName},                // 8 Q_KillMonster
      {Plain, Plain, Icon::ByName},                // 9 Q_SustainedAttack
      {Plain, Plain, Icon::ByName},                // 10 Q_ComboHit
      {Plain, Plain, Icon::ByName},                // 11 Q_HealUnits
      {Plain, Plain, Icon::ByName},                // 12 Q_SpyNpc
      {Plain, AmountUnit, Icon::Unit},             // 13 Q_HaveSpecificTroops
      {Plain, Amount, Icon::ByName},               // 14 Q_HaveTotalTroops
      {Plain, Amount, Icon::ByName},               // 15 Q_GainInfluence
      {Item, ItemAmount, Icon::Item},              // 16 Q_FarmResources
      {Optional, Optional, Icon::Optional},        // 17 Q_CompletedQuest
      {Plain, Plain, Icon::ByNumber},              // 18 Q_KillNpcTroll
      {Plain, Plain, Icon::ByNumber},              // 19 Q_FarmNpcTrollSpot
      {Plain, Plain, Icon::ByNumber},              // 20 Q_EnterOrCreateAlliance
      {Number, Number, Icon::ByNumber},            // 21 Q_HelpAllies
      {Plain, Plain, Icon::ByNumber},              // 22 Q_AttackEnemySatellite
      {Number, Number, Icon::ByNumber},            // 23 Q_DestroyArmy
      {Plain, Plain, Icon::ByNumber},              // 24 Q_WinBattleWithUser
      {Plain, Plain, Icon::ByNumber},              // 25 Q_SpyUserCity
      {ItemName, ItemName, Icon::ByNumber},        // 26 Q_HaveInventoryItemAmount
      {Plain, Plain, Icon::ByNumber},              // 27 Q_CraftEquipmentItem
      {Plain, Plain, Icon::ByNumber},              // 28 Q_AttackAllianceHall
      {Plain, Plain, Icon::ByNumber},              // 29 Q_CaptureAllianceHall
      {Plain, Plain, Icon::ByNumber},              // 30 Q_JointAllianceHallAttack
      {Plain, Plain, Icon::ByNumber},              // 31 Q_ControlAllianceHallWhenShieldUp
      {Number, Number, Icon::ByNumber},            // 32 Q_SendReinforcementToAllianceHall
      {Number, Number, Icon::ByNumber},            // 33 Q_KillAmountOfUnitsAtAllianceHall
      {Plain, Amount, Icon::ByNumber},             // 34 Q_SendResourcesToNpc
      {Plain, Amount, Icon::ByNumber},             // 35 Q_SendReinforcementToNpc
      {Plain, Plain, Icon::ByNumber},              // 36 Q_DestroyNpcOrcsVillage
  };
  constexpr std::int32_t last = static_cast<std::int32_t>(std::size(rows)) - 1;
  // With 37 rows the last kind is 36; 0, -1 and 37 all get row 0, which shows the plain term and a
  // picture by number.
  return rows[kind >= 1 && kind <= last ? kind : 0];
}

// `suffix` is "_Name" or "_Desc".
RichText QuestText(Text form, const QuestValues& v, const std::string& suffix) {
  // For kind 16, an item "gold" and "_Desc", the two keys are "Q_FarmResources_Desc" and
  // "Q_FarmResources_gold_Desc". The second is built even when the quest has no item, which is
  // harmless because the item forms alone use it.
  const std::string kind = Member<CampaignQuestKindEnum>(v.d.QuestKind);
  const std::string plain = kind + suffix;
  const std::string item = kind + "_" + v.Item() + suffix;
  // The order of the arguments is fixed by the terms: {0}, {1} and {2} in the language files count
  // on it, so swapping two here would swap them in the shown text.
  switch (form) {
    case Text::Plain: return T(plain);
    case Text::Item: return T(item);
    case Text::ItemProgress: return RichText::Format(T(item), v.Progress());
    case Text::ItemAmount: return RichText::Format(T(item), v.Amount());
    case Text::Amount: return RichText::Format(T(plain), v.Amount());
    case Text::Number: return RichText::Format(T(plain), v.Number());
    case Text::Unit: return RichText::Format(T(plain), v.Unit());
    case Text::AmountUnit: return RichText::Format(T(plain), v.Amount(), v.Unit());
    case Text::Research: return RichText::Format(T(plain), v.Research());
    case Text::ResearchLevel: return RichText::Format(T(plain), v.Research(), v.ResearchLevel());
    case Text::Building: return RichText::Format(T(plain), v.Building(), v.BuildingLevel());
    case Text::BuildingAmount: return RichText::Format(T(plain), v.Building(), v.Amount(), v.BuildingLevel());
    case Text::ItemName: return RichText::Format(T(plain), v.ItemName());
    // This key comes from the descriptor and not from the kind, so quests of one kind can each
    // have a text of their own.
    case Text::Optional: return T(v.d.OptionalLocalization + suffix);
  }
  // Reached for a value outside the enum, as the switch covers the members.
  return T(plain);
}

const CampaignQuestDescriptor& DescriptorOf(const CampaignQuestState& quest) {
  // A quest without a descriptor is an error here, whereas an act without one counts as kind 0.
  // The returned reference is good for as long as the quest holds its descriptor.
  if (!quest.Descriptor) throw ArgumentNullError("The campaign quest has no descriptor");
  return *quest.Descriptor;
}

std::string ActTaskKey(const CampaignActState& act, std::string_view tail) {
  const std::string id = act.ActId ? act.ActId->Id.Value() : std::string();
  // Chapter "2", act "5" and the tail "_Task_Short" give "Chapter2_Act5_Task_Short"; without an
  // act id the number after "_Act" is left out.
  return "Chapter" + act.ChapterId.Value() + "_Act" + id + std::string(tail);
}

// Whether the act's kind fills its goal into the task, and into the short task.
struct GoalShown {
  bool task, shortTask;
};
GoalShown GoalShownFor(std::int32_t kind) {
  // Indexed by kind like the quest rows, so the order matters. The two flags can differ: kind 11
  // shows its goal in the short task alone, kind 19 in the long one alone.
  static const GoalShown kinds[] = {
      {false, false},  // not a member
      {false, false},  // 1 A_CompleteQuests
      {true, true},    // 2 A_HaveArmy
      {true, true},    // 3 A_MonsterHpDamaged
      {false, false},  // 4 A_DestroyNpcVillage
      {true, true},    // 5 A_FarmAny
      {false, false},  // 6 A_FastQuest
      {true, true},    // 7 A_HelpNpc
      {false, false},  // 8 A_KillTroll
      {false, false},  // 9 A_FarmTrollSpot
      {false, false},  // 10 A_HaveBuilding
      {false, true},   // 11 A_DoResearch
      {false, false},  // 12 A_FarmTutorialDeposit
      {false, false},  // 13 A_KillSpecificMonster
      {false, false},  // 14 A_DestroyDynamicNpcVillage
      {true, true},    // 15 A_CollectRssInBattle
      {true, true},    // 16 A_CaptureSatellites
      {false, false},  // 17 A_WithUniques
      {true, true},    // 18 A_KillSpecificMonsters
      {true, false},   // 19 A_SendResources
      {true, true},    // 20 A_FarmPassiveNpcRuins
      {false, false},  // 21 A_DefeatSharedNpcCity
      {false, false},  // 22 A_HelpNpcCitadel
  };
  constexpr std::int32_t last = static_cast<std::int32_t>(std::size(kinds)) - 1;
  return kinds[kind >= 1 && kind <= last ? kind : 0];
}

// 0 is no kind, so an act without a descriptor gets the first row of GoalShownFor and a task
// without its goal.
std::int32_t ActKind(const CampaignActState& act) { return act.Descriptor ? act.Descriptor->ActKind : 0; }

RichText ActText(const CampaignActState& act, std::string_view tail, bool goalShown) {
  RichText text = T(ActTaskKey(act, tail));
  // A term that takes no goal does not go through Format at all, so a {0} in it would stay
  // unfilled. When a kind's term gains or loses its {0}, its flag in GoalShownFor must follow.
  return goalShown ? RichText::Format(text, std::to_string(act.Goal)) : text;
}

}  // namespace

namespace CampaignActStateEx {

RichText GetTask(const CampaignActState& act) { return ActText(act, "_Task", GoalShownFor(ActKind(act)).task); }

RichText GetShortTask(const CampaignActState& act) {
  return ActText(act, "_Task_Short", GoalShownFor(ActKind(act)).shortTask);
}

RichText GetActionButtonText(const CampaignActState& act) {
  // The key depends on the kind alone, so acts of one kind share their button's text across
  // chapters.
  return T(Member<CampaignActKindEnum>(ActKind(act)) + "_ActionButtonText");
}

// 0 stands for a missing id as well as for one that is not a number.
int GetId(const CampaignActState& act) { return act.ActId ? ParseInt(act.ActId->Id.Value()).value_or(0) : 0; }

int GetChapterIndex(const CampaignActState& act) {
  const auto chapter = ParseInt(act.ChapterId.Value());
  // Chapters are numbered from 1 and indexed from 0: "3" gives 2. An id that is not a number gives
  // -1, and so does "0", so test the result before indexing with it.
  return chapter ? *chapter - 1 : -1;
}

float GetProgress(const CampaignActState& act) {
  // The zero goal is caught to avoid dividing by it. The fraction is not capped: 15 points of a
  // goal of 10 give 1.5.
  if (act.CurrentPoints == 0 || act.Goal == 0) return 0;
  return static_cast<float>(act.CurrentPoints) / static_cast<float>(act.Goal);
}

}  // namespace CampaignActStateEx

namespace CampaignQuestStateEx {

RichText GetTask(const GameDataStorage& data, const CampaignQuestState& quest) {
  const auto& d = DescriptorOf(quest);
  // The descriptor is fetched before the row because the kind is stored there; a quest without one
  // throws out of this function and out of GetDetailedTask.
  return QuestText(RowOf(d.QuestKind).task, QuestValues{data, quest, d}, "_Name");
}

RichText GetDetailedTask(const GameDataStorage& data, const CampaignQuestState& quest) {
  const auto& d = DescriptorOf(quest);
  return QuestText(RowOf(d.QuestKind).detail, QuestValues{data, quest, d}, "_Desc");
}

RichText GetRewardText(const CampaignQuestState& quest) {
  const auto& d = DescriptorOf(quest);
  // One point reads in the singular where the language has a form for one.
  const bool one = SelectPluralForm(LocalizationService::Current().Language(), d.ProgressDelta) == PluralForm::One;
  // The number gets its colour and size first, and that finished piece then fills the {0} of the
  // reward's term.
  return RichText::Format(
      T(one ? "C_QuestReward_Text_one" : "C_QuestReward_Text"),
      RichText::Format("<color=#F1E2B4FF><size=36>{0} </size></color>", DataFormatEx::ToCommaString(d.ProgressDelta)));
}

RichText GetActionButtonText(const CampaignQuestState& quest) {
  return T(Member<CampaignQuestKindEnum>(DescriptorOf(quest).QuestKind) + "_ActionButtonText");
}

std::string GetIconName(const CampaignQuestState& quest) {
  const auto& d = DescriptorOf(quest);
  // Taken before the switch for the two item cases; without an item their names end at "cq_" and
  // "cq_Spend_".
  const std::string item = d.InventoryItemId ? d.InventoryItemId->Id.Value() : std::string();
  switch (RowOf(d.QuestKind).icon) {
    case Icon::ByNumber: return "cq_" + StringEx::ToUnderscore(std::to_string(d.QuestKind));
    // The kind's name passes through ToUnderscore, while item ids, unit names and building names
    // below are used as spelled, so their pictures must carry that exact spelling.
    case Icon::ByName: return "cq_" + StringEx::ToUnderscore(Member<CampaignQuestKindEnum>(d.QuestKind));
    case Icon::Item: return "cq_" + item;
    case Icon::SpendItem: return "cq_Spend_" + item;
    case Icon::Unit: return "cq_" + Member<CombatUnitKind>(d.CombatUnitKind);
    // A fixed name: quests for research share one picture whichever research they ask for.
    case Icon::Research: return "cq_q_optional_localization_3";
    case Icon::Building:
      // The building's level plays no part, so a quest for level 2 and one for level 20 show the
      // same picture.
      return "cq_" +
             (d.Building ? Member<BuildingType>(static_cast<std::int32_t>(d.Building->BuildingType)) : std::string());
    case Icon::Optional: return "cq_" + d.OptionalLocalization;
  }
  return {};
}

IconPreloader::Sprite GetIcon(const IconPreloader& icons, const CampaignQuestState& quest) {
  IconPreloader::Sprite sprite = icons.LoadExternalSprite(GetIconName(quest));
  // The substitute is for pictures named by number; for the other sources a picture that fails to
  // load is returned as it is, and the caller has to cope with having none.
  if (!sprite && RowOf(DescriptorOf(quest).QuestKind).icon == Icon::ByNumber) {
    sprite = icons.LoadExternalSprite("cq_army_bonus");
  }
  return sprite;
}

int GetId(const CampaignQuestState& quest) {
  // Just the low 32 bits of the id are kept, and those from 2147483648 up come out negative:
  // 4294967295 gives -1. Compare such ids for equality, not for order.
  return quest.QuestId ? static_cast<int>(static_cast<std::uint32_t>(quest.QuestId->Id)) : 0;
}

}  // namespace CampaignQuestStateEx

namespace QuestDescriptorEx {
namespace {

std::string BuildingName(const QuestDescriptor& quest) {
  return quest.TriggerBuilding
             ? LocalizationTerms::Get(
                   Member<BuildingType>(static_cast<std::int32_t>(quest.TriggerBuilding->BuildingType)) + "_Name")
             : std::string();
}
// Level 1 is a new building and takes the build terms. Other levels, and a quest that names no
// building, take the upgrade terms.
bool FirstLevel(const QuestDescriptor& quest) { return quest.TriggerBuilding && quest.TriggerBuilding->Level == 1; }
std::string ResearchName(const GameDataStorage& data, const QuestDescriptor& quest) {
  return quest.TriggerTech ? ItemIdEx::GetLocalizedName(data, ItemId(quest.TriggerTech->ResearchId)) : std::string();
}
// [[noreturn]] tells the compiler that control does not come back, which is why the two functions
// below can end with this call and no return statement.
[[noreturn]] void BadTrigger(const QuestDescriptor& quest) {
  throw ArgumentOutOfRangeError("The quest's trigger is none of build, train and research: " +
                                std::to_string(static_cast<int>(quest.TriggerAction)));
}

}  // namespace

RichText GetLocalizedName(const GameDataStorage& data, const Templates& templates, const QuestDescriptor& quest) {
  // The switch has no default: a trigger that matches none of the three cases leaves it and
  // reaches BadTrigger, which throws with the trigger's number.
  switch (quest.TriggerAction) {
    case QuestTrigger::BuildTrigger:
      return RichText::Format(T(FirstLevel(quest) ? templates.BuildName : templates.UpgradeName), BuildingName(quest));
    case QuestTrigger::TrainTrigger:
      // The unit's id is part of the key, so each unit needs its own pair of terms: "Archer" would
      // ask for "Quests_TrainArcher_Name" here and "Quests_TrainArcher_Desc" in the description.
      // Templates has no say in this case.
      return RichText::Format(T("Quests_Train" + quest.TriggerUnitId + "_Name"),
                              DataFormatEx::ToCommaString(quest.TriggerCount));
    case QuestTrigger::ResearchTrigger: return RichText::Format(T(templates.ResearchName), ResearchName(data, quest));
  }
  BadTrigger(quest);
}

RichText GetLocalizedDescription(const GameDataStorage& data, const Templates& templates,
                                 const QuestDescriptor& quest) {
  switch (quest.TriggerAction) {
    case QuestTrigger::BuildTrigger:
      // The description also gets the level, as {1}; the name above is given the building alone.
      return RichText::Format(T(FirstLevel(quest) ? templates.BuildDesc : templates.UpgradeDesc), BuildingName(quest),
                              quest.TriggerBuilding ? std::to_string(quest.TriggerBuilding->Level) : std::string());
    case QuestTrigger::TrainTrigger:
      // The colour opens with the count inside {0} and is closed after the whole description, so
      // what the term says after the number is coloured too. The opening and the closing part
      // belong together: change one and the other has to follow.
      return RichText::Format(T("Quests_Train" + quest.TriggerUnitId + "_Desc"),
                              RichText::Format("<color=#F1E2B4>{0}", DataFormatEx::ToCommaString(quest.TriggerCount))) +
             RichText("</color>");
    case QuestTrigger::ResearchTrigger:
      return RichText::Format(T(templates.ResearchDesc), ResearchName(data, quest),
                              quest.TriggerTech ? std::to_string(quest.TriggerTech->Level) : std::string());
  }
  BadTrigger(quest);
}

}  // namespace QuestDescriptorEx
}  // namespace orbisk
