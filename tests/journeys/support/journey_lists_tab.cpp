/*
 * Feeds a paged list and a carousel from made-up data, so both can be exercised without a server.
 * Activation fills the carousel and, on a forward move, starts the paging; each page is then built
 * and applied inside RequestData itself, and InitItem reads the stored entries back as row labels.
 */
#include "journeys/support/journey_lists_tab.h"

#include "engine/templates/component_members.h"
#include "engine/ui/text.h"
#include "ui/lists/infinity_scroll_content.h"

namespace orbisk::journeys {

void JourneyRow::Describe(engine::Members<JourneyRow>& members) { members.Field("label", &JourneyRow::label); }

void JourneyListsTab::Describe(engine::Members<JourneyListsTab>& members) {
  members.Base<AInfinityPagerTab<JourneyRow>>()
      .Field("carousel", &JourneyListsTab::carousel)
      .Property("Chosen", &JourneyListsTab::Chosen);
}

void JourneyListsTab::ActivateCore(const std::any& data) {
  AInfinityPagerTab::ActivateCore(data);
  if (HistoryMovingForward()) StartPaging();
  if (!carousel) return;
  std::vector<Ref<InfinityScrollData>> colours;
  for (const char* hex : {"#e2b45a", "#4f9a4a", "#c8503f", "#4a86c5", "#a9b1bd"})
    colours.push_back(MakeRef<ColorData>(*engine::Color::Parse(hex)));
  // Set before Initialize so that the text already matches index 0, the entry the carousel starts
  // on; the callback keeps it one above the index, so index 2 reads "Colour 3".
  _chosen = "Colour 1";
  RaisePropertyChanged("Chosen");
  carousel->Initialize(std::move(colours), 0, [this](int index) {
    _chosen = "Colour " + std::to_string(index + 1);
    RaisePropertyChanged("Chosen");
  });
}

void JourneyListsTab::RequestData() {
  auto request = PageToRequest();
  std::vector<std::any> entries;
  entries.reserve(static_cast<std::size_t>(request.limit));
  // Entries are numbered from one across pages: a start of 20 with a limit of 20 gives 21 to 40.
  // They must stay int, because InitItem casts them back with any_cast<int>, which throws on
  // another type.
  for (int i = 0; i < request.limit; ++i) entries.emplace_back(request.start + i + 1);
  ApplyPage(request, entries, request.page < kPages);
}

// The list places its rows one under the other by their own height; the width follows the list.
void JourneyListsTab::InitItem(JourneyRow& row, int index) {
  row.Transform().SetSizeDelta({0, kRowHeight});
  if (row.label) row.label->SetText("Entry " + std::to_string(std::any_cast<int>(EntryAt(index))));
}

void JourneyListsTab::InitLoader(PageLoader& loader) {
  AInfinityPagerTab::InitLoader(loader);
  loader.Transform().SetSizeDelta({0, kRowHeight});
}

}  // namespace orbisk::journeys

ORBISK_REGISTER_COMPONENT(orbisk::journeys::JourneyRow)
ORBISK_REGISTER_COMPONENT(orbisk::journeys::JourneyListsTab)
