// UnionTab: a tab that hosts, inside itself, one of the tabs of another window, chosen by its sub tab index (the
// troops window's tabs, the PC talents page). The sub tab chosen is kept while the window stays open; a window opened
// afresh starts on the first. A union that takes an index is opened on the sub tab its data names.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/vectors.h"
#include "ui/screen_ids.h"
#include "ui/tab.h"

namespace orbisk {

class UnionTab : public Tab {
 public:
  static void Describe(engine::Members<UnionTab>& members);

  engine::Handle<engine::SceneObject> _itemsContainer;

  // Hosts sub tab `index`; nothing more when its window has no tab there.
  void ShowTab(int index);
  void ShowFirst() { ShowTab(0); }
  void ShowSecond() { ShowTab(1); }
  void ShowThird() { ShowTab(2); }
  int State() const noexcept { return _currentState; }
  // The tone of a sub tab's button: the one shown stands out.
  std::string SubTabTone(int index) const { return index == _currentState ? "gold" : "plain"; }
  void PopupWillShown() override;
  void OnClose() override;

 protected:
  struct Hosted {
    WindowId window;
    std::vector<size_t> positions;  // by sub tab index; the last one serves any index beyond
  };
  UnionTab(Hosted hosted, bool takesIndex)  // NOLINT(google-explicit-constructor)
      : _hosted(std::move(hosted)), _takesIndex(takesIndex) {}
  UnionTab(const UnionTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _hosted(other._hosted), _takesIndex(other._takesIndex) {}

  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  // Where the hosted tab stands in its own window, put back when the union hands it back.
  struct Placement {
    Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
  };
  void HandBack();

  Hosted _hosted;
  bool _takesIndex;
  int _currentState = 0;
  engine::Handle<Tab> _shown;
  Placement _shownPlacement;
};

}  // namespace orbisk
