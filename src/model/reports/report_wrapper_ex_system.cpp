// The texts and icons of system reports: the part of ReportWrapperEx that serves kinds above 999.
#include <array>
#include <string>
#include <vector>

#include "model/format/data_format_ex.h"
#include "model/localization/enum_term.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "model/reports/report_wrapper_ex.h"

namespace orbisk {
namespace {

using Kind = ReportKind;

// Where an inserted value stands; without colour every shape is the value alone.
enum class Shape { Inline, NewLine, OwnLine, ThenNewLine };

// The line breaks belong to the coloured form and stay outside the colour tag. For the text Foo,
// OwnLine gives a break, the coloured Foo and another break, while useColor false gives just Foo.
RichText Value(const RichText& value, Shape shape, bool useColor) {
  if (!useColor) return value;
  RichText colored = RichText::Format("<color=#F1E2B4FF>{0}</color>", value);
  switch (shape) {
    case Shape::Inline: return colored;
    case Shape::NewLine: return RichText("\n") + colored;
    case Shape::OwnLine: return RichText("\n") + colored + RichText("\n");
    case Shape::ThenNewLine: return colored + RichText("\n");
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new shape lacks a case.
  return colored;
}

// For raw strings such as player and alliance names: Plain turns them into literal text before any
// tags are added. Text that is already rich, such as a term, must use the other overload or its
// markup would show as characters.
RichText Value(std::string_view text, Shape shape, bool useColor) {
  return Value(RichText::Plain(text), shape, useColor);
}

// Red and Green can wrap a template before its values go in; the placeholders inside have to
// survive this first Format.
RichText Red(const RichText& text) { return RichText::Format("<color=#BD543FFF>{0}</color>", text); }
RichText Green(const RichText& text) { return RichText::Format("<color=#B9D35DFF>{0}</color>", text); }

std::string NameOf(const Ref<UserInfoCropped>& user) { return user ? user->UserName.Value() : std::string(); }

// Chooses between two templates: the kind's usual description, which takes the rank alone, and a
// fuller one that takes the rank as {0} and the joined role names as {1}.
RichText RankChanged(const AllianceRankChangedReport& changed, const RichText& desc, bool useColor) {
  const RichText rank = Value(RichText::Term(EnumTermKey("", changed.NewRank, "_NameSingle")), Shape::Inline, useColor);
  if (changed.AllianceMemberRoles.empty()) return RichText::Format(desc, rank);
  RichText names;
  // A flag and not the loop position decides on the comma, because a skipped role may come first:
  // a list of WarmongerRole, A, B has to give "A, B" with no leading comma.
  bool first = true;
  for (const std::int32_t role : changed.AllianceMemberRoles) {
    // Roles are stored as plain integers, so each is cast before it can be compared or turned into
    // a term key.
    const auto value = static_cast<AllianceMemberRole>(role);
    if (value == AllianceMemberRole::WarmongerRole) continue;
    if (!first) names += RichText(", ");
    names += RichText::Term(EnumTermKey("Role_", value, "_Name"));
    first = false;
  }
  const std::string full = EnumTermKey("", Kind::AllianceRankChangedReportKind, "Full_Desc");
  return RichText::Format(RichText::Term(full), rank, names);
}

struct Icon {
  Kind kind;
  std::string_view sprite;
};
// Searched from the start by GetSystemReportIcon. Each kind appears once, so the order of rows
// does not matter. A kind without a row, such as AllianceHallLostReportKind, gets the general mail
// icon; membership changes reported to the chief are handled apart, as their icon depends on the
// action.
constexpr std::array kIcons{
    Icon{Kind::PersonalEventGoalReportKind, "26HumaCampaign"},
    Icon{Kind::AllianceEventGoalReportKind, "MarchesNumber"},
    Icon{Kind::PersonalLadderWinReportKind, "PersonalLadderWin"},
    Icon{Kind::AllianceLadderWinReportKind, "PersonalLadderWin"},
    Icon{Kind::AllianceInvitationReportKind, "ClanIconAdmission"},
    Icon{Kind::AllianceJoinedReportKind, "ClanIconAdmission"},
    Icon{Kind::AllianceDisbandReportKind, "ClanIconAdmission"},
    Icon{Kind::AllianceMembersMessageReportKind, "ClanIconMessageClansmen"},
    Icon{Kind::AllianceWallMessageReportKind, "ClanIconMessageWall"},
    Icon{Kind::AllianceRankChangedReportKind, "ClanIconIncomingRequests"},
    Icon{Kind::AllianceChiefChangedReportKind, "ClanIconIncomingRequests"},
    Icon{Kind::AllianceLeftReportKind, "ClanIconDisband"},
    Icon{Kind::AllianceHallConqueredReportKind, "AhStat"},
    Icon{Kind::SatelliteBrokeFreeReportKind, "SatelliteBrokeFree"},
    Icon{Kind::SatelliteCapturedReportKind, "SatelliteCaptured"},
};

}  // namespace

std::string ReportWrapperEx::GetLocalizedString(ReportKind reportKind) {
  return LocalizationTerms::Get(EnumTermKey("", reportKind, "_Name"));
}

// Gives the raw template with its placeholders still unfilled; GetLocalizedDescription is the
// method that puts the values in.
std::string ReportWrapperEx::GetLocalizedDesc(ReportKind reportKind) {
  return LocalizationTerms::Get(EnumTermKey("", reportKind, "_Desc"));
}

// The order of the arguments in each Format call is a contract with the localized templates: the
// first fills {0}, the second {1}. Reordering them would swap values in the translated texts. A
// kind with no case of its own gives its template as it stands.
RichText ReportWrapperEx::GetLocalizedDescription(const ReportWrapperWithId& withId, bool useColor) const {
  if (!withId.Report) return {};
  const ReportWrapper& report = *withId.Report;
  const auto kind = static_cast<Kind>(report.ReportKind);
  RichText desc = RichText::Term(EnumTermKey("", kind, "_Desc"));
  // Fixes the colour choice once and, being generic, lets strings and RichText each reach their
  // own Value overload.
  const auto value = [useColor](const auto& text, Shape shape = Shape::Inline) { return Value(text, shape, useColor); };
  switch (kind) {
    case Kind::PersonalEventGoalReportKind:
    case Kind::AllianceEventGoalReportKind: {
      const auto& goal = report.LadderEventReport;
      // Without the record there are no numbers to show, so the template goes out unfilled. The
      // alliance cases below mostly fill in an empty text instead.
      if (!goal) return desc;
      return RichText::Format(
          desc, value(DataFormatEx::ToCommaString(goal->PassedPoints)),
          value(LocalizationExt::GetLocalizedName(static_cast<LadderGoalKind>(goal->EventGoalKind))));
    }
    case Kind::PersonalLadderWinReportKind:
    case Kind::AllianceLadderWinReportKind: {
      const auto& win = report.LadderWinReport;
      if (!win) return desc;
      // The score is written with ToCommaString but the position with to_string, so a position of
      // 1200 reads 1200 without a separator.
      return RichText::Format(
          desc, value(DataFormatEx::ToCommaString(win->TotalScore)), value(std::to_string(win->Position)),
          value(LocalizationExt::GetLocalizedName(static_cast<LadderGoalKind>(win->EventGoalKind))));
    }
    case Kind::AllianceInvitationReportKind: {
      const auto& invitation = report.AllianceInvitationReport;
      // With a missing invitation the placeholder is still filled, by an empty text, so no {0} is
      // left for the reader to see.
      return RichText::Format(
          desc, value(invitation ? AllianceEx::GetNameWithTag(invitation->InviterAlliance) : "", Shape::NewLine));
    }
    case Kind::AllianceJoinedReportKind: {
      const auto& joined = report.AllianceJoinedReport;
      return RichText::Format(desc,
                              value(joined ? AllianceEx::GetNameWithTag(joined->AllianceInfo) : "", Shape::NewLine));
    }
    case Kind::AllianceMembersMessageReportKind: {
      const auto& message = report.AllianceMembersMessageReport;
      // The subject replaces the template altogether. It is written by a person, hence Plain, and
      // it takes no colour even when useColor is set.
      return RichText::Plain(message ? message->Subject.Value() : std::string());
    }
    case Kind::AllianceRankChangedReportKind:
      return report.AllianceRankChangedReport ? RankChanged(*report.AllianceRankChangedReport, desc, useColor) : desc;
    case Kind::AllianceDisbandReportKind: {
      const auto& disband = report.AllianceDisbandReport;
      return RichText::Format(desc, value(disband ? disband->AllianceName.Value() : "", Shape::OwnLine));
    }
    case Kind::AllianceLeftReportKind: {
      const auto& left = report.AllianceLeftReport;
      return RichText::Format(desc,
                              value(left ? AllianceEx::GetNameWithTag(left->FormerAlliance) : "", Shape::NewLine));
    }
    case Kind::AllianceExpelledFromReportKind: {
      const auto& expelled = report.AllianceExpelledFromReport;
      // The expelled player is the reader, so the name comes from PlayerName() and not from the
      // report; just the alliance is read from the record.
      return RichText::Format(desc, value(PlayerName(), Shape::ThenNewLine),
                              value(expelled ? AllianceEx::GetNameWithTag(expelled->Alliance) : "", Shape::NewLine));
    }
    case Kind::AllianceChiefChangedReportKind: {
      const auto& chief = report.AllianceChiefChangedReport;
      return RichText::Format(desc, value(chief ? NameOf(chief->NewChiefInfo) : "", Shape::ThenNewLine));
    }
    case Kind::AllianceHallLostReportKind:
    case Kind::AllianceHallConqueredReportKind: {
      const auto& owner = report.AllianceHallOwnerChangedReport;
      // The hall's name is a localization key, not finished text, so it goes in as a Term. A
      // missing owner or hall record leaves the name empty.
      const RichText name = owner && owner->CurrentAHInfo
                                ? RichText::Term(LocalizationExt::GetNameKey(owner->CurrentAHInfo))
                                : RichText();
      const RichText hall = value(name, Shape::OwnLine);
      if (!useColor) return RichText::Format(desc, hall);
      // The template is coloured first and the hall name goes in afterwards, so the name's own
      // colour nests inside the red or green and stays distinct from the sentence around it.
      return RichText::Format(kind == Kind::AllianceHallLostReportKind ? Red(desc) : Green(desc), hall);
    }
    case Kind::SatelliteCapturedByEnemyReportKind:
    // These texts take no values, so the whole sentence carries the colour of a loss; the capture
    // case below does the same for a gain.
    case Kind::SatelliteBrokeFreeReportKind: return useColor ? Red(desc) : desc;
    case Kind::SatelliteCapturedReportKind: return useColor ? Green(desc) : desc;
    case Kind::ChiefReportMembershipChanged: {
      const auto& change = report.AllianceMembershipChangeReportForChief;
      // The template itself depends on the action, so without the record there is no text to fall
      // back on and the result is empty.
      if (!change) return {};
      return RichText::Format(RichText::Term(EnumTermKey("ChiefReport_", change->ActionKind, "_Desc")),
                              value(NameOf(change->TargetUser), Shape::OwnLine));
    }
    default: return desc;
  }
}

IconPreloader::Sprite ReportWrapperEx::GetSystemReportIcon(const ReportWrapperWithId& withId) const {
  if (!_viewer.Icons) return nullptr;
  // A missing report becomes Unspecified, which keeps it out of the membership branch below; that
  // branch dereferences withId.Report without testing it again.
  const auto kind = withId.Report ? static_cast<Kind>(withId.Report->ReportKind) : Kind::Unspecified;
  std::string_view sprite = "MailIconMail";
  if (kind == Kind::ChiefReportMembershipChanged) {
    const auto& change = withId.Report->AllianceMembershipChangeReportForChief;
    // Only UserJoined gives the admission icon. Other actions, and a missing change record, give
    // the disband icon.
    const bool joined = change && change->ActionKind == AllianceMembershipChangeKind::UserJoined;
    sprite = joined ? "ClanIconAdmission" : "ClanIconDisband";
  } else if (const auto found = std::ranges::find(kIcons, kind, &Icon::kind); found != kIcons.end()) {
    sprite = found->sprite;
  }
  return _viewer.Icons->LoadExternalSprite(sprite);
}

}  // namespace orbisk
