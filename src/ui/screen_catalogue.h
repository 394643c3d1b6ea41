// ScreenCatalogue: the template of every window, tab and popup content by id, and each window's tabs in order.
//
// The build kind picks the variant once, at construction: the PC build enters the wide windows and tabs and its
// own screens, the phone build the standard ones. Templates are named by their path in the template folder
// ("Windows/Academy", "Tabs/Forge/Forge_StockTab"). An id the build has no entry for is a caller's mistake
// (KeyNotFoundError).
//
// The catalogue also holds the one list of screens not built yet. A window leaves their tabs out; opening one of
// them logs a warning, while any other missing template is an error (ReportMissing).
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "ui/screen_ids.h"

namespace orbisk {

enum class BuildKind { Phone, Pc };
ORBISK_ENUM_NAMES(BuildKind, Phone, Pc)

using ScreenId = std::variant<WindowId, TabId, PopupId>;

struct UnbuiltScreens {
  std::set<WindowId> windows;
  std::set<TabId> tabs;
  std::set<PopupId> popups;

  bool Contains(const ScreenId& id) const;
  // The program's list, which shrinks as screens are written.
  static const UnbuiltScreens& Default();
};

class ScreenCatalogue {
 public:
  struct Window {
    std::string path;
    std::vector<TabId> tabs;  // empty for the top windows
  };

  explicit ScreenCatalogue(BuildKind kind, UnbuiltScreens unbuilt = UnbuiltScreens::Default());

  BuildKind Kind() const noexcept { return _kind; }
  const Window& WindowOf(WindowId id) const;
  const std::string& TabPath(TabId id) const;
  const std::string& PopupPath(PopupId id) const;
  bool Has(const ScreenId& id) const;
  size_t WindowCount() const noexcept { return _windows.size(); }
  size_t TabCount() const noexcept { return _tabs.size(); }
  size_t PopupCount() const noexcept { return _popups.size(); }

  bool IsUnbuilt(const ScreenId& id) const { return _unbuilt.Contains(id); }
  // Logs that the template of `id` at `path` is missing: a warning for a screen on the list, else an error.
  void ReportMissing(const ScreenId& id, const std::string& path) const;

 private:
  BuildKind _kind;
  UnbuiltScreens _unbuilt;
  std::map<WindowId, Window> _windows;
  std::map<TabId, std::string> _tabs;
  std::map<PopupId, std::string> _popups;
};

std::string ScreenName(const ScreenId& id);

}  // namespace orbisk
