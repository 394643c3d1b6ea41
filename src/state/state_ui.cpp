/*
 * Forwards the managers' screen calls to the attached UI, or queues them while there is none. Each
 * void method wraps its call in a closure and gives it to Run, which decides between the two;
 * Attach drains the queue. Once the front's own lifetime has ended, calls are ignored.
 */
#include "state/state_ui.h"

#include "core/catch.h"
#include "core/errors.h"

namespace orbisk {

StateUiFront::StateUiFront(const Lifetime& lifetime) : _own(Lifetimes::Define(lifetime, "StateUi")) {
  _own.Lifetime().AddAction([this] {
    _held.clear();
    _ui = nullptr;
  });
}

void StateUiFront::Attach(const Lifetime& lifetime, IStateUi& ui) {
  if (_own.IsTerminated()) return;
  if (_ui) throw InvalidOperationError("A UI is already attached to the state");
  // The attachment ends with whichever lifetime ends first, the front's or the UI's. The closing
  // action runs after this method has returned, so it captures only `this` and not the locals.
  auto both = Lifetimes::CreateIntersection({_own.Lifetime(), lifetime});
  both.Lifetime().AddBracket([&] { _ui = &ui; }, [this] { _ui = nullptr; });
  // The queue is moved out first: a held call may call the front again, and a push_back into the
  // vector being iterated would invalidate the loop.
  auto held = std::exchange(_held, {});
  for (auto& call : held) {
    // A held call may itself end the UI's lifetime, which resets _ui; the next dereference would
    // then be of null.
    if (!_ui) break;
    Catch::Error([&] { call(*_ui); }, "Exception while showing a held state call: {0}");
  }
}

void StateUiFront::Run(Call call) {
  if (_own.IsTerminated()) return;
  if (_ui) {
    // Not wrapped in Catch, unlike the held calls: an exception from the UI reaches the manager
    // that made the call.
    call(*_ui);
  } else {
    _held.push_back(std::move(call));
  }
}

// The arguments are captured by value here and in the methods below, because a held closure runs
// after the caller's variables are gone.
void StateUiFront::OpenHeroLevelUp(std::int32_t level) {
  Run([level](IStateUi& ui) { ui.OpenHeroLevelUp(level); });
}

void StateUiFront::OpenVipLevelUp(const Ref<VipStatus>& status) {
  Run([status](IStateUi& ui) { ui.OpenVipLevelUp(status); });
}

void StateUiFront::ShowError(ErrorMessageId error) {
  Run([error](IStateUi& ui) { ui.ShowError(error); });
}

void StateUiFront::OpenSocialLinkConflict(std::int32_t kind, const Ref<LinkedUserResponse>& response) {
  Run([kind, response](IStateUi& ui) { ui.OpenSocialLinkConflict(kind, response); });
}

Ref<UserId> StateUiFront::OpenPrivateChatPartner() const { return _ui ? _ui->OpenPrivateChatPartner() : Ref<UserId>{}; }
void StateUiFront::OpenAllianceCreate() {
  Run([](IStateUi& ui) { ui.OpenAllianceCreate(); });
}

void StateUiFront::OpenAlliance(const Ref<AllianceInfo>& alliance) {
  Run([alliance](IStateUi& ui) { ui.OpenAlliance(alliance); });
}

void StateUiFront::ReloadAllianceInterface() {
  Run([](IStateUi& ui) { ui.ReloadAllianceInterface(); });
}

void StateUiFront::OpenMarketResourcesHelp(const Ref<UserInfoCropped>& user) {
  Run([user](IStateUi& ui) { ui.OpenMarketResourcesHelp(user); });
}

void StateUiFront::ShowOk(const std::string& text) {
  Run([text](IStateUi& ui) { ui.ShowOk(text); });
}

// The list of reasons is copied, so a held popup shows them as they stood at the time of the call.
void StateUiFront::OpenKingdomInfo(const Ref<KingdomInfoCropped>& kingdom,
                                   const std::vector<CantMigrateReason>& reasons) {
  Run([kingdom, reasons](IStateUi& ui) { ui.OpenKingdomInfo(kingdom, reasons); });
}

void StateUiFront::OpenDailyBonus() {
  Run([](IStateUi& ui) { ui.OpenDailyBonus(); });
}

void StateUiFront::OpenCustomPrizePopup(const Ref<UserCustomPrizesList>& prizes) {
  Run([prizes](IStateUi& ui) { ui.OpenCustomPrizePopup(prizes); });
}

void StateUiFront::OpenMaintenanceChest() {
  Run([](IStateUi& ui) { ui.OpenMaintenanceChest(); });
}

void StateUiFront::OpenBundleDetail(const Ref<BankOffer>& offer) {
  Run([offer](IStateUi& ui) { ui.OpenBundleDetail(offer); });
}

}  // namespace orbisk
