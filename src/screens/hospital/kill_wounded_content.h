// KillWoundedContent: asks whether the wounded of one healing batch are dismissed instead of healed, with the
// batch's units listed. A yes sends them to the server, which takes the batch out of the queue; a refusal is shown
// and the popup stays. The popup closes by itself when the batch leaves the queue meanwhile.
#pragma once

#include <string>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/navigation/army_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class TroopItem;

class KillWoundedContent : public PopupContent {
 public:
  static void Describe(engine::Members<KillWoundedContent>& members);
  using Data = KillWoundedData;

  engine::Handle<engine::SceneObject> _troopsContainer;
  engine::Handle<TroopItem> _troopItem;

  // "KillWoundedContentText" with the batch's units, thousands-grouped.
  std::string Question() const;
  bool CanConfirm() const { return !_sending && Units() > 0; }
  void Confirm();
  void Cancel();

  std::uint64_t Units() const;

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  bool BatchInQueue() const;

  Ref<AutoHealArmyData> _batch;
  bool _sending = false;
};

}  // namespace orbisk
