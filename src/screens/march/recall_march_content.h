// RecallMarchContent: the recall of a march on its way, which costs one recall card: the card to use or to buy
// for gold, the march's timer, and the recall itself. It closes when the march changes.
#pragma once

#include <any>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericItemWidget;
class TimerWidget;

class RecallMarchContent : public PopupContent {
 public:
  static void Describe(engine::Members<RecallMarchContent>& members);

  engine::Handle<TimerWidget> _timer;
  engine::Handle<GenericItemWidget> _itemWidget;

  void RecallMarch();
  bool HasMarch() const noexcept { return static_cast<bool>(_marchId); }

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<MarchId> _marchId;
  Ref<MarchInfo> _marchInfo;
  Ref<InventoryItem> _item;
  Ref<KingdomCellObjectRpc> _destCell;
};

}  // namespace orbisk
