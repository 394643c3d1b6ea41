/*
 * Builds the maps from screen ids to template paths for one build kind and answers lookups in
 * them. The id's own type selects the window, tab or popup container, both here and in the list of
 * unbuilt screens. Lookups throw on an unknown id, while Has merely tests for one.
 */
#include "ui/screen_catalogue.h"

#include "core/errors.h"
#include "core/log.h"
#include "ui/screen_catalogue_tables.h"

namespace orbisk {
namespace {

// The result refers to the value inside the map, so it lives as long as the catalogue's entry
// does.
template <class Map, class Id>
const auto& At(const Map& map, Id id) {
  auto it = map.find(id);
  if (it == map.end()) throw KeyNotFoundError("The screen catalogue has no " + EnumName(id));
  return it->second;
}

// Whether the container of the id's kind holds it.
template <class Windows, class Tabs, class Popups>
bool HasKey(const ScreenId& id, const Windows& windows, const Tabs& tabs, const Popups& popups) {
  return std::visit(
      [&](auto value) {
        using V = decltype(value);
        // The branch is chosen at compile time from the id's type. Sets and maps both offer
        // contains, so one helper serves the unbuilt lists and the catalogue's own maps.
        if constexpr (std::is_same_v<V, WindowId>) return windows.contains(value);
        if constexpr (std::is_same_v<V, TabId>) return tabs.contains(value);
        if constexpr (std::is_same_v<V, PopupId>) return popups.contains(value);
      },
      id);
}

}  // namespace

bool UnbuiltScreens::Contains(const ScreenId& id) const { return HasKey(id, windows, tabs, popups); }

std::string ScreenName(const ScreenId& id) {
  // The type's name comes first, so a window and a tab whose values share a name still read
  // differently in the log.
  return std::visit([](auto value) { return std::string(EnumTypeName<decltype(value)>()) + "." + EnumName(value); },
                    id);
}

ScreenCatalogue::ScreenCatalogue(BuildKind kind, UnbuiltScreens unbuilt) : _kind(kind), _unbuilt(std::move(unbuilt)) {
  namespace t = catalogue_tables;
  bool pc = kind == BuildKind::Pc;
  // The common rows go in before the build's own. Since entries are assigned by key, a build's row
  // would replace a common row with the same id, tabs included.
  for (const auto* rows : {&t::CommonWindows(), pc ? &t::PcWindows() : &t::PhoneWindows()}) {
    for (const auto& row : *rows) _windows[row.id] = Window{std::string(row.path), row.tabs};
  }
  for (const auto* rows : {&t::CommonTabs(), pc ? &t::PcTabs() : &t::PhoneTabs()}) {
    for (const auto& row : *rows) _tabs[row.id] = std::string(row.path);
  }
  // Popups have a single table, the same for both build kinds.
  for (const auto& row : t::Popups()) _popups[row.id] = std::string(row.path);
}

const ScreenCatalogue::Window& ScreenCatalogue::WindowOf(WindowId id) const { return At(_windows, id); }
const std::string& ScreenCatalogue::TabPath(TabId id) const { return At(_tabs, id); }
const std::string& ScreenCatalogue::PopupPath(PopupId id) const { return At(_popups, id); }

bool ScreenCatalogue::Has(const ScreenId& id) const { return HasKey(id, _windows, _tabs, _popups); }

void ScreenCatalogue::ReportMissing(const ScreenId& id, const std::string& path) const {
  // An expected gap is logged as a warning, so that errors are left for templates that ought to
  // exist.
  if (IsUnbuilt(id)) {
    Log::Format(LogType::Warning, "{0} is not built yet", {ScreenName(id)});
  } else {
    Log::Format(LogType::Error, "{0} has no template at '{1}'", {ScreenName(id), path});
  }
}

}  // namespace orbisk
