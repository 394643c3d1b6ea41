// ServerMaintenanceContent: the popup of a coming maintenance of the game server, with the time left until it
// begins (the device's clock), counted down once a second while it is shown.
#pragma once

#include <string>

#include "core/ref.h"
#include "protocol/forward.h"
#include "ui/popup_content.h"

namespace orbisk {

class ServerMaintenanceContent : public PopupContent {
 public:
  static void Describe(engine::Members<ServerMaintenanceContent>& members);

  static std::string InfoTextWithDuration();
  // Empty while no announcement is stored.
  std::string TimeLeftText() const;
  void Ok() { CloseSelf(); }

 protected:
  void Show(const std::any& data) override;

 private:
  engine::Routine CountDown();

  Ref<MaintenanceNotification> _data;
};

}  // namespace orbisk
