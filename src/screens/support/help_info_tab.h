// HelpInfoTab: one help article, the only tab of its window: the entry's name as the header and a row per piece of
// the article's markup. The markup marks headers ("<h1>…</h1>"), breaks between texts ("<br/>"), pictures
// ("<img=…/>") and links ("<link=…/>"); a link is kept as a piece but shows no row. Articles are texts of the
// content, "HelpArticles/" and the entry's name, read in the current language.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "protocol/forward.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

enum class HelpInfoType { Text = 0, Header = 1, Image = 2, Link = 3 };
ORBISK_ENUM_NAMES(HelpInfoType, Text, Header, Image, Link)

struct HelpInfoItem {
  HelpInfoType infoType = HelpInfoType::Text;
  std::string value;
  // Where the piece starts in the markup, in bytes.
  std::size_t index = 0;
  bool operator==(const HelpInfoItem&) const = default;
  // "Type: Header \n Value: … \n Index: 0", each \n a line feed: for the log.
  std::string ToString() const;
};

class HelpInfoTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<HelpInfoTab>& members);

  engine::Handle<engine::ui::Text> _headerTemplate;
  engine::Handle<engine::ui::Text> _textTemplate;
  engine::Handle<engine::ui::Image> _imageTemplate;

  // Opens the help window on this tab with the entry.
  void Open(const Ref<HelpEntry>& entry);

  std::string HeaderText() const;
  std::string SomeText() const;
  const std::vector<HelpInfoItem>& Pieces() const noexcept { return _helpInfoItems; }

  // The entry's article with its line feeds removed; empty when there is none.
  static std::string GetLocalization(const Ref<HelpEntry>& entry);
  // The pieces in order. FormatError when tags overlap (a break, picture or link inside a header).
  static std::vector<HelpInfoItem> FindHelpInfoMatches(std::string_view markup);
  static HelpInfoType DefineType(std::string_view tag);

 protected:
  void ActivateCore(const std::any& data) override;

 private:
  Ref<HelpEntry> _entry;
  std::vector<HelpInfoItem> _helpInfoItems;
};

}  // namespace orbisk
