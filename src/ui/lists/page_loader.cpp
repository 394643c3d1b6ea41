/*
 * Switches the loader row between waiting for a tap and loading, setting the state before each
 * rebind so that the bindings read the new value.
 */
#include "ui/lists/page_loader.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void PageLoader::Describe(engine::Members<PageLoader>& members) {
  members.Property("IsLoadingState", &PageLoader::IsLoadingState, &PageLoader::SetIsLoadingState)
      .Action("OnButtonClick", &PageLoader::OnButtonClick);
}

void PageLoader::Init(const engine::Handle<engine::SceneObject>& parent) {
  _loading = true;
  Object().SetParent(parent);
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

void PageLoader::InitForce() {
  _loading = false;
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

void PageLoader::OnButtonClick() {
  if (_loading) return;
  // Set before OnClick runs: a handler that calls SetLoadingState(false) straight away would
  // otherwise have its change overwritten here.
  _loading = true;
  RebindAll();
  if (OnClick) OnClick();
}

void PageLoader::SetLoadingState(bool loading) {
  _loading = loading;
  if (!loading) Object().SetAsLastSibling();
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PageLoader)
