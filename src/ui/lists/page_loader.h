// PageLoader: the row at the end of a paged list that asks for the next page. It waits for a tap, or shows that a
// page is loading; a tap while it loads does nothing, so one tap asks for one page.
#pragma once

#include <functional>

#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class PageLoader : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PageLoader>& members);

  // The list entry that stands for the loader row.
  struct PageLoaderData {
    bool IsLoading = false;
  };

  PageLoader() = default;
  PageLoader(const PageLoader& other) : BindableBehaviour(other) {}

  std::function<void()> OnClick;

  bool IsLoadingState() const noexcept { return _loading; }
  void SetIsLoadingState(bool loading) { SetLoadingState(loading); }

  // Loading, under `parent`, shown and bound.
  void Init(const engine::Handle<engine::SceneObject>& parent);
  // Waiting for a tap, shown and bound.
  void InitForce();
  // The row's button.
  void OnButtonClick();
  // When loading ends the row moves to the end of its siblings.
  void SetLoadingState(bool loading);

 private:
  bool _loading = false;
};

}  // namespace orbisk
