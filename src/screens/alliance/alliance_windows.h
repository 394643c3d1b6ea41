// How the alliance's screens open one another: the windows that take more than
// the alliance's record.
#pragma once

#include <functional>

#include "core/ref.h"
#include "engine/scene/scene_object.h"
#include "protocol/city/item_kind.h"
#include "protocol/messages.h"

namespace orbisk {

class GenericItemWidget;
class InfiniteScroll;
class UIController;

namespace AllianceWindows {

// What the hand-over window is opened with: what runs once a new chief is
// appointed (the chief's quitting), or nothing.
struct TransferPowerData {
  std::function<void()> OnAppointChief;
};

// The wall of an alliance; none means the player's own.
void OpenWall(const Ref<AllianceInfo>& alliance);
// The alliance's join requests (Incoming) or the invitations it sent (Sent).
void OpenInvitations(SubmissionType type);
// The members to whom the chief can hand the leadership.
void OpenTransferPower(std::function<void()> onAppointChief);

// Whether the screen is being opened, not shown again on the way back (from
// an error's dialog over it): a popup keeps what the player typed then.
bool OpenedAnew(const UIController& screen);

// The card of a rename or banner card in a management popup: used by
// `apply` while one is owned, bought for gold otherwise.
void InitCard(GenericItemWidget& card, ItemKind kind, std::function<void()> apply);

// A row of a vertical list: the list's whole width, that high.
void FillWidth(engine::SceneObject& row, float height);
// The view of a recycling list to fill for an item: `view` again, or a copy of `prototype` in the list's content;
// shown, the list's whole width and as high as the prototype.
engine::Handle<engine::SceneObject> ListRow(const engine::Handle<engine::SceneObject>& view,
                                            engine::SceneObject& prototype, const InfiniteScroll& list);
// The vertical scroll views under the screen show content shorter than
// themselves at their top, not in their middle.
void StartListsAtTop(engine::SceneObject& screen);

}  // namespace AllianceWindows

}  // namespace orbisk
