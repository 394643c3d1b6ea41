/*
 * Turns one article's markup into a column of rows. Open passes the entry to the base tab, and
 * ActivateCore takes it back out of the data, reads the article, has FindHelpInfoMatches cut it
 * into pieces and spawns widgets from the templates. The pieces stay in _helpInfoItems until the
 * next activation. Markup with overlapping tags is logged and leaves the tab with its header and
 * no rows.
 */
#include "screens/support/help_info_tab.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>

#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "protocol/messages.h"

namespace orbisk {

std::string HelpInfoItem::ToString() const {
  return FormatComposite("Type: {0} \n Value: {1} \n Index: {2}",
                         std::vector<std::string>{EnumName(infoType), value, std::to_string(index)});
}

namespace {

// The dot matches line ends too, so a tag may span lines.
struct Patterns {
  // The lazy ".+?" stops at the first closing mark, so "<h1>A</h1><h1>B</h1>" gives the headers
  // "A" and "B", not one header across both.
  RE2 header{"(?s)<h1>(.+?)</h1>"};
  RE2 image{"(?s)<img=(.+?)/>"};
  RE2 link{"(?s)<link=(.+?)/>"};
  RE2 lineBreak{"<br/>"};
};

// The patterns are compiled once, at the first call, and shared by all later ones.
const Patterns& Shared() {
  static const Patterns patterns;
  return patterns;
}

struct Match {
  std::size_t start;
  std::size_t length;
  bool isBreak;
  std::string group;
};

// Appends each match of one pattern. found[0] is the whole tag and found[1] its group, so a
// pattern may have at most one group. Both point into the markup, which is why the start is a
// difference of pointers; the group is copied out.
void Collect(const RE2& pattern, std::string_view markup, bool isBreak, std::vector<Match>& out) {
  const int groups = pattern.NumberOfCapturingGroups();
  std::array<re2::StringPiece, 2> found;
  std::size_t at = 0;
  while (at <= markup.size() && pattern.Match(markup, at, markup.size(), RE2::UNANCHORED, found.data(), groups + 1)) {
    const auto start = static_cast<std::size_t>(found[0].data() - markup.data());
    out.push_back({start, found[0].size(), isBreak, groups > 0 ? std::string(found[1]) : std::string()});
    // The search goes on after the match, by at least one byte, so that an empty match could not
    // repeat forever.
    at = start + std::max<std::size_t>(found[0].size(), 1);
  }
}

// Keeps the blanks between two tags from becoming a text row.
bool HasContent(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
}

}  // namespace

void HelpInfoTab::Describe(engine::Members<HelpInfoTab>& members) {
  members.Base<AnItemsTab>()
      .Field("headerTemplate", &HelpInfoTab::_headerTemplate)
      .Field("textTemplate", &HelpInfoTab::_textTemplate)
      .Field("imageTemplate", &HelpInfoTab::_imageTemplate)
      .Property("HeaderText", &HelpInfoTab::HeaderText)
      .Property("SomeText", &HelpInfoTab::SomeText)
      .ForCode();
}

void HelpInfoTab::Open(const Ref<HelpEntry>& entry) { Tab::Open(entry); }

std::string HelpInfoTab::HeaderText() const {
  if (!_entry) return LocalizationTerms::Get("HowToPlay_Title");
  return std::string(_entry->Item.Value());
}

std::string HelpInfoTab::SomeText() const {
  if (!_entry) return {};
  return std::string(_entry->Parent.Value()) + std::string(_entry->Item.Value());
}

std::string HelpInfoTab::GetLocalization(const Ref<HelpEntry>& entry) {
  if (!entry) return {};
  auto markup = LocalizationTerms::TryGet("HelpArticles/" + std::string(entry->Item.Value())).value_or("");
  // This comes before the splitting, so the index of a piece counts bytes in the text without line
  // feeds.
  std::erase(markup, '\n');
  return markup;
}

// PartialMatch finds a tag anywhere in the text, so the order of the tests decides when there are
// several: link, then image, then header.
HelpInfoType HelpInfoTab::DefineType(std::string_view tag) {
  const auto& patterns = Shared();
  if (RE2::PartialMatch(tag, patterns.link)) return HelpInfoType::Link;
  if (RE2::PartialMatch(tag, patterns.image)) return HelpInfoType::Image;
  if (RE2::PartialMatch(tag, patterns.header)) return HelpInfoType::Header;
  return HelpInfoType::Text;
}

std::vector<HelpInfoItem> HelpInfoTab::FindHelpInfoMatches(std::string_view markup) {
  const auto& patterns = Shared();
  std::vector<Match> matches;
  Collect(patterns.header, markup, false, matches);
  Collect(patterns.lineBreak, markup, true, matches);
  Collect(patterns.image, markup, false, matches);
  Collect(patterns.link, markup, false, matches);
  // The matches were gathered pattern by pattern; the walk below needs them by position.
  std::ranges::stable_sort(matches, {}, &Match::start);

  std::vector<HelpInfoItem> pieces;
  std::size_t start = 0;
  // In "Hi<br/><h1>A</h1>" the break at 2 yields the text "Hi" with index 0 and moves start to 7;
  // the header there yields "A" with index 7 and moves start to 17, where nothing is left.
  for (const auto& match : matches) {
    // start is the end of the last tag, so a smaller value means a tag inside another: in
    // "<h1>A<br/>B</h1>" the header ends at 16 and the break begins at 5.
    if (match.start < start) throw FormatError("Help markup has overlapping tags at " + std::to_string(match.start));
    const auto before = markup.substr(start, match.start - start);
    if (HasContent(before)) pieces.push_back({HelpInfoType::Text, std::string(before), start});
    if (!match.isBreak) {
      pieces.push_back({DefineType(markup.substr(match.start, match.length)), match.group, match.start});
    }
    start = match.start + match.length;
  }
  if (const auto rest = markup.substr(start); HasContent(rest)) {
    pieces.push_back({HelpInfoType::Text, std::string(rest), start});
  }
  std::ranges::stable_sort(pieces, {}, &HelpInfoItem::index);
  return pieces;
}

void HelpInfoTab::ActivateCore(const std::any& data) {
  // Data of another type, or none, gives a null pointer instead of an exception; the tab then
  // shows the general title and no pieces.
  const auto* entry = std::any_cast<Ref<HelpEntry>>(&data);
  _entry = entry ? *entry : Ref<HelpEntry>();
  // Old rows and pieces go before the new markup is read, so a failure cannot leave the previous
  // article under the new header.
  AnItemsPanel::ClearContainer(ItemsContainer());
  ResetScrollPosition(true);
  _helpInfoItems.clear();
  RebindAll();
  try {
    _helpInfoItems = FindHelpInfoMatches(GetLocalization(_entry));
  } catch (const FormatError&) {
    Log::Exception(std::current_exception());
    return;
  }
  for (const auto& piece : _helpInfoItems) {
    switch (piece.infoType) {
      case HelpInfoType::Text:
      case HelpInfoType::Header: {
        const auto& row = piece.infoType == HelpInfoType::Text ? _textTemplate : _headerTemplate;
        // A missing template skips only this piece: the break leaves the switch, not the loop.
        if (!row) break;
        auto text = AnItemsPanel::SpawnWidget(ItemsContainer(), row, false);
        // The text is set before the row is activated, so the row comes up with its own words.
        text->SetText(piece.value);
        text->Object().SetActive(true);
        break;
      }
      case HelpInfoType::Image:
        if (_imageTemplate) AnItemsPanel::SpawnWidget(ItemsContainer(), _imageTemplate, true);
        break;
      case HelpInfoType::Link: break;
    }
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HelpInfoTab)
