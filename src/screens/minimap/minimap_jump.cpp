/*
 * Copies the caller's plain location into a new Ref for each call, since both targets take a Ref.
 */
#include "screens/minimap/minimap_jump.h"

#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::MiniMapJump {

bool GoTo(const KingdomLocation& location) { return WidgetServices::OpenMap(MakeRef<KingdomLocation>(location)); }

void AskGoTo(const KingdomLocation& location) { KingdomLocationWidget::Open(MakeRef<KingdomLocation>(location)); }

}  // namespace orbisk::MiniMapJump
