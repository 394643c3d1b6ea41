/*
 * Opens alliance windows with the data they expect and prepares cards, list rows and scroll views
 * for them. The functions keep no state of their own; what they need comes from the arguments, the
 * game state and the window manager's history.
 */
#include "screens/alliance/alliance_windows.h"

#include "engine/templates/scene_cloner.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "state/alliances_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ui_controller.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::AllianceWindows {

void OpenWall(const Ref<AllianceInfo>& alliance) {
  Ref<AllianceInfo> shown = alliance;
  // The player may have no alliance either; null is then passed on and the wall opens empty.
  if (!shown && Game::HasState()) shown = Game::State().AlliancesManager().UserAllianceInfo();
  WidgetServices::OpenTab(WindowId::AllianceMessageWall, 0, shown);
}

void OpenInvitations(SubmissionType type) { WidgetServices::OpenTab(WindowId::AllianceInvitations, 0, type); }

void OpenTransferPower(std::function<void()> onAppointChief) {
  WidgetServices::OpenTab(WindowId::AllianceTransferPower, 0, TransferPowerData{std::move(onAppointChief)});
}

bool OpenedAnew(const UIController& screen) {
  UIManager* manager = screen.Manager();
  // A screen without a manager has no history and counts as newly opened.
  return !manager || manager->GetHistoryDirection() == UIHistoryMoveDirection::Forward;
}

void InitCard(GenericItemWidget& card, ItemKind kind, std::function<void()> apply) {
  const std::string id(EnumName(kind));
  const auto item = Game::State().Inventory().GetEx(id);
  Ref<ShopItemDescriptor> article;
  if (Game::HasData() && Game::Data().TryGetShopItemById(id, article) && article)
    card.Init(*article, true);
  else
    card.Init(*item);
  // The id handed over is ignored, since the card was made for one kind.
  card.applyAction = [apply = std::move(apply)](const ItemId&) {
    if (apply) apply();
  };
  // Buying is offered at a count of 0 and hidden from 1 on.
  card.SetBuyVisible(item->Count == 0);
  card.MakeBindReadyAndRebindAll();
}

void FillWidth(engine::SceneObject& row, float height) {
  auto& rect = row.Transform();
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, height});
}

engine::Handle<engine::SceneObject> ListRow(const engine::Handle<engine::SceneObject>& view,
                                            engine::SceneObject& prototype, const InfiniteScroll& list) {
  engine::Handle<engine::SceneObject> row = view ? view : engine::SceneCloner::Clone(prototype, list.content);
  row->SetActive(true);
  // Reused views are sized again too, so a row always follows the prototype's present height.
  FillWidth(*row, prototype.Transform().Size().y);
  return row;
}

void StartListsAtTop(engine::SceneObject& screen) {
  for (const auto& view : screen.GetComponentsInChildren<engine::ui::ScrollView>(engine::Inactive::Include)) {
    if (!view->vertical || view->horizontal || !view->content || !view->content->IsRect()) continue;
    auto& rect = view->content->Transform();
    // A pivot of 1 is the top edge; the horizontal pivot is kept.
    rect.SetPivot({rect.Pivot().x, 1});
  }
}

}  // namespace orbisk::AllianceWindows
