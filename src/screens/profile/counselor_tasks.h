// The counselor's advice: what the player could usefully do now, one entry per task of the counselor manager, most
// with a button to the screen where the task is done. The popup follows the manager's list while it shows.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "state/client_counselor_manager.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericBindableWidget;

namespace CounselorTaskKindEx {
// The sprite's name; empty outside the thirteen kinds.
std::string IconName(CounselorTaskKind kind);
IconPreloader::Sprite LoadIcon(CounselorTaskKind kind);
std::string GetLocalizedDesc(CounselorTaskKind kind);
// Back one step (which closes the popup), then the screen of the task; none for a kind without one. One action per
// kind, made on first use.
const std::function<void()>* GetButtonAction(CounselorTaskKind kind);
bool IsGoldButton(CounselorTaskKind kind);
}  // namespace CounselorTaskKindEx

class CounselorTasksContent : public PopupContent {
 public:
  static void Describe(engine::Members<CounselorTasksContent>& members);

  CounselorTasksContent() = default;
  CounselorTasksContent(const CounselorTasksContent& other)
      : PopupContent(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;

  bool IsEmpty() const noexcept { return _count == 0; }

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillList();
  int _count = 0;
};

}  // namespace orbisk
