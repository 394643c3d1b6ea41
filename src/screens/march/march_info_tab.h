// MarchInfoTab: the details window of one of the player's marches: one march row, kept current while the march
// changes, closed when the march comes home or is gone.
#pragma once

#include <any>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class MarchItem;

class MarchInfoTab : public Tab {
 public:
  static void Describe(engine::Members<MarchInfoTab>& members);

  engine::Handle<MarchItem> _marchItem;

  const Ref<MarchInfo>& March() const noexcept { return _marchInfo; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void OnMarchChanged(const Ref<MarchInfo>& changed);
  void Leave();

  Ref<MarchInfo> _marchInfo;
};

}  // namespace orbisk
